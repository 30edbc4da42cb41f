// A bundle file and the assets in it, templates above all: each one the bundle names is loaded, then all unloaded.
#include "base/error.h"
#include "engine/assets/bundle.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    fuzz::EnsureWorld();
    try {
        const Ref<engine::Bundle> bundle = engine::Bundle::Open(fuzz::FileOf(ByteView(data, size)));
        if (!bundle) return 0;
        for (const std::string& name : bundle->AssetNames()) bundle->Load(name);
        bundle->Unload(true);
    } catch (const Error&) {
    }
    return 0;
}
