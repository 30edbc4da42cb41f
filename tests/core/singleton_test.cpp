/*
 * Checks when the singleton bases create, replace and drop their instance: two plain ones, a
 * component looked up in the scenes and a manager living under a parent object. Plain and
 * component instances are made by the first access, a manager only by CreateInstance.
 */
#include "core/singleton.h"

#include "core/component_singleton.h"
#include "core/cs_game_mgr_base.h"
#include "support/world_fixture.h"

namespace qv {

// Outside the unnamed namespace, which would show in the names of their scene objects.
struct Compass final : ComponentSingleton<Compass> {
    void Init() override { ++inits; }
    int inits = 0;
};

struct Weather final : CSGameMgrBase<Weather> {
    bool IsDonotDestroy() const override { return permanent; }
    bool permanent = false;
};

namespace {

struct Plain final : Singleton<Plain> {};

struct Disposable final : Quorvane::Model::Singleton<Disposable> {
    void OnDispose() override { ++disposals; }
    int disposals = 0;
};

using Singletons = test::WorldFixture;

// With no instance yet the setter does nothing, so the next access makes a new object rather than
// returning the one offered. Setting null drops the instance, and the access after that makes
// another.
TEST_F(Singletons, TheSetterReplacesOrDropsOnlyAnInstanceThatExists) {
    const auto other = New<Plain>();
    Plain::Instance(other);
    const auto first = Plain::Instance();
    EXPECT_NE(first, other);
    EXPECT_EQ(Plain::Instance(), first);

    Plain::Instance(other);
    EXPECT_EQ(Plain::Instance(), other);
    Plain::Instance(nullptr);
    EXPECT_NE(Plain::Instance(), other);
    Plain::Instance(nullptr);
}

// Disposing a stray object of the class must not drop the shared one. The test still holds the old
// instance, so its address cannot be reused and the final inequality proves that a new one was
// made.
TEST_F(Singletons, OnlyTheInstanceItselfIsDisposedAndOnlyOnce) {
    const auto instance = Disposable::Instance();
    New<Disposable>()->Dispose();
    EXPECT_EQ(Disposable::Instance(), instance);

    instance->Dispose();
    instance->Dispose();
    EXPECT_EQ(instance->disposals, 1);
    EXPECT_NE(Disposable::Instance(), instance);
}

TEST_F(Singletons, AComponentIsMadeAndInitialisedOnlyWhenTheScenesHaveNone) {
    const auto placed = MakeComponent<Compass>();
    const auto second = MakeComponent<Compass>();
    EXPECT_EQ(Compass::instance(), placed);
    engine::DestroyImmediately(placed);
    EXPECT_EQ(Compass::instance(), second);
    // Init runs only on a component that the singleton makes itself, so one found in a scene still
    // has 0.
    EXPECT_EQ(second->inits, 0);

    engine::DestroyImmediately(second);
    EXPECT_EQ(Compass::instance()->Name(), "Singleton of Compass");
    EXPECT_EQ(Compass::instance()->inits, 1);
}

TEST_F(Singletons, AManagerIsMadeAgainOnlyInAFrameAfterItsDestruction) {
    const auto root = MakeObject("Root")->GetTransform();
    Weather::CreateInstance(root);
    const auto first = Weather::Instance();
    EXPECT_EQ(root->Find("Weather"), Weather::CacheTrans());

    // While IsDonotDestroy gives true, Destroy has no effect, even after a frame.
    first->permanent = true;
    first->Destroy();
    RunFrames();
    ASSERT_TRUE(first);

    first->permanent = false;
    first->Destroy();
    EXPECT_FALSE(Weather::CacheTrans());
    // In the frame of the destruction this call makes nothing: the single child is still the old
    // object. After a frame the same call succeeds.
    Weather::CreateInstance(root);
    EXPECT_EQ(root->ChildCount(), 1);

    RunFrames();
    EXPECT_TRUE(Weather::Instance().IsEmpty());
    Weather::CreateInstance(root);
    EXPECT_TRUE(Weather::Instance());
}

}  // namespace
}  // namespace qv
