/*
 * Keeps template objects by id and hands out instances of them, reusing returned ones before it
 * copies the template. Get draws from the pool of an id and Put fills it again, while both refuse
 * an id without a registered template. Templates and returned instances hang under this
 * component's own object. Moving or switching off an object can run handlers that call back in
 * here, so the registration is looked up again after such steps.
 */
#include "ui/lists/cs_go_template_manager.h"

#include <vector>

#include "engine/world/scene_object.h"
#include "ui/utility_obj.h"

namespace qv {

using engine::SceneObject;

namespace {

/// Far enough off the screen that nothing kept there shows.
constexpr engine::Vector3 kStorePosition{10000, 0, 0};

}  // namespace

Ref<CSGOTemplateManager> CSGOTemplateManager::Instance() {
    if (!mInstance) CreateInstance();
    return mInstance;
}

// A manager already present in the scenes is preferred to a new one.
void CSGOTemplateManager::CreateInstance() {
    if (!mInstance) mInstance = SceneObject::FindComponentInScenes<CSGOTemplateManager>();
    if (!mInstance) {
        const auto object = New<SceneObject>("CSGOTemplateManager");
        mInstance = object->AttachComponent<CSGOTemplateManager>();
        if (const auto root = SceneObject::Find("UI Root")) object->GetTransform()->SetParent(root->GetTransform());
        object->GetTransform()->Position(kStorePosition);
    }
    // Set for a found manager as well as a new one; Register and Keep hang objects under it.
    mInstance->mCahcheTrans = mInstance->GetTransform();
}

void CSGOTemplateManager::Register(int id, const Ref<SceneObject>& prefab) {
    // The first registration of an id holds; a second is ignored, and its object is left
    // untouched.
    if (!prefab || templateDic->ContainsKey(id)) return;
    templateDic->Add(id, prefab);
    // The object itself becomes the template: it is switched off and moved under the store.
    prefab->SetActive(false);
    prefab->GetTransform()->SetParent(mCahcheTrans);
}

bool CSGOTemplateManager::Registered(int id) const {
    return templateDic->ContainsKey(id);
}

// Destroys the spare instances but hands the template to the caller, still switched off and under
// the store. The result is null for an unknown id.
Ref<SceneObject> CSGOTemplateManager::UnRegister(int id) {
    Ref<SceneObject> prefab = templateDic->GetOrDefault(id);
    templateDic->Remove(id);
    if (const Ref<ObjectList> pool = poolDic->GetOrDefault(id)) {
        for (const Ref<SceneObject>& item : pool->Span()) engine::Destroy(item);
        pool->Clear();
        poolDic->Remove(id);
    }
    return prefab;
}

std::string CSGOTemplateManager::GetTemplateName(int id) const {
    const Ref<SceneObject> prefab = templateDic->GetOrDefault(id);
    // An unknown id yields the name of the object type instead of an empty string.
    return prefab ? prefab->Name() : std::string(TypeOf<SceneObject>().Name());
}

bool CSGOTemplateManager::Get(int id, Out<Ref<SceneObject>> result) {
    const Ref<SceneObject> prefab = templateDic->GetOrDefault(id);
    *result = nullptr;
    if (!prefab) return false;
    const Ref<ObjectList> pool = poolDic->GetOrDefault(id);
    // Taken from the end, so no other entry has to move.
    if (pool && pool->Count() > 0) {
        *result = pool->Span().back();
        pool->RemoveAt(pool->Count() - 1);
    } else {
        *result = Copy(prefab);
    }
    return true;
}

bool CSGOTemplateManager::Get(int id, int count, ObjectList& list) {
    const Ref<SceneObject> prefab = templateDic->GetOrDefault(id);
    if (!prefab) return false;
    count = std::max(count, 0);
    list.Reserve(list.Count() + count);
    const Ref<ObjectList> pool = poolDic->GetOrDefault(id);
    // Spares come first and copies fill the rest: with 3 in the pool and 5 wanted, 3 are reused
    // and 2 copied. With 10 in the pool and 4 wanted, entries 6 to 9 leave it.
    const int take = pool ? std::min(count, pool->Count()) : 0;
    if (take > 0) {
        const int first = pool->Count() - take;
        for (int i = first; i < pool->Count(); ++i) list.Add((*pool)[i]);
        pool->RemoveRange(first, take);
    }
    for (int i = take; i < count; ++i) list.Add(Copy(prefab));
    return true;
}

// The item keeps its active state here, whereas the list form switches each one off. For an
// unregistered id nothing happens, and the item stays with the caller.
void CSGOTemplateManager::Put(int id, const Ref<SceneObject>& item) {
    if (!item || !templateDic->GetOrDefault(id)) return;
    Keep(id, item, 0);
}

void CSGOTemplateManager::Put(int id, const ObjectList& list) {
    if (!templateDic->GetOrDefault(id)) return;
    if (const Ref<ObjectList> pool = PoolOf(id, list.Count()); pool->Capacity() < list.Count()) {
        pool->Reserve(list.Count() * 2);
    }
    // The objects that the list holds now: switching one off runs its handlers, and a handler may change the list, the
    // pool or the registration.
    const std::vector<Ref<SceneObject>> items(list.Span().begin(), list.Span().end());
    for (const Ref<SceneObject>& item : items) {
        if (!item || !templateDic->GetOrDefault(id)) continue;
        item->SetActive(false);
        Keep(id, item, 0);
    }
}

// Destroys the templates too, unlike UnRegister, which gives its template back.
void CSGOTemplateManager::Clear() {
    for (const auto& pair : *templateDic) engine::Destroy(pair.Value);
    templateDic->Clear();
    for (const auto& pair : *poolDic) {
        for (const Ref<SceneObject>& item : pair.Value->Span()) engine::Destroy(item);
        pair.Value->Clear();
    }
    poolDic->Clear();
}

Ref<SceneObject> CSGOTemplateManager::Copy(const Ref<SceneObject>& prefab) {
    return UtilityObj::Instantiate(prefab);
}

void CSGOTemplateManager::Keep(int id, const Ref<SceneObject>& item, int capacity) {
    if (mCahcheTrans) item->GetTransform()->SetParent(mCahcheTrans, true);
    // Moving the object runs its handlers too: the template and the pool are looked up after it.
    const Ref<SceneObject> prefab = templateDic->GetOrDefault(id);
    if (!prefab) return;
    // Whatever the item was called in use, it goes back under the template's name.
    item->Name(prefab->Name());
    PoolOf(id, capacity)->Add(item);
}

Ref<CSGOTemplateManager::ObjectList> CSGOTemplateManager::PoolOf(int id, int capacity) {
    // A reference into the dictionary, so the list made for a new id is stored by the assignment.
    Ref<ObjectList>& pool = poolDic->GetOrAdd(id);
    if (!pool) pool = New<ObjectList>(capacity);
    return pool;
}

void CSGOTemplateManager::OnDestroyed() {
    Clear();
}

void CSGOTemplateManager::DropReferences() {
    mCahcheTrans = nullptr;
    // Only the current instance clears the pointer; another manager that goes must not unset it.
    if (mInstance.Get() == this) mInstance = nullptr;
}

}  // namespace qv
