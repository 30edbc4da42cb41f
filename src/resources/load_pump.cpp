#include "resources/load_pump.h"

namespace qv {

void LoadPump::Request(Loadable& item) {
    if (item.IsDone()) {
        mRunning.emplace_back(&item);
    } else if (item.status == LoadableStatus::Wait) {
        item.status = LoadableStatus::PreLoading;
        mWaiting.emplace_back(&item);
    }
}

void LoadPump::Run() {
    Promote();
    Step();
}

void LoadPump::Promote() {
    while (!mWaiting.empty() && mRunning.size() < mLimit) {
        const Ref<Loadable> item = std::move(mWaiting.front());
        mWaiting.pop_front();
        if (item->status == LoadableStatus::UnLoaded && item->Count == 0) continue;  // Given up while it waited.
        mRunning.push_back(item);
        item->LoadRes();
    }
}

// By index, because what a callback requests is appended and reached in the same pass. A step may even run the pump.
void LoadPump::Step() {
    for (std::size_t index = 0; index < mRunning.size();) {
        const Ref<Loadable> item = mRunning[index];
        item->Update();
        if (item->IsDone() && index < mRunning.size() && mRunning[index] == item) {
            mRunning.erase(mRunning.begin() + static_cast<std::ptrdiff_t>(index));
            item->Complete();
        } else {
            ++index;
        }
    }
}

}  // namespace qv
