/*
 * Pins the sets that the resource kind numbers fall into, the folder each kind leads to, and the
 * base folders of the data and the package. The numbers are compared as literals, so renumbering a
 * kind shows up here.
 */
#include "resources/resource_type.h"

#include <gmock/gmock.h>

#include "engine/world/application.h"
#include "resources/build_path.h"
#include "resources/update/versions.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// Returns the numbers that pass the test, in rising order. The range includes -1 and 28, which
// have no model folder, to cover values beyond the ends. It takes a plain function pointer, so a
// lambda passed here must not capture.
std::vector<int> KindsWhere(bool (*test)(int)) {
    std::vector<int> kinds;
    for (int type = -1; type <= 28; ++type) {
        if (test(type)) kinds.push_back(type);
    }
    return kinds;
}

TEST(ResourceTypeTest, TheNumbersThatScriptsUseFallIntoTheirSets) {
    EXPECT_THAT(KindsWhere(Versions::IsRaw), ElementsAre(9, 11, 23));
    EXPECT_THAT(KindsWhere(Versions::IsNotGetAllAssetNames), ElementsAre(1, 2, 3, 4, 5, 13, 25));
    EXPECT_THAT(KindsWhere([](int type) { return ResourceKind::Of(type).isUi; }),
                ElementsAre(12, 15, 16, 17, 18, 19, 20, 22, 23, 24, 26, 27));
    EXPECT_THAT(KindsWhere([](int type) { return Versions::GetModelTypePath(type).empty(); }),
                ElementsAre(-1, 0, 7, 21, 28));
}

TEST(ResourceTypeTest, OneNameAskedAsTwoKindsGivesTwoFiles) {
    // The file name alone is ambiguous; the kind picks the folder in front of it.
    EXPECT_EQ(Versions::GetRelateName("100", ResourceType::PlayerAtlas), "Model/Player/100");
    EXPECT_EQ(Versions::GetRelateName("100", ResourceType::UIPlayer), "Model/UIPlayer/100");
}

using BuildPathTest = WorldFixture;

TEST_F(BuildPathTest, TheBundleFoldersAreThePlatformFoldersOfTheDataAndThePackage) {
    const Ref<BuildPath> paths = BuildPath::_Instance();
    // Later calls must hand out the same object.
    EXPECT_EQ(BuildPath::_Instance(), paths);
    EXPECT_EQ(paths->ResourceFolder(), engine::Application::PersistentFolder() + "/Android/");
    EXPECT_EQ(paths->FileStreamFolder(), engine::Application::PackageFolder() + "/Android/");
    // Made once, from the folder of the first world that asks.
    EXPECT_THAT(paths->PCPath, testing::EndsWith("/../Captures/"));
    EXPECT_EQ(paths->MacPath, paths->PCPath);
    EXPECT_EQ(paths->IphonePath, paths->PCPath);
}

}  // namespace
}  // namespace qv::test
