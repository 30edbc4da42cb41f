/*
 * Finds or makes pools by name, hands out their items and routes returned ones back. Each manager
 * keeps its pools twice, in a dictionary for lookup and in a vector for the frame tick, and both
 * must change together. A request settles the pool first, then its size and flag, then the next
 * item, which stays unbooked until `AddPoolItem`. A return goes through the item's own link to its
 * pool, not through the dictionary.
 */
#include "core/pools/cs_object_pool_mgr.h"

namespace qv {
namespace {

Ref<CSObjectPoolBase> MakePool(EPoolType poolType) {
    switch (poolType) {
        case EPoolType::Normal: return New<CSObjectPoolNormal>();
        case EPoolType::Resource: return New<CSObjectPoolAtlas>();
    }
    return nullptr;
}

}  // namespace

template <class T>
Ref<CSObjectPoolItem> NamedPoolManager<T>::GetPoolItem(const std::string& poolName, EPoolType poolType, int poolNum,
                                                       bool isForever) {
    // A size of 0 ends here, before the lookup, so it makes no pool and leaves the settings of an
    // existing one alone.
    const Ref<CSObjectPoolBase> pool = poolNum == 0 ? nullptr : FindOrMakePool(poolName, poolType);
    if (!pool) return nullptr;
    pool->poolName = poolName;
    pool->poolNum = poolNum;
    pool->isForever(isForever);
    return pool->GetGOFromPool();
}

template <class T>
Ref<CSObjectPoolItem> NamedPoolManager<T>::GetAndAddPoolItem_H(const std::string& poolName,
                                                               const Ref<engine::SceneObject>& go, EPoolType poolType,
                                                               int poolNum, bool isForever) {
    Ref<CSObjectPoolItem> item = GetPoolItem(poolName, poolType, poolNum, isForever);
    if (!item) return nullptr;
    item->go = go;
    item->owner()->AddPoolItem(*item);
    return item;
}

template <class T>
Ref<CSObjectPoolItem> NamedPoolManager<T>::GetAndAddPoolItem(const std::string& poolName,
                                                             const Ref<engine::SceneObject>& go, EPoolType poolType,
                                                             int poolNum, bool isForever, const Type& type) {
    // Booked first, so that a constructor which takes from the same pool gets another item.
    Ref<CSObjectPoolItem> item = GetAndAddPoolItem_H(poolName, go, poolType, poolNum, isForever);
    try {
        if (item && item->objParam.IsNull()) item->objParam = type.Create();
    } catch (...) {
        // Undoes the booking; otherwise the item would stay in use with no caller holding it.
        RemovePoolItem(item);
        throw;
    }
    return item;
}

template <class T>
void NamedPoolManager<T>::RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi) {
    if (const auto pool = item ? item->owner() : nullptr) pool->RemovePoolItem(item, isDestroyResImmi);
}

template <class T>
bool NamedPoolManager<T>::DestroyPool(const std::string& poolName) {
    // This reference keeps the pool alive after both containers have dropped it, until
    // `CSOnDestroy` has run.
    const Ref<CSObjectPoolBase> pool = GetPool(poolName);
    if (!pool) return false;
    if (PoolResources::destroyResource) PoolResources::destroyResource(poolName);
    mPoolsByName->Remove(poolName);
    std::erase(mPools, pool);
    pool->CSOnDestroy();
    return true;
}

template <class T>
void NamedPoolManager<T>::DropReferences() {
    mPoolsByName->Clear();
    // The vector is emptied before the first `CSOnDestroy`, so anything that this calls finds no
    // pools here.
    for (const auto& pool : std::exchange(mPools, {})) pool->CSOnDestroy();
}

template <class T>
void NamedPoolManager<T>::OnFrame() {
    // By position: a pool may remove itself, which only makes the next one miss this frame.
    for (std::size_t i = 0; i < mPools.size(); ++i) mPools[i]->CSUpdate();
}

template <class T>
Ref<CSObjectPoolBase> NamedPoolManager<T>::FindOrMakePool(const std::string& poolName, EPoolType poolType) {
    // The type counts only when the pool is made: an existing pool is returned whatever `poolType`
    // says.
    if (auto pool = GetPool(poolName)) return pool;
    Ref<CSObjectPoolBase> pool = MakePool(poolType);
    if (!pool) return nullptr;
    mPoolsByName->Set(poolName, pool);
    mPools.push_back(pool);
    OnPoolCreated(*pool);
    return pool;
}

// The member templates are defined in this file, so each manager class needs its instantiation
// here to link.
template class NamedPoolManager<CSObjectPoolMgr>;
template class NamedPoolManager<CSObjectPoolMgr_Entity>;

void CSObjectPoolMgr_Entity::RemoveItem(const Ref<CSObjectPoolItem>& item) {
    if (const auto manager = Instance()) manager->RemovePoolItem(item);
}

}  // namespace qv
