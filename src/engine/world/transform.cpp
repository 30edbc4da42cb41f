/*
 * Keeps the tree of transforms and derives world placements from local ones. A changed local value
 * marks the whole subtree stale, and the next read recomputes the matrix, the ancestors' first.
 * World setters convert into the parent's space and go on through the local setters. Changes of
 * parent go through `Link` and `Unlink`, which keep a transform in one list, its parent's children
 * or its scene's roots.
 */
#include "engine/world/transform.h"

#include <algorithm>

#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"

namespace qv::engine {
namespace {

// A rotation as it looks through the mirrors that negative scales make. Its own inverse.
Quaternion Mirrored(const Quaternion& rotation, const Vector3& scale) {
    // A mirror reverses turns about the two other axes: scale (-1, 1, 1) keeps x and negates y and
    // z. Two mirrors negate the two mirrored axes, and three cancel out. A zero counts as
    // positive.
    const Vector3 sign(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, scale.z < 0 ? -1 : 1);
    return {rotation.w, rotation.x * sign.y * sign.z, rotation.y * sign.x * sign.z, rotation.z * sign.x * sign.y};
}

// The scale that is left of a matrix once its rotation is taken out.
Vector3 ScaleOf(const Matrix& matrix, const Quaternion& rotation) {
    // With the rotation undone, each column should lie along its own axis, so the diagonal is the
    // scale with its sign, which a column's length would lose. What lies off the diagonal is shear
    // and is dropped.
    const Quaternion undo = Inverse(rotation);
    return {(undo * Vector3(matrix[0])).x, (undo * Vector3(matrix[1])).y, (undo * Vector3(matrix[2])).z};
}

}  // namespace

void Transform::Position(const Vector3& position) {
    LocalPosition(mParent ? mParent->PointToLocal(position) : position);
}

Quaternion Transform::Rotation() const {
    // Works outwards: each ancestor's scale mirrors what has been gathered so far, and then its
    // rotation goes in front. The transform's own scale plays no part.
    Quaternion rotation = mRotation;
    for (const Transform* above = mParent.Get(); above; above = above->mParent.Get()) {
        rotation = above->mRotation * Mirrored(rotation, above->mScale);
    }
    return rotation;
}

void Transform::Rotation(const Quaternion& rotation) {
    LocalRotation(mParent ? mParent->RotationToLocal(rotation) : rotation);
}

Quaternion Transform::RotationToLocal(const Quaternion& rotation) const {
    // Undoes the steps of `Rotation` from the root down: first this level's rotation is taken off,
    // then the mirroring by its scale.
    return Mirrored(Inverse(mRotation) * (mParent ? mParent->RotationToLocal(rotation) : rotation), mScale);
}

Vector3 Transform::WorldScale() const {
    return ScaleOf(LocalToWorld(), Rotation());
}

Matrix Transform::WorldToLocal() const {
    // The inverse of a product is the product of the inverses in reverse order, so the parent's
    // goes on the right. Nothing is cached here; each call climbs to the root.
    const Matrix parentToLocal = ComposeInverse(mPosition, mRotation, mScale);
    return mParent ? parentToLocal * mParent->WorldToLocal() : parentToLocal;
}

Vector3 Transform::PointToLocal(const Vector3& point) const {
    // A level at a time, subtracting first: far from the origin that keeps digits which one matrix would lose.
    const Vector3 offset = (mParent ? mParent->PointToLocal(point) : point) - mPosition;
    // Without rotation or scale the difference is already the answer, and skipping the matrix
    // avoids needless rounding.
    if (mRotation == kNoRotation && mScale == Vector3(1)) return offset;
    return MultiplyVector(ComposeInverse(Vector3(0), mRotation, mScale), offset);
}

void Transform::MarkStale() {
    // A stale transform has only stale descendants, so the walk can stop here. Several changes in
    // a row cost one walk.
    if (std::exchange(mStale, true)) return;
    for (const Ref<Transform>& child : mChildren) child->MarkStale();
}

void Transform::Recompute() const {
    const Matrix localToParent = Compose(mPosition, mRotation, mScale);
    // Asking the parent refreshes stale ancestors first, so a fresh transform never has a stale
    // one above it. `MarkStale` relies on that.
    mLocalToWorld = mParent ? mParent->LocalToWorld() * localToParent : localToParent;
    mStale = false;
    ++mWorldVersion;
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlacement) {
    if (IsDestroyed()) RequireAlive();
    // An object on its way out stays where it is: its `OnDestroyed` may well hand it back to a pool.
    if (parent == mParent || Owner()->IsDying()) return;
    // Checked before anything is written, so an error leaves the transform where it was.
    if (!parent.IsEmpty()) parent->RequireCanAdopt(*this);

    if (keepWorldPlacement) {
        // Both are read before any field changes and while the old parent is still linked. The
        // fields below are written without `Change`, so the cached matrix keeps giving the old
        // placement until `Link` marks it stale.
        const Matrix toWorld = LocalToWorld();
        const Quaternion rotation = Rotation();
        mPosition = parent ? parent->PointToLocal(Position()) : Position();
        mRotation = Normalized(parent ? parent->RotationToLocal(rotation) : rotation);
        // Uses the rotation just written. Without rotations, a world scale of 3 under a parent of
        // scale 2 becomes 1.5.
        mScale = ScaleOf(parent ? parent->WorldToLocal() * toWorld : toWorld, mRotation);
    }
    // A new root stays in its owner's scene, which is looked up before `Link` cuts the old tie.
    Link(parent, parent ? nullptr : Owner()->GetScene());
    Owner()->RefreshActivity();
    Owner()->TellParentChanged();
}

void Transform::RequireCanAdopt(const Transform& child) const {
    RequireAlive();
    Owner()->RequireAlive();
    // `IsWithin` is true for the transform itself too, so this also stops it from becoming its own
    // parent.
    if (IsWithin(child)) throw ArgumentError(child.Name() + " cannot become its own descendant.", "parent");

    // Counts the child, the levels below it, and this transform with its ancestors. A child with
    // one level below it, put under a transform on the third level, makes 1 + 1 + 3 = 5.
    int levels = 1 + child.LevelsBelow();
    for (const Transform* above = this; above; above = above->mParent.Get()) ++levels;
    if (levels > kDeepestHierarchy) throw InvalidOperationError("The hierarchy would be too deep.");
}

int Transform::LevelsBelow() const {
    int levels = 0;
    for (const Ref<Transform>& child : mChildren) levels = std::max(levels, 1 + child->LevelsBelow());
    return levels;
}

Ref<Transform> Transform::Root() const {
    const Transform* root = this;
    while (root->mParent) root = root->mParent.Get();
    return const_cast<Transform*>(root);
}

bool Transform::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsWithin(ancestor));
}

Ref<Transform> Transform::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const Ref<Transform>& child : mChildren) {
        if (child->Name() != name) continue;
        // Siblings may share a name, so a dead end moves on to the next match: "a/b" is found even
        // if only the second "a" has a "b".
        if (Ref<Transform> found = child->Find(rest)) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    // The distance from the found place to the reverse end counts it and all before it, hence the
    // minus one: the last of 3 gives 3 - 1 = 2.
    const std::vector<Ref<Transform>>& siblings = Siblings();
    // From the back, where new objects are and where destruction begins.
    return static_cast<int>(siblings.rend() - std::find(siblings.rbegin(), siblings.rend(), this)) - 1;
}

void Transform::SiblingIndex(int index) {
    std::vector<Ref<Transform>>& siblings = Siblings();
    // Holds a reference while the list has none, so the transform cannot be freed between erasing
    // and inserting.
    const Ref<Transform> self = this;
    siblings.erase(siblings.begin() + SiblingIndex());
    // The size is taken after erasing. Moving A in [A, B, C] to 9 leaves [B, C], clamps to 2 and
    // gives [B, C, A].
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), self);
}

bool Transform::MayBeDestroyed() const {
    // Refused for as long as the owner still has a transform.
    return !Owner()->GetTransform();
}

std::vector<Ref<Transform>>& Transform::Siblings() const {
    return mParent.IsEmpty() ? mSceneOfRoot->mRoots : mParent->mChildren;
}

void Transform::Link(Ref<Transform> parent, Ref<Scene> scene) {
    // Must come first, since the old list is found through the two fields set next.
    Unlink();
    mParent = std::move(parent);
    mSceneOfRoot = std::move(scene);
    Siblings().emplace_back(this);
    MarkStale();
}

void Transform::Unlink() {
    // Not linked yet, as on the first `Link`, so there is no list to leave.
    if (mParent.IsEmpty() && mSceneOfRoot.IsEmpty()) return;
    Siblings().erase(Siblings().begin() + SiblingIndex());
    mParent = nullptr;
    mSceneOfRoot = nullptr;
}

}  // namespace qv::engine
