// Chat and markup text: the printer's colour and style codes, wrapping and measuring, and the placeholders that
// texts from the tables fill.
#include <vector>

#include "base/error.h"
#include "base/value.h"
#include "core/utility/cs_string.h"
#include "engine/text/font.h"
#include "fuzz_support.h"
#include "widgets/text_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    using widgets::TextPrinter;
    const fuzz::Input input = fuzz::Input::Of(data, size);
    const std::string_view text = input.Text();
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
