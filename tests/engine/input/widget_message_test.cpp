/*
 * Pins the exact method name of each widget message in both directions, and the fallback for names
 * that are none.
 */
#include "engine/input/widget_message.h"

#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace qv::engine {
namespace {

// The names are what scripts declare their methods by, so each is spelt out here once more.
TEST(WidgetMessageTest, EachKindHasTheNameThatScriptsUseAndBack) {
    // The names are written out instead of derived, so renaming an enumerator cannot silently
    // change what scripts have to declare.
    const std::pair<WidgetMessage, std::string_view> cases[] = {
        {WidgetMessage::Hover, "OnHover"},       {WidgetMessage::Press, "OnPress"},
        {WidgetMessage::Click, "OnClick"},       {WidgetMessage::DragStart, "OnDragStart"},
        {WidgetMessage::Drag, "OnDrag"},         {WidgetMessage::DragEnd, "OnDragEnd"},
        {WidgetMessage::DragOver, "OnDragOver"}, {WidgetMessage::DragOut, "OnDragOut"},
        {WidgetMessage::Scroll, "OnScroll"},     {WidgetMessage::ToggleClick, "OnToggleClick"},
    };
    for (const auto& [kind, name] : cases) {
        EXPECT_EQ(NameOf(kind), name);
        EXPECT_EQ(WidgetMessageOf(name), kind) << name;
    }
}

TEST(WidgetMessageTest, AnyOtherNameIsNoWidgetMessage) {
    // The match is exact: wrong case, a longer name, a bare prefix and a trailing space all give
    // Other.
    for (const std::string_view name : {"", "onclick", "OnClicked", "On", "InvokeDelay", "OnDrag "}) {
        EXPECT_EQ(WidgetMessageOf(name), WidgetMessage::Other) << '"' << name << '"';
    }
    // Other has no name of its own, and the empty name leads back to Other.
    EXPECT_EQ(NameOf(WidgetMessage::Other), "");
}

}  // namespace
}  // namespace qv::engine
