#pragma once

#include <string_view>

#include "base/type.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv {

/// Component look-ups by transform and child path, which any component type can use.
class QV_SCRIPT QVTools {
public:
    QVTools() = delete;

    /// What the descendant at `path` has of the type: the transform itself, its object, or a component on it. Null
    /// without a parent, a descendant or such a component. The empty path names `parent` itself.
    QV_GENERIC static Ref<Object> GetObject(const Type& type, const Ref<engine::Transform>& parent,
                                            std::string_view path = "");
    /// The component of the type on the descendant at `path`, which is added when it has none. Null without a parent
    /// or a descendant, and then nothing is added.
    QV_GENERIC static Ref<engine::Component> GetEnsure(const Type& type, const Ref<engine::Transform>& parent,
                                                       std::string_view path = "");

    template <class T>
    static Ref<T> GetObject(const Ref<engine::Transform>& parent, std::string_view path = "") {
        return As<T>(GetObject(TypeOf<T>(), parent, path));
    }
    template <class T>
    static Ref<T> GetEnsure(const Ref<engine::Transform>& parent, std::string_view path = "") {
        return As<T>(GetEnsure(TypeOf<T>(), parent, path));
    }
};

}  // namespace qv
