#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/maths/matrix.h"
#include "engine/maths/quaternion.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {

class Scene;

/// A scene object's place, in the hierarchy and in space. Each has exactly one, which comes and goes with it.
///
/// Scales may be negative or zero; converting into a space that a zero has flattened gives 0 on that axis.
class QV_SCRIPT Transform final : public Component {
public:
    /// How many levels a hierarchy may have, so that walking one cannot exhaust the stack.
    static constexpr int kDeepestHierarchy = 512;

    QV_PROPERTY QV_STORED Vector3 LocalPosition() const { return mPosition; }
    QV_PROPERTY void LocalPosition(const Vector3& position) { Change(mPosition, position); }
    QV_PROPERTY QV_STORED Quaternion LocalRotation() const { return mRotation; }
    QV_PROPERTY void LocalRotation(const Quaternion& rotation) { Change(mRotation, Normalized(rotation)); }
    QV_PROPERTY QV_STORED Vector3 LocalScale() const { return mScale; }
    QV_PROPERTY void LocalScale(const Vector3& scale) { Change(mScale, scale); }
    QV_PROPERTY Vector3 LocalEulerAngles() const { return ToEuler(mRotation); }
    QV_PROPERTY void LocalEulerAngles(const Vector3& degrees) { LocalRotation(FromEuler(degrees)); }

    // The same in the world.
    QV_PROPERTY Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    QV_PROPERTY void Position(const Vector3& position);
    QV_PROPERTY Quaternion Rotation() const;
    QV_PROPERTY void Rotation(const Quaternion& rotation);
    QV_PROPERTY Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    QV_PROPERTY void EulerAngles(const Vector3& degrees) { Rotation(FromEuler(degrees)); }
    /// Approximate when an unevenly scaled ancestor shears it.
    QV_PROPERTY Vector3 WorldScale() const;

    /// Cached until this transform or an ancestor changes.
    QV_PROPERTY const Matrix& LocalToWorld() const {
        if (mStale) Recompute();
        return mLocalToWorld;
    }
    QV_PROPERTY Matrix WorldToLocal() const;
    /// Changes whenever `LocalToWorld` may have, and is never 0: compare it to tell whether derived data is still good.
    QV_NATIVE std::uint64_t WorldVersion() const {
        if (mStale) Recompute();
        return mWorldVersion;
    }

    Vector3 PointToWorld(const Vector3& point) const { return MultiplyPoint(LocalToWorld(), point); }
    Vector3 PointToLocal(const Vector3& point) const;
    /// Directions are turned, and neither scaled nor moved.
    Vector3 DirectionToWorld(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 DirectionToLocal(const Vector3& direction) const { return Inverse(Rotation()) * direction; }

    /// Null for a root. Setting it keeps the placement in the world.
    QV_PROPERTY const Ref<Transform>& Parent() const { return mParent; }
    QV_PROPERTY void Parent(const Ref<Transform>& parent) { SetParent(parent); }
    /// Makes it the parent's last child, or with null a root of the scene that it is in. Either its placement in the
    /// world or its local values stay. A parent that is destroyed, or is this or a descendant, raises an error.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPlacement = true);

    /// The topmost ancestor, or itself.
    QV_PROPERTY Ref<Transform> Root() const;
    /// True for the transform itself too.
    bool IsWithin(const Transform& ancestor) const;

    QV_PROPERTY int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Ref<Transform> GetChild(int index) const { return At(mChildren, index); }
    /// In order. Good until the hierarchy next changes, so copy it before calling anything that may change it.
    QV_PROPERTY std::span<const Ref<Transform>> Children() const { return mChildren; }
    /// The descendant at a path such as "root/repair", active or not; null if there is none. "" is this transform.
    Ref<Transform> Find(std::string_view path) const;

    /// Its position among its parent's children or its scene's roots. An index outside them means the nearer end.
    QV_PROPERTY int SiblingIndex() const;
    QV_PROPERTY void SiblingIndex(int index);

private:
    friend class SceneObject;

    Transform() = default;

    bool MayBeDestroyed() const override;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkStale();
    }
    void MarkStale();
    void Recompute() const;
    Quaternion RotationToLocal(const Quaternion& rotation) const;

    void RequireCanAdopt(const Transform& child) const;
    int LevelsBelow() const;
    std::vector<Ref<Transform>>& Siblings() const;
    void Link(Ref<Transform> parent, Ref<Scene> scene);
    void Unlink();

    Vector3 mPosition{0};
    Quaternion mRotation = kNoRotation;
    Vector3 mScale{1};
    mutable bool mStale = true;  // If it is, so are all its descendants.
    mutable std::uint64_t mWorldVersion = 0;
    mutable Matrix mLocalToWorld{1};

    // One of the two is set while it lives. Destruction unlinks, which is what breaks the cycles.
    Ref<Transform> mParent;
    Ref<Scene> mSceneOfRoot;
    std::vector<Ref<Transform>> mChildren;
};

}  // namespace qv::engine
