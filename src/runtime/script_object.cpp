/*
 * Compares and hashes held script objects by the identity of their targets, not by the script's
 * own Equals or GetHashCode.
 */
#include "runtime/script_object.h"

#include <mono/metadata/object.h>

namespace qv::runtime {

bool ScriptObject::Equals(const Object& other) const {
    const auto* same = dynamic_cast<const ScriptObject*>(&other);
    // Two different holders whose targets are both null are not equal.
    return same && (same == this || (Target() && Target() == same->Target()));
}

int ScriptObject::GetHashCode() const {
    MonoObject* target = Target();
    return target ? static_cast<int>(mono_object_hash(target)) : 0;
}

}  // namespace qv::runtime
