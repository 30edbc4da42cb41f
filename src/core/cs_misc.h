#pragma once

#include <optional>
#include <string>

#include "base/object.h"
#include "engine/world/runtime_platform.h"

namespace qv::engine {
class Font;
}

namespace qv {

/// Small values and rules that the whole client shares.
class QV_SCRIPT CSMisc {
public:
    CSMisc() = delete;

    static inline bool isEditorBuild = false;
    /// The platform folder of an editor build.
    static inline std::string buildSettingName = "Android";

    static void InitEditorData(bool isEditor, std::string buidlSetting);
    /// The folder of this platform's interface bundles.
    static std::string GetPlatformName();
    /// Null for an editor.
    static std::optional<std::string> GetPlatformForAssetBundles(engine::RuntimePlatform platform);

    /// Has the font draw the common characters, those of "Font/PreChinese", ahead of their use. Null is ignored.
    static void FixBrokenWord(const Ref<engine::Font>& font, int fontSize);
};

}  // namespace qv
