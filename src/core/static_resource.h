#pragma once

#include <string_view>

#include "base/script.h"

namespace qv {

/// The bundles that static resources are preloaded from.
class QV_SCRIPT StaticAssetBundleName {
public:
    StaticAssetBundleName() = delete;

    static constexpr std::string_view FONT_SIMHEI = "font/simhei";
    static constexpr std::string_view ITEM_ICON = "chart/icon";
};

/// The names under which `CSGameManager` keeps the static resources.
class QV_SCRIPT StaticResource {
public:
    StaticResource() = delete;

    static constexpr std::string_view AVATAR = "Avatar";
    static constexpr std::string_view AVATAR_GHOST = "avatarghost";
    static constexpr std::string_view FIGHT_NUMS = "fightnums";
    static constexpr std::string_view SELECT = "Scelect";
    static constexpr std::string_view SCENE_ITEM = "sceneitem";
    static constexpr std::string_view TITLE_STAR = "titlestar";
    static constexpr std::string_view ITEM_ICON = "icon";
    static constexpr std::string_view ATLAS_FENGHAO = "fenghao_mr";
    static constexpr std::string_view FONT_SIMHEI = "simhei";
    static constexpr std::string_view FONT_DROID_SANS_FALLBACK = "droidsansfallback";
    static constexpr std::string_view EFFECT_BASE = "effectBase";
};

}  // namespace qv
