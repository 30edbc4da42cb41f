#include "core/events/main_event_hanlder_manager.h"

#include <algorithm>
#include <array>

namespace qv {

MainEventHanlderManager::MainEventHanlderManager() : MainEventHanlderManager(MainDispatchType::Event) {}

MainEventHanlderManager::MainEventHanlderManager(MainDispatchType dt) {
    SetEventType(dt);
}

Ref<MainEventHanlderManager> MainEventHanlderManager::Instance() {
    static const auto instance = New<MainEventHanlderManager>();
    return instance;
}

void MainEventHanlderManager::SetEventType(MainDispatchType dt) {
    static const std::array dispatchers{New<MainBaseEvent>(), New<MainBaseEvent>(), New<MainBaseEvent>(),
                                        New<MainBaseEvent>()};
    const int index = static_cast<int>(dt);
    if (InRange(index, dispatchers.size())) mDispatcher = dispatchers[index];
}

void MainEventHanlderManager::Reg(std::uint32_t msgId, const MainBaseEvent::Handler& cb) {
    const MsgCBPair pair{msgId, cb};
    const bool registered = mDispatcher->IsExistKeyAndCallBack(msgId, cb);
    if (registered && std::find(mCBPairs.begin(), mCBPairs.end(), pair) != mCBPairs.end()) return;
    mCBPairs.push_back(pair);
    mDispatcher->Reg(msgId, cb);
}

void MainEventHanlderManager::UnReg(std::uint32_t msgId, const MainBaseEvent::Handler& cb) {
    const auto found = std::find(mCBPairs.begin(), mCBPairs.end(), MsgCBPair{msgId, cb});
    if (found != mCBPairs.end()) mCBPairs.erase(found);
    mDispatcher->UnReg(msgId, cb);
}

void MainEventHanlderManager::UnRegMsg(std::uint32_t msgId) {
    const auto hasId = [&](const MsgCBPair& pair) { return pair.msgId == msgId; };
    std::vector<MsgCBPair> removed;
    std::copy_if(mCBPairs.begin(), mCBPairs.end(), std::back_inserter(removed), hasId);
    std::erase_if(mCBPairs, hasId);
    Withdraw(removed);
}

void MainEventHanlderManager::UnReg(std::uint32_t msgId) {
    UnRegMsg(msgId);
    mDispatcher->UnReg(msgId);
}

void MainEventHanlderManager::UnRegAll() {
    Withdraw(std::exchange(mCBPairs, {}));
}

void MainEventHanlderManager::Withdraw(const std::vector<MsgCBPair>& pairs) {
    for (const MsgCBPair& pair : pairs) mDispatcher->UnReg(pair.msgId, pair.cb);
}

}  // namespace qv
