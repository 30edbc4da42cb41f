/*
 * Builds the global managers under one root object that outlives scene changes, keeps objects and
 * atlases registered by name, and runs callbacks after a delay or on the next frame. Creation
 * leads through `OnCreated` to `Init`, which ends by calling a hook; `Clear` has a hook of its
 * own. Lookups by name give null for what was never registered.
 */
#include "core/cs_game_manager.h"

#include "core/fps.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/assets/template.h"
#include "resources/cs_resource_manager.h"
#include "resources/updater.h"
#include "widgets/ui_atlas.h"

namespace qv {

Ref<engine::SceneObject> CSGameManager::Root() {
    // Made on first use, and made anew if asked for after `DropReferences` has cleared it.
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
    CSResourceManager::CreateInstance(root);
    Updater::CreateInstance(root);
    // Comes last, so that the creation of all five managers has been requested before the hook
    // runs.
    mCSGameManagerInIt.InvokeIfSet();
}

void CSGameManager::Clear() {
    // Of the managers that `Init` makes, only this one is destroyed here; `CSObjectPoolMgr_Entity`
    // and the others are left alone.
    if (const auto pools = CSObjectPoolMgr::Instance()) pools->Destroy();
    mCSGameManagerClear.InvokeIfSet();
}

Ref<engine::EngineObject> CSGameManager::GetStaticObj(std::string_view name) const {
    const auto found = mStaticObjects.find(name);
    return found == mStaticObjects.end() ? nullptr : found->second;
}

Ref<engine::SceneObject> CSGameManager::GetObjClone(std::string_view name) const {
    // The cast gives null both for an unknown name and for an entry that is not a scene object, so
    // either way there is no clone.
    const auto original = As<engine::SceneObject>(GetStaticObj(name));
    return original ? engine::Template::Clone(*original) : nullptr;
}

void CSGameManager::AddDicData(std::string_view resName, const Ref<engine::EngineObject>& obj) {
    // A repeated name replaces the earlier object, whereas `AddDicDataAtlas` keeps the first atlas
    // under a name.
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
    // Runs before the atlas can be looked up, and also for a name already taken, where `emplace`
    // then stores nothing.
    atlas->InitShaderMiss();
    mAtlases.emplace(objName, atlas);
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
    // Set before `Init`, so that code run from there, the hook included, already finds the
    // instance.
    mInstance = this;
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

engine::Routine CSGameManager::InvokeAfter(float delay) {
    co_await engine::Seconds{delay};
    // The callback may be gone by now, since `DropReferences` can clear it during the wait.
    mFunc.InvokeIfSet();
}

engine::Routine CSGameManager::InvokeNextFrame() {
    co_await engine::NextFrame{};
    mDelayNextFrameFunc.InvokeIfSet();
}

}  // namespace qv
