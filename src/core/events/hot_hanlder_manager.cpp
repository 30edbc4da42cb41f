#include "core/events/hot_hanlder_manager.h"

namespace qv {

void HotHanlderManager::AddEvent(HEvent e, const Handler& callBack) {
    RemoveEvent(e, callBack);
    mEvents[e] += callBack;
}

void HotHanlderManager::RemoveEvent(HEvent e, const Handler& callBack) {
    if (const auto found = mEvents.find(e); found != mEvents.end()) found->second -= callBack;
}

void HotHanlderManager::Clear() {
    std::exchange(mEvents, {});
}

void HotHanlderManager::SendEvent(HEvent e, const Value& data) const {
    if (const auto found = mEvents.find(e); found != mEvents.end()) found->second(static_cast<int>(e), data);
}

}  // namespace qv
