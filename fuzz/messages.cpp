// Table files and resource lists, in the message encoding: each decoded by the schema of a few of the tables, and as
// a stored resource list.
#include "base/error.h"
#include "base/message/message.h"
#include "fuzz_support.h"
#include "resources/update/manifest.h"
#include "tables/schema/items.proto.h"
#include "tables/schema/maps.proto.h"
#include "tables/schema/monsters.proto.h"
#include "resources/update/resource_lists.proto.h"
#include "tables/schema/skills.proto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const fuzz::Input input = fuzz::Input::Of(data, size);
    const Ref<MessageParser> parsers[] = {TABLE::ITEMARRAY::Parser(), TABLE::MAPINFOARRAY::Parser(),
                                          TABLE::MONSTERINFOARRAY::Parser(), TABLE::SKILLEFFECTARRAY::Parser()};
    try {
        const Ref<IMessage> table = parsers[input.choice % std::size(parsers)]->ParseFrom(input.rest);
        // What was read writes out again.
        Encode(*table);
    } catch (const Error&) {
    }
    Manifest().Load(fuzz::FileOf(input.rest));
    return 0;
}
