#pragma once

#include <cstdint>
#include <deque>

#include "engine/world/component.h"

namespace qv {

/// Hands queued work out, one item to an interval.
class QV_SCRIPT CSWaitFrameDeal : public engine::Component {
public:
    /// Takes the item, and says whether it had anything to do.
    using Handler = Callback<bool(const Value&)>;

    /// The interval, in scaled seconds. The item that starts a queue sets it.
    float waitFrames = 1;
    /// Whether an item that had nothing to do is followed by the next at once.
    bool isNeedReset = false;

    /// `waitFrames` counts only if the queue is empty. `param` changes nothing.
    void Add(const Value& t, const Handler& onload, float waitFrames, const Value& param = {}, std::int64_t uuid = 0);
    /// The same; an index outside the queue appends.
    void Insert(int index, const Value& t, const Handler& onload, float waitFrames, const Value& param = {},
                std::int64_t uuid = 0);
    /// Removes the first such item. Null changes nothing.
    void Remove(const Value& t);
    /// Moves the first item with that `uuid` to the front. 0 changes nothing.
    void InsertFront(std::int64_t id);
    /// Drops every item.
    void Release();

protected:
    void DropReferences() override { Release(); }

private:
    struct Data {
        Value data;
        Handler callBack;
        std::int64_t uuid = 0;
    };

    void OnFrame() override;

    std::deque<Data> mQueue;
    float mLastHandOut = 0;
};

}  // namespace qv
