#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/type.h"
#include "base/value.h"
#include "ui/screen/ui_layer_mgr.h"

namespace qv::engine {
class Component;
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
}  // namespace qv::widgets

namespace qv {

class ScriptBinder;

/// The base of a panel coded natively: its scene object, its panel and its script binder, with the steps to show,
/// conceal, close and destroy it.
class QV_EXTENSIBLE UIBaseMain : public Object {
public:
    UIBaseMain();

    /// The binder on the panel's object, attached if it has none.
    QV_PROPERTY Ref<qv::ScriptBinder> ScriptBinder();
    QV_PROPERTY const Ref<engine::SceneObject>& UIObject() const { return mUIObject; }
    QV_PROPERTY void UIObject(const Ref<engine::SceneObject>& object);
    QV_PROPERTY Ref<engine::Transform> UIObjectTrans();
    QV_PROPERTY Ref<widgets::Panel> Panel();
    QV_PROPERTY bool Disposed() const { return mDisposed; }
    /// Its class's name unless it has been given another.
    QV_PROPERTY const std::string& name() const;
    QV_PROPERTY void name(std::string_view value) { mName = std::string(value); }
    QV_PROPERTY bool Special() const { return mSpecial; }
    /// An id that the owner may give it; destroying or disposing it clears it.
    int panelGUID = 0;

    QV_PROPERTY virtual UILayerType PanelLayerType() const { return mPanelLayerType; }
    QV_PROPERTY virtual bool Cached() const { return mCached; }
    QV_PROPERTY virtual bool ShowGaussianBlur() const { return true; }
    virtual float DelayEventOpenTime() const { return -1; }
    /// Runs as it is destroyed.
    virtual void OnPanelDestroy() {}
    /// Drops the references to the objects and keeps them, for a pool.
    virtual void Dispose();
    /// Hides the panel while it is laid out, then reads its binder.
    virtual void Init();
    virtual void _InitScriptBinder() {}
    virtual void Show();
    virtual void Conceal();
    /// Cancels every pending delayed call of the binder.
    virtual void OnRecycle();
    virtual void Close() {}
    virtual void SelectChildPanel(int type) { (void)type; }
    virtual void SelectChildPanel(int type, int subType) { (void)type, (void)subType; }
    virtual void SelectChildPanel(int type, std::span<const Value> data) { (void)type, (void)data; }
    virtual void RefreshData(std::span<const Value> data) { (void)data; }

    /// Runs once: tears the binder down and destroys the panel's object.
    void Destroy();
    void SetVisible(bool visible);
    /// The virtual `Close`, for a click.
    void Close(const Ref<engine::SceneObject>& clicked);
    /// A box that catches clicks around the object and closes the panel.
    void AddCollider();
    void AddCollider(const Ref<engine::SceneObject>& object);
    /// Below the panel's own transform when `parent` is null.
    Ref<engine::Transform> Get(std::string_view path, const Ref<engine::Transform>& parent = nullptr);
    QV_GENERIC Ref<Object> Get(const Type& type, std::string_view path, const Ref<engine::Transform>& parent = nullptr);

    template <class T>
    Ref<T> Get(std::string_view path, const Ref<engine::Transform>& parent = nullptr) {
        return As<T>(Get(TypeOf<T>(), path, parent));
    }

protected:
    Ref<engine::SceneObject> mUIObject;
    UILayerType mPanelLayerType = UILayerType::Window;
    bool mCached = false;
    bool mSpecial = false;

private:
    void CloseClicked(const Ref<engine::SceneObject>& clicked) { Close(clicked); }

    Ref<qv::ScriptBinder> mBinder;
    Ref<engine::Transform> mUIObjectTrans;
    Ref<widgets::Panel> mPanel;
    mutable std::optional<std::string> mName;  // Unset until read: the constructor does not know the class yet.
    bool mDisposed = false;
};

}  // namespace qv
