/*
 * Keeps the live list at the requested count by trading clones between it and a parked list.
 * Writing a different count runs a rebuild, which parks the surplus or fills the gap, from the
 * parked list first and then from the template. `Destroy` forgets the template and the parent, so
 * a later count is stored but builds nothing.
 */
#include "ui/lists/ui_clone_objects.h"

#include "ui/utility_obj.h"

namespace qv {

using engine::SceneObject;

namespace {

constexpr int kInitialCapacity = 128;

}  // namespace

UICloneObjects::UICloneObjects(const Ref<engine::Transform>& parent, std::string_view childPath,
                               const Ref<SceneObject>& controlTemplate)
    : transform(UtilityObj::Get(childPath, parent)), controlTemplate(controlTemplate) {
    sceneObject = transform ? transform->Owner() : nullptr;
    mCurControlList->Reserve(kInitialCapacity);
    inactiveGoList->Reserve(kInitialCapacity);
    UtilityObj::SetActive(controlTemplate, false);
}

void UICloneObjects::CurMaxCount(int count) {
    if (count == curMaxCount) return;
    curMaxCount = count;
    Rebuild();
}

void UICloneObjects::Rebuild() {
    if (!controlTemplate || !transform || !mCurControlList) return;
    oldMaxCount = mCurControlList->Count();
    // Switching a clone off or on runs its handlers, and a handler may ask for another count or forget the lists: both
    // are looked at again for every clone.
    const auto target = [this] { return std::max(curMaxCount, 0); };
    // Surplus clones leave at the target's index, so they are parked in their live order: with
    // five clones and a target of 2, those at 2, 3 and 4 go in turn, and if nothing was parked
    // before, growing again restores the same order.
    while (mCurControlList && mCurControlList->Count() > target()) {
        const Ref<SceneObject> clone = (*mCurControlList)[target()];
        mCurControlList->RemoveAt(target());
        Park(clone);
    }
    while (mCurControlList && controlTemplate && transform && mCurControlList->Count() < target()) {
        Ref<SceneObject> clone;
        if (inactiveGoList && inactiveGoList->Count() > 0) {
            clone = (*inactiveGoList)[0];
            inactiveGoList->RemoveAt(0);
        }
        if (!clone) clone = UtilityObj::Instantiate(controlTemplate);
        UtilityObj::SetParent(clone->GetTransform(), transform, true);
        // Listed before it is switched on, so a handler that runs on activation already finds the
        // clone in the count.
        mCurControlList->Add(clone);
        clone->SetActive(true);
    }
}

void UICloneObjects::Park(const Ref<SceneObject>& clone) {
    if (!inactiveGoList) return;
    inactiveGoList->Add(clone);
    UtilityObj::SetActive(clone, false);
}

void UICloneObjects::DestroyFirst() {
    if (!mCurControlList || mCurControlList->Count() == 0) return;
    const Ref<SceneObject> clone = (*mCurControlList)[0];
    mCurControlList->RemoveAt(0);
    Park(clone);
}

void UICloneObjects::DestroyAll() {
    while (mCurControlList && mCurControlList->Count() > 0) DestroyFirst();
}

void UICloneObjects::Destroy() {
    // Emptied first: a script that still holds a list sees no clone in it.
    if (mCurControlList) mCurControlList->Clear();
    if (inactiveGoList) inactiveGoList->Clear();
    mCurControlList = nullptr;
    inactiveGoList = nullptr;
    sceneObject = nullptr;
    controlTemplate = nullptr;
    transform = nullptr;
}

}  // namespace qv
