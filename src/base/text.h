#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 text. None depends on the locale.
namespace qv {

/// The pieces between the separators, empty ones too: "a##" gives "a", "" and "", and "" gives one empty piece.
/// They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// Without the ASCII white space at either end.
std::string_view Trim(std::string_view text);

/// Replaces from left to right. An empty `from` matches nowhere.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// These three know the case of ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qv
