#include "avatar/audio/cs_data_base.h"

#include "engine/world/scene_object.h"
#include "resources/cs_resource_manager.h"

namespace qv {

void CSDataBase::CSOnDestroy() {
    if (const Ref<CSResource> res = std::exchange(mRes, nullptr)) {
        *res->onLoaded - Bind(this, &CSDataBase::OnLoaded);
        // A resource that another user released already may have been replaced by a new file of the same path.
        const auto resources = CSResourceManager::Instance();
        if (resources && resources->GetRes(res->Path) == res) resources->DestroyResource(res->Path, false, true, false);
    }
    onLoadedCallBack = nullptr;
}

void CSDataBase::LoadResource(const std::string& name, int resType, const OnLoadedCallBack& callBack) {
    if (callBack) onLoadedCallBack = callBack;
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    const Ref<CSResource> res =
        resources->AddQueue(name, resType, Bind(this, &CSDataBase::OnLoaded), ResourceAssistType::UI, false, 0);
    // A file that was done already has been handed to `OnLoaded`, which may have ended this object meanwhile.
    if (res && res->IsDone() && mRes != res) return;
    mRes = res;
}

void CSDataBase::OnLoaded(const Ref<CSResource>& res) {
    mRes = res;
    onLoadedCallBack.InvokeIfSet(this);
}

Ref<engine::SceneObject> CSComponentBase::ResRoot() {
    if (!mResRoot) {
        mResRoot = New<engine::SceneObject>(ClassName() + "_Root");
        mResRoot->GetTransform()->SetParent(GetTransform());
    }
    return mResRoot;
}

void CSComponentBase::CSOnDestroy() {
    CSOnDestroy(true);
}

void CSComponentBase::CSOnDestroy(bool isDestroyObject) {
    if (IsDestroyed()) return;
    if (mData) mData->RemoveAllEvent();
    if (isDestroyObject) engine::Destroy(Owner());
}

void CSComponentBase::DisconnectRoot(bool isDestroyRoot) {
    if (!mResRoot) return;
    if (isDestroyRoot) {
        engine::Destroy(mResRoot);
    } else {
        mResRoot->GetTransform()->SetParent(nullptr);
    }
    mResRoot = nullptr;
}

void CSComponentBase::DropReferences() {
    mData = nullptr;
    mResRoot = nullptr;
}

}  // namespace qv
