// The tables' flat format of little-endian cells: the first bytes give the column rules, the rest is the table.
#include "base/array.h"
#include "base/error.h"
#include "fuzz_support.h"
#include "tables/table_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const fuzz::Input input = fuzz::Input::Of(data, size);
    const std::size_t columns = std::min<std::size_t>(input.choice % 8 + 1, input.rest.size());
    auto rules = New<Array<std::int8_t>>(static_cast<int>(columns));
    for (std::size_t i = 0; i < columns; ++i) (*rules)[static_cast<int>(i)] = static_cast<std::int8_t>(input.rest[i] % 4);
    try {
        TableDecoder::LoadTable(New<Bytes>(input.rest.subspan(columns)), rules);
    } catch (const Error&) {
    }
    try {
        TableArrayBase::GetIntList(input.Text());
        TableArrayBase::GetIntListJingHao(input.Text());
    } catch (const Error&) {
    }
    return 0;
}
