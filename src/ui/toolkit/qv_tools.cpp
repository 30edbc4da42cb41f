/*
 * Resolves a child path from a transform and then asks the object found there for a type:
 * GetObject only looks, while GetEnsure attaches a component when the look-up comes back empty.
 */
#include "ui/toolkit/qv_tools.h"

#include "engine/world/scene_object.h"

namespace qv {

using namespace engine;

namespace {

Ref<Transform> Descendant(const Ref<Transform>& parent, std::string_view path) {
    return parent ? parent->Find(path) : nullptr;
}

}  // namespace

Ref<Object> QVTools::GetObject(const Type& type, const Ref<Transform>& parent, std::string_view path) {
    const Ref<Transform> found = Descendant(parent, path);
    if (!found) return nullptr;
    Ref<Object> result;
    // The transform and the object itself are answered directly; other types go through the
    // component look-up.
    if (&type == &TypeOf<Transform>()) {
        result = found;
    } else if (&type == &TypeOf<SceneObject>()) {
        result = found->Owner();
    } else {
        result = found->Owner()->FindComponent(type);
    }
    // The final check keeps a result of another type from reaching the caller.
    return result && type.IsInstance(*result) ? result : nullptr;
}

Ref<Component> QVTools::GetEnsure(const Type& type, const Ref<Transform>& parent, std::string_view path) {
    const Ref<Transform> found = Descendant(parent, path);
    if (!found) return nullptr;
    const Ref<Component> existing = found->Owner()->FindComponent(type);
    return existing ? existing : found->Owner()->AttachComponent(type);
}

}  // namespace qv
