#pragma once

#include <string>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "engine/world/component.h"

namespace qv {

class CSComponentBase;
class CSResource;

/// What the scene holder and its data object both do.
class QV_SCRIPT ICSComponentBase {
public:
    virtual ~ICSComponentBase() = default;

    virtual void CSUpdate() = 0;
    virtual void CSOnDestroy() = 0;
};

/// A data object that loads one resource and is driven by the code that owns it. A `CSComponentBase` holds it in the
/// scene.
class QV_EXTENSIBLE CSDataBase : public Object, public ICSComponentBase {
public:
    using OnLoadedCallBack QV_DELEGATE = Callback<void(const Ref<CSDataBase>& data)>;

    /// Runs with this object when its resource has loaded.
    OnLoadedCallBack onLoadedCallBack;

    /// The resource being loaded or loaded; null before and after.
    QV_PROPERTY const Ref<CSResource>& Res() const { return mRes; }
    QV_PROPERTY void Res(const Ref<CSResource>& res) { mRes = res; }
    QV_PROPERTY const Ref<CSComponentBase>& ComponentInfo() const { return mComponentInfo; }
    QV_PROPERTY void ComponentInfo(const Ref<CSComponentBase>& holder) { mComponentInfo = holder; }

    void CSUpdate() override {}
    /// Releases the resource and forgets it, and drops the load callback; a load that completes later reaches nobody.
    void CSOnDestroy() override;

    /// Requests the resource of that kind; `callBack`, if given, runs when it has loaded. A file that cannot be had
    /// leaves `Res` null, and nothing runs.
    virtual void LoadResource(const std::string& name, int resType, const OnLoadedCallBack& callBack);
    virtual void OnLoaded(const Ref<CSResource>& res);
    /// There is nothing to remove.
    virtual void RemoveAllEvent() {}

private:
    Ref<CSResource> mRes;
    Ref<CSComponentBase> mComponentInfo;
};

/// Holds a `CSDataBase` in the scene. Scripts may derive from it and take over its update and teardown.
class QV_EXTENSIBLE CSComponentBase : public engine::Component, public ICSComponentBase {
public:
    QV_PROPERTY const Ref<CSDataBase>& Data() const { return mData; }
    QV_PROPERTY void Data(const Ref<CSDataBase>& data) { mData = data; }
    /// Made on first read: a child named after the holder's class, with "_Root" appended.
    QV_PROPERTY Ref<engine::SceneObject> ResRoot();

    void CSUpdate() override {}
    /// Destroys the holder's object, unless the holder is gone already.
    void CSOnDestroy() override;
    /// The same, but the object is destroyed only with `isDestroyObject`.
    virtual void CSOnDestroy(bool isDestroyObject);
    /// Destroys the root (`isDestroyRoot`) or detaches it, and forgets it.
    void DisconnectRoot(bool isDestroyRoot);

protected:
    void DropReferences() override;

private:
    Ref<CSDataBase> mData;
    Ref<engine::SceneObject> mResRoot;
};

}  // namespace qv
