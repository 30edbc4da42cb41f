/*
 * Raises the errors that stop a `MultiDictionary` walk.
 */
#include "containers/multi_dictionary.h"

namespace qv::detail {

void ThrowMultiDictionaryModified() {
    throw InvalidOperationError("MultiDictionary was modified; enumeration operation may not execute. ");
}

// Reached from a default-constructed enumerator, not a disposed one: `Dispose` keeps the owner.
void ThrowEnumeratorNeverMade(const std::type_info& type) {
    throw ObjectDisposedError(FullNameOf(type));
}

}  // namespace qv::detail
