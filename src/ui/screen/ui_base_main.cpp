/*
 * Holds a panel's root object and finds its transform, panel and script binder on first use, then
 * keeps them. The root has to be set before `Init`, because without it the look-ups give null and
 * the steps pass without effect. `Show` and `Conceal` change only the alpha, `SetVisible` switches
 * the object itself, and `Destroy` lets the subclass clean up before the binder and the object go.
 */
#include "ui/screen/ui_base_main.h"

#include "engine/input/box_collider.h"
#include "runtime/script_fields.h"
#include "ui/screen/script_binder.h"
#include "ui/utility_obj.h"
#include "widgets/event_listener.h"
#include "widgets/panel.h"

namespace qv {

using engine::SceneObject;
using engine::Transform;

UIBaseMain::UIBaseMain() = default;

const std::string& UIBaseMain::name() const {
    if (!mName) {
        // A script class's panel is its adaptor natively; its name is the script class's.
        const std::string full = runtime::ClassNameOf(*this);
        // "Game.BagPanel" gives "BagPanel". Without a dot the search returns npos, which wraps to
        // 0 when 1 is added, so the whole name is kept.
        mName = full.substr(full.find_last_of('.') + 1);
    }
    return *mName;
}

Ref<qv::ScriptBinder> UIBaseMain::ScriptBinder() {
    if (mBinder) return mBinder;
    const Ref<Transform> transform = UIObjectTrans();
    if (!transform) return nullptr;
    mBinder = transform->Owner()->FindOrAttachComponent<qv::ScriptBinder>();
    return mBinder;
}

void UIBaseMain::UIObject(const Ref<SceneObject>& object) {
    mUIObject = object;
    // These were found on the previous object; left in place, the getters would go on returning
    // its parts.
    mUIObjectTrans = nullptr;
    mPanel = nullptr;
    mBinder = nullptr;
}

Ref<Transform> UIBaseMain::UIObjectTrans() {
    if (!mUIObjectTrans && mUIObject) mUIObjectTrans = mUIObject->GetTransform();
    return mUIObjectTrans;
}

Ref<widgets::Panel> UIBaseMain::Panel() {
    if (!mPanel && mUIObject) mPanel = mUIObject->FindComponent<widgets::Panel>();
    return mPanel;
}

// Unlike `Destroy`, this neither destroys the object nor sets `mDisposed`, so a later `Destroy`
// still runs its hook.
void UIBaseMain::Dispose() {
    panelGUID = 0;
    mUIObject = nullptr;
    mUIObjectTrans = nullptr;
}

void UIBaseMain::Init() {
    if (const Ref<widgets::Panel> panel = Panel()) panel->Alpha(0);
    _InitScriptBinder();
}

void UIBaseMain::Show() {
    if (const Ref<widgets::Panel> panel = Panel()) panel->Alpha(1);
}

void UIBaseMain::Conceal() {
    if (const Ref<widgets::Panel> panel = Panel()) panel->Alpha(0);
}

void UIBaseMain::OnRecycle() {
    if (const Ref<qv::ScriptBinder> binder = ScriptBinder()) binder->CancelAllCalls();
}

void UIBaseMain::Destroy() {
    if (mDisposed) return;
    panelGUID = 0;
    // Set before the hook, so that a hook which calls `Destroy` again returns at once. The hook
    // still finds the object and the binder in place.
    mDisposed = true;
    OnPanelDestroy();
    // Reads the field, not the getter, which would attach a binder to an object about to be
    // destroyed.
    if (mBinder) mBinder->DestroyWithFrame();
    mBinder = nullptr;
    engine::Destroy(mUIObject);
    mUIObject = nullptr;
    mUIObjectTrans = nullptr;
    mPanel = nullptr;
}

void UIBaseMain::SetVisible(bool visible) {
    UtilityObj::SetActive(mUIObject, visible);
}

void UIBaseMain::Close(const Ref<SceneObject>& clicked) {
    (void)clicked;
    Close();
}

void UIBaseMain::AddCollider() {
    if (mUIObject) AddCollider(mUIObject);
}

void UIBaseMain::AddCollider(const Ref<SceneObject>& object) {
    if (!object) return;
    const auto box = object->FindOrAttachComponent<engine::BoxCollider>();
    box->center = {0, 0, 10};
    box->size = {2000, 1000, 0};
    // Replaces the listener's click handler and holds this panel weakly. The click ends in the
    // virtual `Close()`, which does nothing unless a subclass overrides it.
    widgets::EventListener::Get(*object)->onClick = BindWeak(this, &UIBaseMain::CloseClicked);
}

Ref<Transform> UIBaseMain::Get(std::string_view path, const Ref<Transform>& parent) {
    return UtilityObj::Get(path, parent ? parent : UIObjectTrans());
}

Ref<Object> UIBaseMain::Get(const Type& type, std::string_view path, const Ref<Transform>& parent) {
    return UtilityObj::GetObject(type, parent ? parent : UIObjectTrans(), path);
}

}  // namespace qv
