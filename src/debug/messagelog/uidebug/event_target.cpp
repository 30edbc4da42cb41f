/*
 * A bus shared by the whole process that keeps one list of handlers for each event name and calls
 * them with a single value.
 */
#include "debug/messagelog/uidebug/event_target.h"

#include <algorithm>

namespace qv::UIDebug {

const Ref<EventTarget>& EventTarget::instance() {
    static const Ref<EventTarget> bus = New<EventTarget>();
    return bus;
}

void EventTarget::On(std::string_view e, const Handler& handler) {
    auto entry = std::find_if(dic.begin(), dic.end(), [&](const EventCallBack& callBack) { return callBack.e == e; });
    if (entry == dic.end()) entry = dic.insert(dic.end(), EventCallBack{std::string(e), {}});
    // Removing first keeps a handler from being listed twice; registering it again moves it to the
    // end of the order.
    Off(e, handler);
    entry = std::find_if(dic.begin(), dic.end(), [&](const EventCallBack& callBack) { return callBack.e == e; });
    entry->callBack.push_back(handler);
}

// The entry stays when its last handler goes, so a later On reuses it.
void EventTarget::Off(std::string_view e, const Handler& handler) {
    for (EventCallBack& entry : dic) {
        if (entry.e != e) continue;
        const auto found = std::find(entry.callBack.begin(), entry.callBack.end(), handler);
        if (found != entry.callBack.end()) entry.callBack.erase(found);
    }
}

void EventTarget::Emit(std::string_view e, const Value& argument) {
    for (const EventCallBack& entry : dic) {
        if (entry.e != e) continue;
        // A handler may register or remove handlers.
        const std::vector<Handler> handlers = entry.callBack;
        // The loop runs over the copy: a handler removed meanwhile is still called this time, and
        // one added waits for the next Emit.
        for (const Handler& handler : handlers) handler(argument);
        return;
    }
}

}  // namespace qv::UIDebug
