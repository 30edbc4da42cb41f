#pragma once

#include <deque>

#include "engine/world/component.h"

namespace qv {

/// Hands queued objects to one action, a fixed number in each frame.
class QV_SCRIPT CSPerFrameDeal : public engine::Component {
public:
    int perFrameCount = 1;
    /// Without one the objects are dropped, at the same pace.
    QV_TRANSIENT Callback<void(const Value&)> action;

    void Add(const Value& obj) { mQueue.push_back(obj); }

protected:
    void DropReferences() override;

private:
    void OnFrame() override;

    std::deque<Value> mQueue;
};

}  // namespace qv
