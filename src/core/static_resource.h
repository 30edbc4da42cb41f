#pragma once

#include <string_view>

#include "base/callback.h"
#include "base/script.h"
#include "engine/world/scene_object.h"
#include "widgets/ui_atlas.h"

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

/// The static resources as `CSGameManager` keeps them, for the folders below it, which may not include it. The manager
/// sets the lookups when it is made; each gives null for a name that it lacks, and null while there is no manager.
struct StaticResources {
    static inline Callback<Ref<engine::EngineObject>(std::string_view)> object;
    static inline Callback<Ref<widgets::UIAtlas>(std::string_view)> atlas;
    /// A new copy of the template of that name.
    static inline Callback<Ref<engine::SceneObject>(std::string_view)> clone;

    static Ref<engine::EngineObject> Object(std::string_view name) { return object ? object(name) : nullptr; }
    static Ref<widgets::UIAtlas> Atlas(std::string_view name) { return atlas ? atlas(name) : nullptr; }
    static Ref<engine::SceneObject> Clone(std::string_view name) { return clone ? clone(name) : nullptr; }
};

}  // namespace qv
