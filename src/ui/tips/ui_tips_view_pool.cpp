/*
 * Hands out toast-tip views and takes them back, moving them between an idle queue and a shown
 * list kept for each kind. `PopUITipPanel` takes an idle view or builds one from a copy of the
 * template, puts it in its layer and appends it to the shown list; `PushUITipPanel` takes it out
 * again, resets it and queues it as idle. The template is loaded when the first view has to be
 * built and then kept until `Dispose` or the manager's destruction.
 */
#include "ui/tips/ui_tips_view_pool.h"

#include <algorithm>

#include "base/file.h"
#include "engine/assets/built_in_assets.h"
#include "resources/asset_bundle_manager.h"
#include "ui/screen/ui_layer_mgr.h"
#include "ui/tips/ui_tips_view_base.h"
#include "ui/utility_obj.h"

namespace qv {

using engine::SceneObject;

namespace {

int IndexOf(UITipsViewPool::TipsViewType type) {
    return static_cast<int>(type);
}

bool Cycles(UITipsViewPool::TipsViewType type) {
    using Kind = UITipsViewPool::TipsViewType;
    return type == Kind::Center || type == Kind::LeftDown || type == Kind::RightMoveUp;
}

}  // namespace

Ref<UITipsViewBase> UITipsViewPool::PopUITipPanel(const Type& viewClass, TipsViewType type) {
    const int index = IndexOf(type);
    // `ShownOf` indexes its array without a check, so the range is tested first; a value of 7
    // gives null.
    if (index < 0 || index >= kKinds) return nullptr;
    ShownList& shown = *ShownOf(type);
    if (shown.Count() < GetMaxCountByType(type)) {
        Ref<UITipsViewBase> view = LoadTips(viewClass, type);
        if (view) Show(view, shown);
        return view;
    }
    // With six Center tips up, a seventh request takes the oldest and puts it at the end, so the
    // count stays at six. A seventh Down tip gets null instead.
    if (!Cycles(type)) return nullptr;
    Ref<UITipsViewBase> oldest = shown[0];
    shown.RemoveAt(0);
    // The view skips the idle queue and so is reset here, whether or not its old tip had finished.
    if (oldest) oldest->OnRecycle();
    if (oldest) Show(oldest, shown);
    return oldest;
}

void UITipsViewPool::Show(const Ref<UITipsViewBase>& view, ShownList& shown) {
    UILayerMgr::Instance()->SetLayer(view->UIObject(), view->PanelLayerType());
    // Appending keeps the oldest view at index 0, which the takeover in `PopUITipPanel` counts on.
    shown.Add(view);
}

Ref<UITipsViewBase> UITipsViewPool::LoadTips(const Type& viewClass, TipsViewType type) {
    std::deque<Ref<UITipsViewBase>>& idle = mPoolTipsList[static_cast<std::size_t>(IndexOf(type))];
    // Idle views are kept by kind alone. `viewClass` matters only when a new view is built, so a
    // kind has to be asked for with the same class each time.
    if (!idle.empty()) {
        Ref<UITipsViewBase> view = idle.front();
        idle.pop_front();
        return view;
    }
    // A failed load is not remembered, so the next request tries again.
    if (!mCacheObj) mCacheObj = LoadTemplate();
    if (!mCacheObj) return nullptr;
    Ref<UITipsViewBase> view = As<UITipsViewBase>(viewClass.Create());
    const Ref<SceneObject> object = CopyTemplate(*mCacheObj);
    if (!view || !object) return nullptr;
    object->SetActive(false);
    // Has to come before `Init`, which looks for the tweens on this object.
    view->UIObject(object);
    view->Init();
    view->Show();
    return view;
}

void UITipsViewPool::PushUITipPanel(const Ref<UITipsViewBase>& view) {
    if (!view) return;
    // The kind comes from the view itself, so it has to match the one given to `PopUITipPanel`;
    // otherwise the view would stay in the other kind's shown list and count towards its limit.
    const TipsViewType type = view->TipPos();
    const int index = IndexOf(type);
    if (index < 0 || index >= kKinds) return;
    if (const Ref<ShownList>& shown = mShowTipsList[static_cast<std::size_t>(index)]) shown->Remove(view);
    view->OnRecycle();
    if (const Ref<SceneObject>& object = view->UIObject(); object && CacheTrans()) {
        UtilityObj::SetParent(object->GetTransform(), CacheTrans(), true);
    }
    // A view that comes back while it already waits (a script showed it again, or returned it twice) waits once:
    // queued twice, two tips would share it and its shown list would keep it for ever.
    std::deque<Ref<UITipsViewBase>>& idle = mPoolTipsList[static_cast<std::size_t>(index)];
    if (std::find(idle.begin(), idle.end(), view) == idle.end()) idle.push_back(view);
}

Ref<UITipsViewPool::ShownList> UITipsViewPool::GetTipsList(TipsViewType type) const {
    const int index = IndexOf(type);
    if (index < 0 || index >= kKinds) return nullptr;
    // This is the live list, not a copy: it changes as tips come and go.
    return mShowTipsList[static_cast<std::size_t>(index)];
}

int UITipsViewPool::GetMaxCountByType(TipsViewType type) {
    return type == TipsViewType::MoveUpLingShi ? MAX_POOL_LINGSHI_COUNT_DOWN : MAX_POOL_COUNT;
}

Ref<UITipsViewPool::ShownList>& UITipsViewPool::ShownOf(TipsViewType type) {
    Ref<ShownList>& shown = mShowTipsList[static_cast<std::size_t>(IndexOf(type))];
    if (!shown) shown = New<ShownList>();
    return shown;
}

void UITipsViewPool::Dispose() {
    for (auto& idle : mPoolTipsList) idle.clear();
    for (Ref<ShownList>& shown : mShowTipsList) {
        if (!shown) continue;
        // Walk a copy: a view's teardown may reach the pool.
        std::vector<Ref<UITipsViewBase>> views;
        views.reserve(shown->Count());
        for (int index = 0; index < shown->Count(); ++index) views.push_back((*shown)[index]);
        shown->Clear();
        for (const Ref<UITipsViewBase>& view : views) {
            if (!view) continue;
            view->OnRecycle();
            view->Destroy();
        }
    }
    if (mCacheObj) {
        // Comes before the destruction, because the bundle is worked out from the copy's name.
        AssetBundles::AssetBundleManager::UnloadAssetBundle(
            AssetBundles::AssetBundleManager::BundleOfTemplate(mCacheObj->Name()));
        engine::DestroyImmediately(mCacheObj);
        mCacheObj = nullptr;
    }
}

void UITipsViewPool::Destroy() {
    Dispose();
    CSGameMgrBase::Destroy();
}

Ref<SceneObject> UITipsViewPool::LoadTemplate() {
    // The interface bundle's template when the resources have one, else the one that ships with the program.
    const std::string bundle = AssetBundles::AssetBundleManager::BundleOfTemplate(kTemplate);
    Ref<SceneObject> copy;
    if (FileExists(AssetBundles::AssetBundleManager::GetAssetBundlePath(bundle))) {
        copy = UtilityObj::loadUIPanel(std::string(kTemplate), CacheTrans());
    } else if (const auto shipped = engine::BuiltInAssets::Load<SceneObject>(kTemplate)) {
        copy = UtilityObj::Instantiate(shipped);
        UtilityObj::SetParent(copy->GetTransform(), CacheTrans(), true);
        copy->SetActive(true);
    }
    // `Dispose` derives the bundle to unload from this name, so it has to stay the template's.
    if (copy) copy->Name(kTemplate);
    return copy;
}

Ref<SceneObject> UITipsViewPool::CopyTemplate(SceneObject& cached) {
    return UtilityObj::Instantiate(&cached);
}

void UITipsViewPool::OnStarted() {
    // Idle views and the template hang under the manager, so this parks them well away from the
    // origin.
    GetTransform()->LocalPosition({-1000, -1000, 0});
}

void UITipsViewPool::OnDestroyed() {
    // Just lets go of the references; unlike `Dispose`, it neither resets nor destroys the shown
    // views and does not unload the bundle.
    for (auto& idle : mPoolTipsList) idle.clear();
    for (Ref<ShownList>& shown : mShowTipsList) shown = nullptr;
    mCacheObj = nullptr;
    CSGameMgrBase::OnDestroyed();
}

}  // namespace qv
