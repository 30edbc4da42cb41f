/*
 * Checks that destroying an object gives back the files tied to it, each by the rule of its kind.
 * Both files are queued once more after loading and then tied to one holder.
 */
#include "resources/dispose_component.h"

#include "support/game_fixture.h"

namespace qv::test {
namespace {

class DisposeComponentTest : public GameFixture {};

TEST_F(DisposeComponentTest, DestroyingTheObjectReleasesTheFileByItsKindsRule) {
    PutBundle("Scene/town", {{"town.txt", ""}});
    PutBundle("Model/Effect/fire", {{"fire.txt", ""}});
    const auto map = Load("town", ResourceType::Map);
    const auto effect = Load("fire", ResourceType::Effect);
    resources->AddQueue("town", ResourceType::Map);
    resources->AddQueue("fire", ResourceType::Effect);
    const auto holder = MakeObject("holder");
    DisposeComponent::AddDisposeComponent(map, *holder);
    DisposeComponent::AddDisposeComponent(effect, *holder);

    engine::Destroy(holder);
    RunFrames();
    // The map gives back a part of its count and stays loaded. The effect, queued just as often,
    // drops to 0 and is forgotten.
    EXPECT_EQ(map->Count, 1);
    EXPECT_EQ(resources->GetLoadedRes(map->Path), map);
    EXPECT_EQ(effect->Count, 0);
    EXPECT_FALSE(resources->GetLoadedRes(effect->Path));
}

}  // namespace
}  // namespace qv::test
