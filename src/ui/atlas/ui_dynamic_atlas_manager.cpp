/*
 * Keeps one run-time atlas per kind, made on first request, and creates the scene objects that
 * carry their pages. Atlases call back into AllocateNewAtlas when they need a page, which also
 * makes the shared root if it does not stand yet.
 */
#include "ui/atlas/ui_dynamic_atlas_manager.h"

#include <fmt/format.h>

#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "ui/atlas/dynamic_tools.h"
#include "ui/atlas/ui_dynamic_atlas.h"
#include "ui/atlas/ui_dynamic_icon_atlas.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

constexpr int kIconPageSide = 2048;
constexpr int kPageSide = 1024;
// Far outside the interface's view, so that page objects never show.
constexpr engine::Vector3 kRootPosition{100000, 0, 0};

}  // namespace

Ref<widgets::IPXDynamicAtlas> UIDynamicAtlasManager::GetAtals(int type) {
    if (const auto found = mDynamicAtlasMaths.find(type); found != mDynamicAtlasMaths.end()) return found->second;
    const bool isIcon = type == DynamicType::DY_ICON;
    Ref<UIDynamicAtlas> atlas = isIcon ? Ref<UIDynamicAtlas>(New<UIDynamicIconAtlas>()) : New<UIDynamicAtlas>();
    // Entered before Init, because the icon atlas starts its routine there, and a nested request
    // for this kind must find this atlas instead of making a second.
    mDynamicAtlasMaths.emplace(type, atlas);
    atlas->Init(isIcon ? kIconPageSide : kPageSide);
    return atlas;
}

void UIDynamicAtlasManager::InitIconAtlas() {
    // The result can be dropped, since the map holds the atlas.
    GetAtals(DynamicType::DY_ICON);
}

void UIDynamicAtlasManager::Init() {
    if (mParent) return;
    mParent = New<engine::SceneObject>("DynamicAtlas");
    // Without an object of that name the root gets no parent and stands by itself.
    if (const auto uiRoot = engine::SceneObject::Find("UI Root")) {
        mParent->GetTransform()->SetParent(uiRoot->GetTransform(), false);
    }
    mParent->GetTransform()->LocalPosition(kRootPosition);
}

void UIDynamicAtlasManager::DestroyAtlases() {
    // A snapshot: an atlas's destruction may reach back here.
    const auto atlases = std::exchange(mDynamicAtlasMaths, {});
    for (const auto& [type, atlas] : atlases) atlas->DestroyAtlas();
}

Ref<widgets::UIAtlas> UIDynamicAtlasManager::AllocateNewAtlas(int atlasSize, int index) {
    Init();
    const auto object = New<engine::SceneObject>(fmt::format("{} ---> {}", NameOfAtlasSize(atlasSize), index));
    DynamicTools::SetParnet(mParent->GetTransform(), object->GetTransform());
    return object->AttachComponent<widgets::UIAtlas>();
}

}  // namespace qv
