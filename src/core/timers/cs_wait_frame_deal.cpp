#include "core/timers/cs_wait_frame_deal.h"

#include <algorithm>

#include "engine/world/time.h"

namespace qv {

void CSWaitFrameDeal::Add(const Value& t, const Handler& onload, float waitFrames, const Value& param,
                          std::int64_t uuid) {
    Insert(static_cast<int>(mQueue.size()), t, onload, waitFrames, param, uuid);
}

void CSWaitFrameDeal::Insert(int index, const Value& t, const Handler& onload, float waitFrames, const Value& /*param*/,
                             std::int64_t uuid) {
    if (mQueue.empty()) {
        this->waitFrames = waitFrames;
        mLastHandOut = engine::Time::Now();
    }
    mQueue.insert(InRange(index, mQueue.size()) ? mQueue.begin() + index : mQueue.end(), Data{t, onload, uuid});
}

void CSWaitFrameDeal::Remove(const Value& t) {
    // An object is matched by identity: its own equality is script code, which might change the queue.
    const auto isSame = [&](const Data& item) {
        return t.GetKind() == Value::Kind::Reference ? item.data.GetObject() == t.GetObject() : t == item.data;
    };
    const auto found = std::find_if(mQueue.begin(), mQueue.end(), isSame);
    if (t.IsNull() || found == mQueue.end()) return;
    const Data removed = std::move(*found);
    mQueue.erase(found);
}

void CSWaitFrameDeal::InsertFront(std::int64_t id) {
    const auto found = std::find_if(mQueue.begin(), mQueue.end(), [&](const Data& item) { return item.uuid == id; });
    if (id != 0 && found != mQueue.end()) std::rotate(mQueue.begin(), found, found + 1);
}

void CSWaitFrameDeal::Release() {
    std::exchange(mQueue, {});
}

void CSWaitFrameDeal::OnFrame() {
    const float now = engine::Time::Now();
    if (now < mLastHandOut + waitFrames) return;

    // Counted, so that an item which queues itself again to retry cannot hold the frame up for good.
    for (std::size_t left = mQueue.size(); left > 0 && !mQueue.empty(); --left) {
        mLastHandOut = now;
        const Data item = std::move(mQueue.front());
        mQueue.pop_front();
        if (!item.callBack || item.callBack(item.data) || !isNeedReset) return;
        mLastHandOut = 0;
    }
}

}  // namespace qv
