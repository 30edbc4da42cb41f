#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/dictionary.h"
#include "core/cs_game_mgr_base.h"
#include "core/pools/cs_object_pool.h"

namespace qv {

/// What the two managers of named pools have in common. A pool is made when its name is first used.
/// A resource pool is named after the path of its file, and destroying the pool releases that file. The resource
/// manager is above this folder, so it sets the hook when it is made; while it is empty nothing is released.
struct PoolResources {
    static inline Callback<void(const std::string&)> destroyResource;
};

template <class T>
class QV_SCRIPT NamedPoolManager : public CSGameMgrBase<T> {
public:
    QV_PROPERTY const Ref<Dictionary<std::string, Ref<CSObjectPoolBase>>>& PoolDic() const { return mPoolsByName; }
    /// Null if there is none.
    Ref<CSObjectPoolBase> GetPool(const std::string& poolName) const { return mPoolsByName->GetOrDefault(poolName); }
    bool ContainsKey(const std::string& poolName) const { return mPoolsByName->ContainsKey(poolName); }

    /// Gives the pool its size and flag, and returns its next item without booking it. Null if `poolNum` is 0, or if
    /// the pool is new and its type unknown.
    Ref<CSObjectPoolItem> GetPoolItem(const std::string& poolName, EPoolType poolType, int poolNum,
                                      bool isForever = false);

    /// `GetPoolItem`, with the item booked and `go` as its scene object, in place of any that it had.
    Ref<CSObjectPoolItem> GetAndAddPoolItem_H(const std::string& poolName, const Ref<engine::SceneObject>& go,
                                              EPoolType poolType, int poolNum, bool isForever = false);
    /// The same, and an item that has no class object gets a new one of `type`.
    Ref<CSObjectPoolItem> GetAndAddPoolItem(const std::string& poolName, const Ref<engine::SceneObject>& go,
                                            EPoolType poolType, int poolNum, bool isForever, const Type& type);

    /// The shared item of a resource. The pool is named after the resource's path.
    Ref<CSObjectPoolItem> GetAndAddPoolItem_Resource(const std::string& poolName, const Ref<engine::SceneObject>& go,
                                                     bool isForever = false) {
        return GetAndAddPoolItem_H(poolName, go, EPoolType::Resource, 1, isForever);
    }
    /// An item of a class pool, which keeps up to 1,000 for good, with a class object of `type`.
    Ref<CSObjectPoolItem> GetAndAddPoolItem_Class(const std::string& poolName, const Ref<engine::SceneObject>& go,
                                                  const Type& type) {
        return GetAndAddPoolItem(poolName, go, EPoolType::Normal, kClassPoolSize, true, type);
    }
    /// The same for a caller that makes the class object itself, when the item has none.
    Ref<CSObjectPoolItem> GetAndAddPoolItem_Class_H(const std::string& poolName, const Ref<engine::SceneObject>& go) {
        return GetAndAddPoolItem_H(poolName, go, EPoolType::Normal, kClassPoolSize, true);
    }

    /// Hands the item back to its pool, whichever manager that has. Null changes nothing.
    void RemovePoolItem(const Ref<CSObjectPoolItem>& item, bool isDestroyResImmi = false);
    /// False if there is no such pool.
    bool DestroyPool(const std::string& poolName);

protected:
    virtual void OnPoolCreated(CSObjectPoolBase& /*pool*/) {}
    void DropReferences() override;

private:
    static constexpr int kClassPoolSize = 1000;

    void OnFrame() override;

    Ref<CSObjectPoolBase> FindOrMakePool(const std::string& poolName, EPoolType poolType);

    Ref<Dictionary<std::string, Ref<CSObjectPoolBase>>> mPoolsByName =
        New<Dictionary<std::string, Ref<CSObjectPoolBase>>>();
    std::vector<Ref<CSObjectPoolBase>> mPools;  // Oldest first.
};

/// The pools of one scene: every scene switch destroys this manager. A pool goes with its last item.
class QV_SCRIPT CSObjectPoolMgr final : public NamedPoolManager<CSObjectPoolMgr> {
public:
    /// `GetAndAddPoolItem_Class_H` for scripts that pass a name for display too, which changes nothing.
    Ref<CSObjectPoolItem> GetAndAddPoolItem_Class_H(const std::string& /*poolNameShow*/, const std::string& poolName,
                                                    const Ref<engine::SceneObject>& go) {
        return GetAndAddPoolItem_Class_H(poolName, go);
    }
    using NamedPoolManager::GetAndAddPoolItem_Class_H;

private:
    void OnPoolCreated(CSObjectPoolBase& pool) override { pool.Init(this); }
};

/// The pools that outlive scene switches. An emptied pool stays.
class QV_SCRIPT CSObjectPoolMgr_Entity final : public NamedPoolManager<CSObjectPoolMgr_Entity> {
public:
    /// `RemovePoolItem`, if this manager exists.
    static void RemoveItem(const Ref<CSObjectPoolItem>& item);
};

}  // namespace qv
