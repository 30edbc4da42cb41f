#pragma once

#include "base/value.h"

namespace qv::engine {
class SceneObject;
}

namespace qv {

class QV_SCRIPT UtilityObject {
public:
    UtilityObject() = delete;

    /// 0 for null.
    static int GetObjectHashCode(const Value& obj) { return obj.IsNull() ? 0 : obj.GetHashCode(); }

    /// A copy of `clone` under `parent`, in its layer and with no offset, turn or scale. Null if either is null.
    static Ref<engine::SceneObject> CloneObject(const Ref<engine::SceneObject>& parent,
                                                const Ref<engine::SceneObject>& clone);
};

}  // namespace qv
