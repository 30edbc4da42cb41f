// JSON from outside: any text, a resource list's version file, and the channel's answers.
#include "base/error.h"
#include "base/json.h"
#include "fuzz_support.h"
#include "platform/app_data.h"
#include "platform/login_records.h"
#include "resources/update/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json::TryParse(text);
    ManifestVersion::Load(fuzz::FileOf(AsBytes(text))).Version();
    try {
        New<AppData>()->DeserializeJson(text);
    } catch (const Error&) {
    }
    try {
        LoginNormalParam::parseLoginResult(text);
    } catch (const Error&) {
    }
    return 0;
}
