#pragma once

#include <type_traits>

#include "base/dictionary.h"
#include "base/list.h"

namespace qv {

/// Appends the value to the list of its key, which is made on first use.
template <class K, class V>
void AppendToGroup(Dictionary<K, Ref<List<V>>>& groups, const std::type_identity_t<K>& key,
                   std::type_identity_t<V> value) {
    Ref<List<V>>& group = groups.GetOrAdd(key);
    if (!group) group = New<List<V>>();
    group->Add(std::move(value));
}

}  // namespace qv
