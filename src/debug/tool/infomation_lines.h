#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/gui/gui.h"

// What the information and input pages share: their section layout and value texts.
namespace qv::infomation {

/// The value of a line that this machine or this engine has no query for.
inline constexpr std::string_view kUnsupported = "Unsupported";

inline std::string TruthText(bool value) {
    return value ? "True" : "False";
}

/// A bold title, then the lines in a box.
template <class Lines>
void DrawSection(std::string_view title, const Lines& lines) {
    engine::Gui::Label(title);
    engine::Gui::BeginBox();
    lines();
    engine::Gui::EndBox();
}

/// Each item's text, joined by "; ".
template <class T, class ToText>
std::string JoinTexts(std::span<const T> items, const ToText& toText) {
    std::string text;
    for (const T& item : items) {
        if (!text.empty()) text += "; ";
        text += toText(item);
    }
    return text;
}

}  // namespace qv::infomation
