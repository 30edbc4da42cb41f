#include "core/events/main_base_event.h"

namespace qv {

void MainBaseEvent::Reg(std::uint32_t uiEvtID, const Handler& callBack) {
    if (!IsExistKeyAndCallBack(uiEvtID, callBack)) mEvents[uiEvtID] += callBack;
}

void MainBaseEvent::UnReg(std::uint32_t uiEvtID, const Handler& callBack) {
    if (const auto found = mEvents.find(uiEvtID); found != mEvents.end()) found->second -= callBack;
}

void MainBaseEvent::UnReg(std::uint32_t uiEvtID) {
    // The callbacks go only when the table is in order again: their targets may go with them.
    const auto removed = mEvents.extract(uiEvtID);
}

bool MainBaseEvent::IsExistKeyAndCallBack(std::uint32_t uiEvtID, const Handler& callBack) const {
    const auto found = mEvents.find(uiEvtID);
    return found != mEvents.end() && found->second.Contains(callBack);
}

void MainBaseEvent::ProcEvent(std::uint32_t uiEvtID, const Value& objData) const {
    if (const auto found = mEvents.find(uiEvtID); found != mEvents.end()) found->second(uiEvtID, objData);
}

}  // namespace qv
