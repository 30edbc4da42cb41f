// `CSMisc`: the platform's name, and the characters that fonts draw ahead of use.
#include "base/unicode.h"
#include "core/cs_misc.h"
#include "engine/assets/built_in_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/text/font.h"

namespace qv {

void CSMisc::InitEditorData(bool isEditor, std::string buidlSetting) {
    isEditorBuild = isEditor;
    buildSettingName = std::move(buidlSetting);
}

std::string CSMisc::GetPlatformName() {
    // In an editor build the name is the one handed to `InitEditorData`, which must have run
    // before. Otherwise the running platform decides, and one without a name gives an empty
    // string.
    return isEditorBuild ? buildSettingName : GetPlatformForAssetBundles(engine::kRunningPlatform).value_or("");
}

std::optional<std::string> CSMisc::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
    using enum engine::RuntimePlatform;
    switch (platform) {
        case IPhonePlayer: return "iOS";
        case Android: return "Android";
        case WebGLPlayer: return "WebGL";
        case OSXPlayer: return "OSX";
        case WindowsPlayer: return "Windows";
        // Lets a caller tell an unnamed platform from a named one.
        default: return std::nullopt;
    }
}

void CSMisc::FixBrokenWord(const Ref<engine::Font>& font, int fontSize) {
    if (!font) return;
    // The characters are requested for this size alone. Without a font or the text asset nothing
    // happens.
    if (const auto common = engine::BuiltInAssets::Load<engine::TextAsset>("Font/PreChinese")) {
        font->RequestCharacters(ToUtf16(common->Text()), fontSize);
    }
}

}  // namespace qv
