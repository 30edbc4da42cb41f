/*
 * Chooses the platform folder's name, either from the editor's build setting or from the platform
 * the program runs on.
 */
#include "core/cs_misc.h"

namespace qv {

void CSMisc::InitEditorData(bool isEditor, std::string buidlSetting) {
    isEditorBuild = isEditor;
    buildSettingName = std::move(buidlSetting);
}

std::string CSMisc::GetPlatformName() {
    // An editor build ignores the running platform. Otherwise a platform without a name gives an
    // empty string here, where `GetPlatformForAssetBundles` gives null.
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
        default: return std::nullopt;
    }
}

}  // namespace qv
