#include "game/cs_game_manager.h"

#include "avatar/audio/cs_audio_mgr.h"
#include "core/cs_misc.h"
#include "core/fps.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/static_resource.h"
#include "core/timers/routine_manager.h"
#include "engine/assets/template.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "game/folder_hooks.h"
#include "game/switching/cs_scene_load_manager.h"
#include "resources/asset_bundle_load.h"
#include "resources/cs_resource_manager.h"
#include "resources/updater.h"
#include "ui/atlas/ui_dynamic_atlas_manager.h"
#include "ui/tips/ui_tips_view_pool.h"
#include "widgets/dynamic_inter.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

constexpr int kPreloadedFontSize = 16;

void AdjustFont(const Ref<engine::EngineObject>& object, engine::FilterMode filter) {
    const auto font = As<engine::Font>(object);
    const auto material = font ? font->GetMaterial() : nullptr;
    if (!material || !material->MainTexture()) return;
    material->MainTexture()->Filter(filter);
    material->SetShader(engine::Shader::Find(engine::Shader::kPlain));
}

}  // namespace

Ref<engine::SceneObject> CSGameManager::Root() {
    if (!mRoot) {
        mRoot = New<engine::SceneObject>("GameManager");
        mRoot->KeepAcrossScenes();
    }
    return mRoot;
}

void CSGameManager::Init() {
    const Ref<engine::Transform> root = Root()->GetTransform();
    FPS::CreateInstance(root);
    CSObjectPoolMgr::CreateInstance(root);
    CSObjectPoolMgr_Entity::CreateInstance(root);
    CSAudioMgr::CreateInstance(root);
    CSSceneLoadManager::CreateInstance(root);
    CSResourceManager::CreateInstance(root);
    UITipsViewPool::CreateInstance(root);
    Updater::CreateInstance(root);
    mCSGameManagerInIt.InvokeIfSet();
    widgets::DynamicInter::IDynamicAtlasManager = UIDynamicAtlasManager::Instance();
}

void CSGameManager::Clear() {
    if (const auto pools = CSObjectPoolMgr::Instance()) pools->Destroy();
    if (const auto audio = CSAudioMgr::Instance()) audio->Destroy();
    mCSGameManagerClear.InvokeIfSet();
}

Ref<engine::EngineObject> CSGameManager::GetStaticObj(std::string_view name) const {
    const auto found = mStaticObjects.find(name);
    return found == mStaticObjects.end() ? nullptr : found->second;
}

Ref<engine::SceneObject> CSGameManager::GetObjClone(std::string_view name) const {
    const auto original = As<engine::SceneObject>(GetStaticObj(name));
    return original ? engine::Template::Clone(*original) : nullptr;
}

void CSGameManager::AddDicData(std::string_view resName, const Ref<engine::EngineObject>& obj) {
    mStaticObjects.insert_or_assign(std::string(resName), obj);
}

Ref<widgets::UIAtlas> CSGameManager::GetStaticAtlas(std::string_view name) const {
    const auto found = mAtlases.find(name);
    return found == mAtlases.end() ? nullptr : found->second;
}

void CSGameManager::AddDicDataAtlas(std::string_view objName, const Ref<engine::EngineObject>& obj) {
    const auto object = As<engine::SceneObject>(obj);
    const auto atlas = object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
    if (!atlas) return;
    atlas->InitShaderMiss();
    mAtlases.emplace(objName, atlas);
}

void CSGameManager::SavePreloadRes() {
    RoutineManager::DoRoutine(PreloadFontAndAtlas());
}

void CSGameManager::InitFont() {
    AdjustFont(GetStaticObj(StaticResource::FONT_DROID_SANS_FALLBACK), engine::FilterMode::Point);
}

void CSGameManager::InitLiFont() {
    AdjustFont(GetStaticObj(StaticResource::FONT_SIMHEI), engine::FilterMode::Bilinear);
}

void CSGameManager::GameInvoke(const Action& func, float delay) {
    mFunc = func;
    StartRoutine(InvokeAfter(delay));
}

void CSGameManager::DelayCallNextFrame(const Action& func) {
    mDelayNextFrameFunc = func;
    StartRoutine(InvokeNextFrame());
}

void CSGameManager::OnCreated() {
    mInstance = this;
    ConnectFolderHooks();
    Init();
}

void CSGameManager::OnDestroyed() {
    mCSGameManagerInIt = nullptr;
    mCSGameManagerClear = nullptr;
}

void CSGameManager::DropReferences() {
    mRoot = nullptr;
    mStaticObjects.clear();
    mAtlases.clear();
    mFunc = nullptr;
    mDelayNextFrameFunc = nullptr;
}

engine::Routine CSGameManager::PreloadFontAndAtlas() {
    if (!mStaticObjects.contains(StaticResource::FONT_SIMHEI)) {
        co_await Preload(StaticAssetBundleName::FONT_SIMHEI, StaticResource::FONT_SIMHEI, &CSGameManager::KeepFont);
    }
    if (!mAtlases.contains(StaticResource::ITEM_ICON)) {
        co_await Preload(StaticAssetBundleName::ITEM_ICON, StaticResource::ITEM_ICON, &CSGameManager::AddDicDataAtlas);
    }
}

engine::Routine CSGameManager::Preload(std::string_view bundle, std::string_view name, Keeper keep) {
    const auto completed = [self = Ref(this), name, keep](const Ref<engine::EngineObject>& loaded) {
        if (self) (self.Get()->*keep)(name, loaded);
    };
    return AssetBundles::AssetBundleLoad::PrestrainLoadAsync(std::string(bundle), std::string(name), completed);
}

void CSGameManager::KeepFont(std::string_view name, const Ref<engine::EngineObject>& loaded) {
    // What a script has stored meanwhile stays. A failed load takes the name too, and so is not tried again.
    if (!mStaticObjects.emplace(name, loaded).second) return;
    if (const auto font = As<engine::Font>(loaded)) {
        InitFont();
        CSMisc::FixBrokenWord(font, kPreloadedFontSize);
    }
}

engine::Routine CSGameManager::InvokeAfter(float delay) {
    co_await engine::Seconds{delay};
    mFunc.InvokeIfSet();
}

engine::Routine CSGameManager::InvokeNextFrame() {
    co_await engine::NextFrame{};
    mDelayNextFrameFunc.InvokeIfSet();
}

}  // namespace qv
