// Chat and markup text: the printer's colour and style codes, wrapping and measuring, and the placeholders that
// texts from the tables fill.
//
// One input in eight is repeated into a line of 256 KB, far longer than the fuzzer's inputs grow in a run, so that a
// reader that looks ahead from each character runs out of time on it.
#include <vector>

#include "base/error.h"
#include "base/value.h"
#include "tables/text/cs_string.h"
#include "engine/text/font.h"
#include "fuzz_support.h"
#include "widgets/text_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    using widgets::TextPrinter;
    constexpr std::size_t kLongLine = 256 * 1024;
    const fuzz::Input input = fuzz::Input::Of(data, size);
    std::string repeated;
    if ((input.choice & 0xE0) == 0xE0 && !input.rest.empty()) {
        while (repeated.size() < kLongLine) repeated += input.Text();
    }
    const std::string_view text = repeated.empty() ? input.Text() : repeated;
    fuzz::EnsureWorld();
    try {
        if (!TextPrinter::font) TextPrinter::font = engine::Font::Find("");
        TextPrinter::maxWidth = input.choice % 4 * 60;
        TextPrinter::maxLines = input.choice / 4 % 4;
        TextPrinter::breakAnywhere = input.choice & 0x10;
        TextPrinter::StripSymbols(text);
        std::string wrapped;
        TextPrinter::WrapText(text, wrapped);
        TextPrinter::CalculatePrintedSize(text);
        std::vector<engine::Vector3> points;
        std::vector<int> indices;
        TextPrinter::PrintExactCharacterPositions(text, points, indices);
    } catch (const Error&) {
    }
    try {
        const Value args[] = {Value(42), Value(std::string("text")), Value(2.5)};
        CSString::Format(text, args);
    } catch (const Error&) {
    }
    return 0;
}
