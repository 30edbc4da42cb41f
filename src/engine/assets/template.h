#pragma once

#include "base/callback.h"
#include "engine/world/scene_object.h"

namespace qv::engine {

/// Makes copies. A template is a tree of scene objects that has been loaded as an asset and rests backstage, where its
/// components are never created; any other tree can be copied just as well.
class QV_SCRIPT Template {
public:
    Template() = delete;

    /// A deep copy, named after the original with "(Clone)" added and with the same local placement: the last child of
    /// `parent`, or without one a root of the current scene.
    ///
    /// Stored fields are copied. A reference into the original tree leads to its counterpart, `OwnedData` is copied in
    /// turn, and other engine objects are shared. Then come `OnAfterLoad` and, once the copy is active, `OnCreated`.
    static Ref<SceneObject> Clone(const SceneObject& original, const Ref<Transform>& parent = nullptr);

    /// The same for whatever a bundle may give, which the caller then owns and may rename or destroy: a texture stands
    /// for its own copy, and any other asset is copied (a clip and a font share their samples and typeface); for a
    /// component, the copy of its scene object is made and its counterpart there returned.
    static Ref<EngineObject> CloneAsset(EngineObject& original);

    /// Set by the script host: the script class of a component, or null. Its copy starts with fresh script fields.
    QV_NATIVE static inline Callback<Ref<Type>(const Component&)> scriptClassOf;
};

}  // namespace qv::engine
