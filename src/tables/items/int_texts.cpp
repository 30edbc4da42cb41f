/*
 * Turns a separated text into a list of numbers by parsing each piece between the separators and
 * dropping those that do not parse.
 */
#include "tables/items/int_texts.h"

#include "base/numbers.h"
#include "base/text.h"
#include "base/unicode.h"

namespace qv {

Ref<List<int>> NumbersBetween(std::string_view text, char16_t separator) {
    auto numbers = New<List<int>>();
    for (const std::string_view piece : Split(text, ToUtf8(std::u16string_view(&separator, 1)))) {
        if (const std::optional<int> number = TryParse<int>(piece)) numbers->Add(*number);
    }
    return numbers;
}

}  // namespace qv
