/*
 * Splits, joins, trims, replaces and changes case byte by byte. Splitting and replacing share one
 * walk over the pieces between separators, so they agree on what counts as a match.
 */
#include "base/text.h"

#include <algorithm>

namespace qv {
namespace {

char Lower(char c) {
    // Bytes outside A to Z pass unchanged, which leaves multi-byte UTF-8 sequences intact.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), map);
    return result;
}

// Calls `visit` at least once, and with `last` set exactly once, at the end. An empty separator
// would match at 0 for ever, so it is ruled out first and the whole text is one piece.
template <class Visit>
void ForEachPiece(std::string_view text, std::string_view separator, const Visit& visit) {
    for (std::size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        visit(text.substr(0, at), /*last=*/false);
        text.remove_prefix(at + separator.size());
    }
    visit(text, /*last=*/true);
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The view of the local `separator` need only last for this call, since the pieces point into
    // `text`.
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    ForEachPiece(text, separator, [&](std::string_view piece, bool) { pieces.push_back(piece); });
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    // For text that is all blanks the search gives npos, which `min` turns into the full size;
    // below, npos + 1 is 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // Only the source is searched, never the output: "aaa" with "aa" replaced by "a" gives "aa".
    ForEachPiece(text, from, [&](std::string_view piece, bool last) {
        result += piece;
        if (!last) result += to;
    });
    return result;
}

std::string ToLower(std::string_view text) {
    return Mapped(text, Lower);
}

std::string ToUpper(std::string_view text) {
    return Mapped(text, Upper);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace qv
