/*
 * Cleans or filters rows as they load, and reads loose texts as numbers and collections when
 * asked. The sundry look-ups all fetch their text through `ValueText`, then split and parse it
 * afresh on each call, so nothing is cached. Two rules for bad pieces exist side by side:
 * `NumbersOrZero` keeps their place with a 0, while `NumbersOnly` and `Entries` drop them.
 */
#include "tables/activities/sundry_tables.h"

#include <optional>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"

namespace qv {
namespace {

// Null if there is no such value.
const std::string* ValueText(int id) {
    // The pointer leads into the row's own text, so use it at once and don't keep it: it lasts
    // only as long as the row does.
    const Ref<TABLE::SUNDRY> row = SundryTableManager::Instance()->Item(id);
    return row ? &row->effect_name() : nullptr;
}

// The separator is one UTF-16 unit but the text is UTF-8, so it is converted first; a non-ASCII
// one becomes several bytes.
std::vector<std::string_view> Pieces(std::string_view text, char16_t separator) {
    return Split(text, ToUtf8(std::u16string_view(&separator, 1)));
}

template <class T>
Ref<Array<T>> NumbersOrZero(int id) {
    const std::string* text = ValueText(id);
    if (!text) return nullptr;
    const auto pieces = Split(*text, '#');
    auto numbers = New<Array<T>>(static_cast<int>(pieces.size()));
    // Positions are kept: "5#x#7" gives 5, 0, 7, so callers can rely on the index of a piece.
    for (std::size_t i = 0; i < pieces.size(); ++i) numbers->Span()[i] = TryParse<T>(pieces[i]).value_or(T{});
    return numbers;
}

template <class Numbers>
Ref<Numbers> NumbersOnly(int id, char16_t separator) {
    const std::string* text = ValueText(id);
    if (!text) return nullptr;
    auto numbers = New<Numbers>();
    for (const std::string_view piece : Pieces(*text, separator)) {
        // Later numbers move up: "5#x#7" split at "#" gives 5, 7.
        if (const std::optional<int> number = TryParse<int>(piece)) numbers->Add(*number);
    }
    return numbers;
}

// `Read` makes the value of an entry from its second part, or nothing to leave the piece out.
template <class V, class Read>
Ref<Dictionary<int, V>> Entries(int id, char16_t outer, char16_t inner, const Read& read) {
    const std::string* text = ValueText(id);
    if (!text) return nullptr;
    auto entries = New<Dictionary<int, V>>();
    for (const std::string_view piece : Pieces(*text, outer)) {
        const auto parts = Pieces(piece, inner);
        // Exactly two parts are needed, so a value that itself holds the inner separator loses its
        // whole entry.
        if (parts.size() != 2) continue;
        const std::optional<int> key = TryParse<int>(parts[0]);
        std::optional<V> value = read(parts[1]);
        // With ";" and ":", "1:10;2:x" gives only 1 → 10 when values are numbers, but also 2 → "x"
        // when they are strings.
        if (key && value) entries->Add(*key, std::move(*value));
    }
    return entries;
}

}  // namespace

std::string ReferenceTableManager::GetContent(int id) {
    const Ref<Row> row = Instance()->Item(id);
    return row ? row->content() : "";
}

void ReferenceTableManager::PostProcess(const Ref<Row>& row) {
    // Turns a backslash followed by "n" into one line feed, in the row itself, so `GetContent` has
    // nothing left to convert.
    row->content(ReplaceAll(row->content(), "\\n", "\n"));
}

void GMTableManager::IndexRow(const Ref<Row>& row) {
    if (row->Show() == 0) TableManager_Main::IndexRow(row);
}

int SundryTableManager::GetSundryValue(int id) {
    const std::string* text = ValueText(id);
    return text ? TryParse<int>(*text).value_or(0) : 0;
}

Ref<Array<int>> SundryTableManager::GetArrayValue(int id) {
    return NumbersOrZero<int>(id);
}

Ref<Array<float>> SundryTableManager::GetFloatArrayValue(int id) {
    return NumbersOrZero<float>(id);
}

Ref<List<int>> SundryTableManager::GetListValue(int id, char16_t separator) {
    return NumbersOnly<List<int>>(id, separator);
}

Ref<Dictionary<int, std::string>> SundryTableManager::GetIntStringDic(int id, char16_t outer, char16_t inner) {
    return Entries<std::string>(id, outer, inner,
                                [](std::string_view part) { return std::optional(std::string(part)); });
}

Ref<Dictionary<int, int>> SundryTableManager::GetIntIntDic(int id, char16_t outer, char16_t inner) {
    return Entries<int>(id, outer, inner, [](std::string_view part) { return TryParse<int>(part); });
}

Ref<Set<int>> SundryTableManager::SplitToHashSetInt(int id, char16_t separator) {
    const std::string* text = ValueText(id);
    // Without the test for empty text the result would be an empty set, not null.
    return text && !text->empty() ? NumbersOnly<Set<int>>(id, separator) : nullptr;
}

}  // namespace qv
