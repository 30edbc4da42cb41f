#pragma once

#include <string>

#include "base/type.h"
#include "core/pools/cs_object_pool.h"

namespace qv {

/// Class objects from the entity pools, which are named after their classes. Hand one back by its item, with
/// `CSObjectPoolMgr_Entity::RemoveItem`.
class QV_SCRIPT UtilityMainObjectPool {
public:
    UtilityMainObjectPool() = delete;

    /// The full name, cached.
    static const std::string& GetTypeName(const Type& type);

    /// Null while there is no entity manager.
    static Ref<CSObjectPoolItem> GetAndAddPoolItem_Class(const std::string& poolName,
                                                         const Ref<engine::SceneObject>& go, const Type& type);

    /// A spare or new object, and its item. Both are null while there is no entity manager.
    QV_GENERIC static Ref<Object> AddPool(const Type& type, Out<Ref<CSObjectPoolItem>> poolItem);

    /// The same for an effect, which is given its item through `PoolItem`. The item holds the effect, so the effect
    /// keeps it weakly.
    template <class T>
    static Ref<T> AddPool() {
        Ref<CSObjectPoolItem> item;
        Ref<T> effect = Cast<T>(AddPool(TypeOf<T>(), item));
        if (effect) effect->PoolItem(item);
        return effect;
    }
};

}  // namespace qv
