/*
 * Loads the built-in scenes by name and checks that the login and main scenes bring their root
 * state objects, while the empty scene leaves no roots behind.
 */
#include <gmock/gmock.h>

#include "engine/assets/built_in_assets.h"
#include "engine/world/scenes.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

using ::testing::IsEmpty;

class SceneFiles : public test::WorldFixture {
protected:
    // Scenes are looked up through this hook, so it has to be set before a test calls Load.
    SceneFiles() { world.findScene = &BuiltInAssets::FindScene; }

    static std::vector<std::string> RootsOf(const Ref<Scene>& scene) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& root : scene->Roots()) names.push_back(root->Name());
        return names;
    }
};

TEST_F(SceneFiles, EachSceneHoldsTheObjectThatItsStateGoesOn) {
    ASSERT_TRUE(Scenes::Load("LoginScene"));
    EXPECT_TRUE(SceneObject::Find("/LoginState"));
    ASSERT_TRUE(Scenes::Load("MainScene"));
    EXPECT_TRUE(SceneObject::Find("/MainState"));
    ASSERT_TRUE(Scenes::Load("EmptyScene"));
    EXPECT_THAT(RootsOf(Scenes::Current()), IsEmpty());
    EXPECT_THAT(RootsOf(Scenes::Backstage()), IsEmpty());

    // A name is not a path: one that leads to a scene by way of directories is refused.
    EXPECT_FALSE(Scenes::Load("../scenes/MainScene"));
}

}  // namespace
}  // namespace qv::engine
