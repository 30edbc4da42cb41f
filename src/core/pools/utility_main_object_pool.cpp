/*
 * Serves class objects from the entity manager's pools, using the full name of a class as the name
 * of its pool, so that equal types share one pool.
 */
#include "core/pools/utility_main_object_pool.h"

#include <variant>

#include "core/pools/cs_object_pool_mgr.h"
#include "core/pools/type_table.h"

namespace qv {

const std::string& UtilityMainObjectPool::GetTypeName(const Type& type) {
    // The table's entries already carry the full name, so the value beside it is an empty type.
    static TypeTable<std::monostate> names;
    return names.FindOrAdd(type).fullName;
}

Ref<CSObjectPoolItem> UtilityMainObjectPool::GetAndAddPoolItem_Class(const std::string& poolName,
                                                                     const Ref<engine::SceneObject>& go,
                                                                     const Type& type) {
    const auto manager = CSObjectPoolMgr_Entity::Instance();
    return manager ? manager->GetAndAddPoolItem_Class(poolName, go, type) : nullptr;
}

Ref<Object> UtilityMainObjectPool::AddPool(const Type& type, Out<Ref<CSObjectPoolItem>> poolItem) {
    poolItem = GetAndAddPoolItem_Class(GetTypeName(type), nullptr, type);
    // `objParam` is filled by then, because the manager creates the object for an item without
    // one.
    return *poolItem ? (*poolItem)->objParam.GetObject() : nullptr;
}

}  // namespace qv
