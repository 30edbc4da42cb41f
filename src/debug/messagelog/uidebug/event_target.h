#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/value.h"

namespace qv::UIDebug {

/// Named events: a handler is registered once, and runs in the order of registration.
class EventTarget final : public Object {
public:
    using Handler = Callback<void(const Value&)>;

    static const Ref<EventTarget>& instance();

    void On(std::string_view e, const Handler& handler);
    void Off(std::string_view e, const Handler& handler);
    void Emit(std::string_view e, const Value& argument);

private:
    struct EventCallBack {
        std::string e;
        std::vector<Handler> callBack;
    };
    std::vector<EventCallBack> dic;
};

}  // namespace qv::UIDebug
