#include "engine/input/widget_message.h"

#include <array>
#include <cstddef>

namespace qv::engine {

namespace {

// In the order of the kinds. The one place where a widget message's name is spelt.
constexpr std::array<std::string_view, static_cast<std::size_t>(WidgetMessage::Other)> kNames = {
    "OnHover",   "OnPress",    "OnClick",   "OnDragStart", "OnDrag",
    "OnDragEnd", "OnDragOver", "OnDragOut", "OnScroll",    "OnToggleClick",
};

}  // namespace

std::string_view NameOf(WidgetMessage message) {
    const auto index = static_cast<std::size_t>(message);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

WidgetMessage WidgetMessageOf(std::string_view name) {
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        if (kNames[index] == name) return static_cast<WidgetMessage>(index);
    }
    return WidgetMessage::Other;
}

}  // namespace qv::engine
