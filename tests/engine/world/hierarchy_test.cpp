/*
 * Builds small trees of transforms and checks how placement, order, activity and lookups follow
 * from them. World placement is compared with numbers worked out by hand and, after random
 * changes, with a fresh computation up the chain of parents. The later tests cover what the
 * hierarchy refuses and how objects and components are found by path, tag and base type.
 */
#include <random>

#include "engine/world/scenes.h"
#include "support/near.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// A base with one derived type, so that lookups by the base can be tested with components of the
// other.
struct Shape : Component {};
struct Circle final : Shape {};

class Hierarchy : public WorldFixture {
protected:
    static Ref<Transform> Make(std::string_view name, const Ref<Transform>& parent = nullptr) {
        return MakeObject(name, parent ? parent->Owner() : nullptr)->GetTransform();
    }

    // Joins the names without separators, so one-letter names show the order at a glance. A
    // component gives the name of its object.
    template <class Objects>
    static std::string NamesOf(const Objects& objects) {
        std::string names;
        for (const auto& object : objects) names += object->Name();
        return names;
    }
};

TEST_F(Hierarchy, PlacementComposesThroughParentsAndFollowsTheirChanges) {
    const auto top = Make("top");
    const auto leaf = Make("leaf", Make("middle", top));
    leaf->LocalPosition({1, 0, 0});
    const std::uint64_t before = leaf->WorldVersion();
    // Setting the scale it already has must not count as a change, or things that watch the
    // version would update for nothing.
    top->LocalScale({1, 1, 1});
    EXPECT_EQ(leaf->WorldVersion(), before);

    top->LocalPosition({10, 20, 0});
    top->LocalEulerAngles({0, 0, 90});
    top->LocalScale({2, 3, 1});
    EXPECT_NE(leaf->WorldVersion(), before);
    // The leaf's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by
    // (10, 20, 0).
    EXPECT_THAT(leaf->Position(), IsNear(10, 22, 0));
    EXPECT_THAT(leaf->EulerAngles(), IsNear(0, 0, 90));
    EXPECT_THAT(leaf->WorldScale(), IsNear(2, 3, 1));
    // In the parent's space the point is (1, 1, 0): scaled (2, 3, 0), turned (-3, 2, 0), moved (7,
    // 22, 0).
    EXPECT_THAT(leaf->PointToWorld({0, 1, 0}), IsNear(7, 22, 0));
    EXPECT_THAT(leaf->PointToLocal({7, 22, 0}), IsNear(0, 1, 0));
    EXPECT_THAT(MultiplyPoint(leaf->WorldToLocal(), {7, 22, 0}), IsNear(0, 1, 0));

    leaf->Position({10, 30, 0});
    leaf->EulerAngles({0, 0, 100});
    // The way back: (10, 30, 0) lies (0, 10, 0) from the top, turned back that is (10, 0, 0), and
    // divided by the scale of 2 it is 5. The angle is 100 - 90.
    EXPECT_THAT(leaf->LocalPosition(), IsNear(5, 0, 0));
    EXPECT_THAT(leaf->LocalEulerAngles(), IsNear(0, 0, 10));
}

TEST_F(Hierarchy, CachedMatricesAgreeWithFreshOnesAfterRandomChanges) {
    // The fixed seed gives the same changes in each run, so the round printed on a failure can be
    // reached again.
    std::mt19937 random(1);
    std::vector<Ref<Transform>> nodes;
    nodes.reserve(12);
    for (int i = 0; i < 12; ++i) nodes.push_back(Make("node"));
    const auto any = [&] { return nodes[random() % nodes.size()]; };

    for (int round = 0; round < 2000; ++round) {
        const auto node = any();
        const auto other = any();
        const auto number = static_cast<float>(random() % 90);
        switch (random() % 4) {
            case 0: node->LocalPosition({number, 1, 0}); break;
            case 1: node->LocalEulerAngles({0, 0, number}); break;
            // A node can't go under its own descendant, so in that case it becomes a root. With
            // false the local placement stays and the world placement changes.
            case 2: node->SetParent(other->IsWithin(*node) ? nullptr : other, false); break;
            default: node->LocalScale({number < 45 ? -1 : 1, 1, 1});
        }
        Vector3 expected(1, 2, 3);
        // Goes from the node up to its root, at each level scaling first, then turning, then
        // moving. The check also fills the caches along this chain, so a later change higher up
        // that failed to mark them stale would show.
        for (Ref<Transform> level = other; level; level = level->Parent()) {
            expected = level->LocalPosition() + level->LocalRotation() * (level->LocalScale() * expected);
        }
        ASSERT_THAT(other->PointToWorld({1, 2, 3}), IsNear(expected)) << round;
    }
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPlacementEvenThroughAMirror) {
    const auto parent = Make("parent");
    parent->LocalPosition({5, 5, 0});
    parent->LocalEulerAngles({0, 0, 70});
    parent->LocalScale({-2, 2, 2});
    const auto child = Make("child");
    child->LocalPosition({1, 2, 3});
    child->LocalEulerAngles({0, 0, 30});
    const Vector3 corner = child->PointToWorld({1, 1, 1});

    child->Parent(parent);
    EXPECT_THAT(child->PointToWorld({1, 1, 1}), IsNear(corner));
    // The parent mirrors x with -2, so the child needs 1 / -2 there to look the same in the world.
    EXPECT_THAT(child->LocalScale(), IsNear(-0.5f, 0.5f, 0.5f));
    EXPECT_THAT(child->EulerAngles(), IsNear(0, 0, 30));
    child->Parent(nullptr);
    EXPECT_THAT(child->PointToWorld({1, 1, 1}), IsNear(corner));

    // With false the local numbers are kept, so this time the child moves in the world.
    child->SetParent(parent, false);
    EXPECT_THAT(child->LocalPosition(), IsNear(1, 2, 3));
}

TEST_F(Hierarchy, AZeroScaleGivesNoInfinities) {
    const auto flat = Make("flat");
    flat->LocalScale({2, 2, 0});
    const auto child = Make("child");
    child->LocalPosition({4, 6, 8});
    child->Parent(flat);
    // x and y are divided by the parent's 2. On z a division by 0 would give infinity, so 0 is
    // used.
    EXPECT_THAT(child->LocalPosition(), IsNear(2, 3, 0));
    EXPECT_THAT(child->WorldScale(), IsNear(1, 1, 0));
}

TEST_F(Hierarchy, ChildrenKeepTheirOrderAndInheritActivity) {
    const auto parent = Make("p");
    const auto a = Make("a", parent);
    Make("b", parent);
    Make("c", parent)->SiblingIndex(-5);
    a->SiblingIndex(99);
    // Indices outside the range go to the nearer end: from "abc", c at -5 gives "cab", then a at
    // 99 gives "cba".
    EXPECT_EQ(NamesOf(parent->Children()), "cba");
    EXPECT_THROW(parent->GetChild(3), IndexOutOfRangeError);

    parent->Owner()->SetActive(false);
    EXPECT_TRUE(a->Owner()->ActiveSelf());
    EXPECT_FALSE(a->Owner()->ActiveInHierarchy());
    a->Parent(nullptr);
    EXPECT_TRUE(a->Owner()->ActiveInHierarchy());
    // A child that becomes a root goes behind the existing roots.
    EXPECT_EQ(NamesOf(Scenes::Current()->Roots()), "pa");
}

TEST_F(Hierarchy, MisuseIsRefusedAndChangesNothing) {
    const auto top = Make("top");
    Ref<Transform> bottom = top;
    // Counting starts at 1 because the top is a level too; the chain is then exactly as deep as
    // allowed.
    for (int level = 1; level < Transform::kDeepestHierarchy; ++level) bottom = Make("link", bottom);
    const auto gone = Make("gone");
    DestroyImmediately(gone->Owner());

    EXPECT_THROW(top->Parent(bottom), ArgumentError);
    EXPECT_THROW(Make("too deep", bottom), InvalidOperationError);
    // The new parent has room for a child, but the chain below it would become one level too deep.
    // The check has to count the moved tree's own depth.
    EXPECT_THROW(top->Parent(Make("too high")), InvalidOperationError);
    EXPECT_THROW(top->Parent(gone), ObjectDisposedError);
    EXPECT_THROW(gone->Parent(top), ObjectDisposedError);
    EXPECT_THROW(top->Owner()->Layer(32), ArgumentOutOfRangeError);
    EXPECT_THROW(top->Owner()->AttachComponent(TypeOf<Transform>()), InvalidOperationError);
    EXPECT_THROW(top->Owner()->AttachComponent(TypeOf<SceneObject>()), ArgumentError);
    // A transform can't be destroyed on its own. This one is reported in the log rather than
    // thrown, and the chain stays whole.
    DestroyImmediately(top);
    EXPECT_THAT(log.Messages(LogType::Error), ElementsAre(HasSubstr("only with its scene object")));
    EXPECT_EQ(bottom->Root(), top);
}

TEST_F(Hierarchy, ObjectsAreFoundByNamePathAndTag) {
    const auto root = Make("UI Root");
    // Two siblings share the name, and the button is under the second. The search must not give up
    // at the first panel.
    Make("panel", root);
    const auto panel = Make("panel", root);
    const auto button = Make("button", panel)->Owner();
    button->Tag("Clickable");
    root->Owner()->KeepAcrossScenes();

    for (const char* path : {"button", "panel/button", "/UI Root/panel/button"}) {
        EXPECT_EQ(SceneObject::Find(path), button) << path;
    }
    // A leading slash starts at the roots, where no button is, and each further step has to be a
    // direct child.
    for (const char* path : {"", "/", "/button", "UI Root/button", "panels"})
        EXPECT_FALSE(SceneObject::Find(path)) << path;
    EXPECT_EQ(SceneObject::FindWithTag("Clickable"), button);

    panel->Owner()->SetActive(false);
    // Searches across the scenes pass over inactive objects, while a search from a transform still
    // finds them.
    EXPECT_FALSE(SceneObject::Find("panel/button"));
    EXPECT_FALSE(SceneObject::FindWithTag("Clickable"));
    EXPECT_EQ(root->Find("panel/button"), button->GetTransform());
    EXPECT_EQ(root->Find(""), root);
}

TEST_F(Hierarchy, ComponentsAreFoundByBaseTypeInHierarchyOrder) {
    const auto a = MakeObject("a");
    const auto b = MakeObject("b", a);
    const auto d = MakeObject("d", a);
    const auto c = MakeObject("c", b);
    const auto leaf = MakeObject("leaf", c);
    // Attached in the opposite order, and d was made before c. So "abcd" can come only from
    // walking the tree, each child's subtree before its next sibling.
    for (const auto& object : {d, c, b, a}) object->AttachComponent(TypeOf<Circle>());
    EXPECT_EQ(NamesOf(a->FindComponentsInChildren<Shape>()), "abcd");

    b->SetActive(false);
    // Switching b off hides c below it as well.
    EXPECT_EQ(NamesOf(a->FindComponentsInChildren<Shape>()), "ad");
    EXPECT_EQ(NamesOf(a->FindComponentsInChildren<Shape>(true)), "abcd");
    EXPECT_EQ(NamesOf(SceneObject::FindComponentsInScenes<Shape>()), "ad");
    // Upwards from the leaf, c and b are inactive, so the nearest active match is a; with true it
    // is c.
    EXPECT_EQ(leaf->FindComponentInParents<Shape>()->Name(), "a");
    EXPECT_EQ(leaf->FindComponentInParents<Shape>(true)->Name(), "c");

    DestroyImmediately(a->FindComponent<Shape>());
    EXPECT_FALSE(a->FindComponent<Shape>());
    // With the component of a gone and b's branch inactive, d is the first match left.
    EXPECT_EQ(a->FindComponentInChildren<Shape>()->Name(), "d");
    EXPECT_EQ(SceneObject::FindComponentInScenes<Circle>()->Name(), "d");
}

}  // namespace
}  // namespace qv::test
