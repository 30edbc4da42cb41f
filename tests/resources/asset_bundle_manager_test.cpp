/*
 * Writes small bundles to disk, loads them through the static bundle manager, by name or as a
 * background routine, and reads the reference counts back. One interface bundle depends on one
 * icon bundle, so a single load shows up in two counts. The manager's tables and manifest are
 * static and outlive a test: the fixture fills them before each test and empties them after it.
 * Errors are read from the fixture's log, and background loads need frames to be run before their
 * result can be checked.
 */
#include "resources/asset_bundle_manager.h"

#include <gmock/gmock.h>

#include "engine/world/application.h"
#include "engine/world/component.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "resources/asset_bundle_load.h"
#include "resources/asset_bundle_load_operation.h"
#include "support/bundle_writer.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using AssetBundles::AssetBundleLoad;
using AssetBundles::AssetBundleManager;
using testing::ElementsAre;

class InterfaceBundles : public WorldFixture {
protected:
    // The manifest names the icon bundle as a dependency of ui/uibag, which is why loading the one
    // also opens the other. The files have to be on disk before InitializeMaifest reads the
    // manifest. The member folder is declared further down but is already set when this body runs.
    InterfaceBundles() {
        WriteManifestBundle(folder + "Android", R"({"ui/uibag": ["chart/icon"], "chart/icon": []})");
        WriteBundle(folder + "ui/uibag", {{"UIBag.template", R"({"children": [{"name": "grid"}]})"}});
        WriteBundle(folder + "chart/icon", {{"icon.txt", "i"}});
        AssetBundleManager::InitializeMaifest();
    }

    // Closes whatever a test left open, so that counts do not carry over into the next test, and
    // does so while the world of the base fixture still exists.
    void TearDown() override {
        AssetBundleManager::UnloadAllAssetBundle();
        WorldFixture::TearDown();
    }

    /// How many loads hold the bundle open; 0 when it is closed.
    static int References(const std::string& name) {
        const auto open = AssetBundleManager::GetLoadedAssetBundle(name);
        return open ? open->m_ReferencedCount : 0;
    }

    // Each call uses a component of its own to carry the routine. The caller runs frames before
    // looking at the counts.
    void LoadInBackground(const std::string& name) {
        MakeComponent<engine::Component>()->StartRoutine(AssetBundleManager::LoadUIAssetToAsync(name));
    }

    // The manifest bundle has the same name as this folder and lies inside it.
    const std::string folder = engine::Application::PersistentFolder() + "/Android/";
};

TEST_F(InterfaceBundles, ATemplateComesFromTheBundleOfItsLowerCasedNameAndAnInstanceNameUnloadsIt) {
    const auto bag = AssetBundleLoad::LoadUIAsset("UIBag");
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->Name(), "UIBag");
    EXPECT_EQ(References("ui/uibag"), 1);
    EXPECT_EQ(References("chart/icon"), 1);
    // Kept by the test itself, so that closing the bundle can be seen after the manager has
    // dropped its entry.
    const Ref<engine::Bundle> bundle = AssetBundleManager::GetLoadedAssetBundle("ui/uibag")->m_AssetBundle;

    // The name of an instance leads back to its bundle: "UIBag(Clone)" loses its suffix, is
    // lower-cased and becomes "ui/uibag".
    AssetBundleManager::UnloadAssetBundle("UIBag(Clone)");
    EXPECT_EQ(References("ui/uibag"), 0);
    EXPECT_EQ(References("chart/icon"), 0);
    // Both references are still held here. They test false because the unload destroyed the
    // objects behind them.
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(bag);
}

// Two loads bring both counts to 2. The first unload takes one from each; the second takes
// ui/uibag from 1 to 0 but leaves chart/icon at 1.
TEST_F(InterfaceBundles, OnlyTheFirstUnloadGivesBackTheDependencies) {
    AssetBundleManager::LoadUIAsset("ui/uibag");
    AssetBundleManager::LoadUIAsset("ui/uibag");
    EXPECT_EQ(References("chart/icon"), 2);
    AssetBundleManager::UnloadAssetBundle("uibag");
    AssetBundleManager::UnloadAssetBundle("UIBag");
    EXPECT_EQ(References("ui/uibag"), 0);
    EXPECT_EQ(References("chart/icon"), 1);

    // Closes bundles whatever their count and drops the manifest too, so a later load gives null
    // until the manifest is read again.
    AssetBundleManager::UnloadAllAssetBundle();
    EXPECT_EQ(References("chart/icon"), 0);
    EXPECT_FALSE(AssetBundleManager::AssetBundleManifestObject());
    EXPECT_FALSE(AssetBundleManager::LoadUIAsset("ui/uibag"));
}

TEST_F(InterfaceBundles, LoadsInTheBackgroundOpenEachBundleOnceAndRecordNothing) {
    LoadInBackground("ui/uibag");
    LoadInBackground("ui/uibag");
    RunFrames(10);
    EXPECT_EQ(References("ui/uibag"), 2);
    EXPECT_EQ(References("chart/icon"), 2);
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("chart/icon")->m_AssetBundle);

    // Brings ui/uibag from 2 to 3, hence the three unloads that follow.
    AssetBundleManager::LoadUIAsset("ui/uibag");
    for (const int left : {2, 1, 0}) {
        AssetBundleManager::UnloadAssetBundle("uibag");
        EXPECT_EQ(References("ui/uibag"), left);
    }
    // Still the 2 from the background loads: those did not record their dependencies, so no unload
    // gives them back.
    EXPECT_EQ(References("chart/icon"), 2);
}

TEST_F(InterfaceBundles, WhatIsMissingGivesNullAndAnErrorInTheLog) {
    EXPECT_FALSE(AssetBundleLoad::LoadUIAsset("Nothing"));
    EXPECT_FALSE(AssetBundleLoad::PrestrainLoad("font/none", "simhei"));
    // The bundle opens but has no such asset. This gives null without a message, and the reference
    // taken on the bundle stays.
    EXPECT_FALSE(AssetBundleLoad::PrestrainLoad("chart/icon", "other"));
    EXPECT_EQ(AssetBundleLoad::PrestrainLoad("chart/icon", "icon")->Name(), "icon");
    WriteBundle(engine::Application::PersistentFolder() + "/outside", {{"icon.txt", ""}});
    EXPECT_FALSE(AssetBundleLoad::PrestrainLoad("../outside", "icon"));
    AssetBundleManager::UnloadAssetBundle("");
    // One reference from the lookup that found no asset and one from the lookup that did.
    EXPECT_EQ(References("chart/icon"), 2);

    // Starts out as a real object, so that the check for null below proves that the callback was
    // handed null.
    Ref<engine::EngineObject> loaded = New<engine::SceneObject>("placeholder");
    int completions = 0;
    MakeComponent<engine::Component>()->StartRoutine(
        AssetBundleLoad::PrestrainLoadAsync("font/none", "simhei", [&](const Ref<engine::EngineObject>& asset) {
            loaded = asset;
            ++completions;
        }));
    RunFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(loaded);
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ElementsAre("assetBudle == null", "font/none == null", "../outside == null", "assetBundleName == null",
                            "font/none == null"));
}

using AssetOperations = WorldFixture;

// The operation wraps an object that is already there, so Update has nothing to wait for and
// returns false. GetAsset gives null when the object is of another type or is null itself.
TEST_F(AssetOperations, ASimulatedLoadIsDoneAtOnceWithItsObjectAsTheTypeAskedFor) {
    const auto object = New<engine::SceneObject>("icon");
    const auto operation = New<AssetBundles::AssetBundleLoadAssetOperationSimulation>(object);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Update());
    EXPECT_EQ(operation->GetAsset(TypeOf<engine::SceneObject>()), object);
    EXPECT_FALSE(operation->GetAsset(TypeOf<engine::Component>()));
    EXPECT_FALSE(
        New<AssetBundles::AssetBundleLoadAssetOperationSimulation>(nullptr)->GetAsset(TypeOf<engine::SceneObject>()));
}

// The icon bundle is still on disk from the constructor, so it is the lack of a manifest alone
// that stops both the direct and the background load.
TEST_F(InterfaceBundles, WithoutAManifestNothingLoads) {
    AssetBundleManager::UnloadAllAssetBundle();
    WriteBundle(folder + "Android", {{"other.txt", ""}});
    AssetBundleManager::InitializeMaifest();
    EXPECT_FALSE(AssetBundleManager::LoadUIAsset("chart/icon"));
    LoadInBackground("chart/icon");
    RunFrames(5);
    EXPECT_EQ(References("chart/icon"), 0);
}

}  // namespace
}  // namespace qv::test
