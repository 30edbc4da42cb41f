/*
 * Checks when the resource manager lets go of loaded files: on a release, with a destroyed pool,
 * at a scene switch and around a sweep of unused assets. Most tests write and load a file through
 * one helper, which also takes the wanted number of references, then release it and look at its
 * count, its status and the table of loaded files. What a release does depends on the kind of the
 * file. Delayed work happens only while the test runs frames, so the order of steps and the exact
 * times matter. The last test covers interface panels, which come from the bundle manager instead.
 */
#include "resources/cs_resource_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/pools/cs_object_pool_mgr.h"
#include "engine/world/application.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "platform/cs_constant_main.h"
#include "resources/asset_bundle_manager.h"
#include "resources/update/versions.h"
#include "support/game_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ResourceManager : public GameFixture {
protected:
    /// A file of that kind, loaded and held `references` times.
    Ref<CSResource> Held(int type, const std::string& name, int references = 1) {
        // The kind decides the folder, and below also whether a plain file or a bundle with one
        // text asset is written.
        const std::string relative = Versions::GetRelateName(name, type);
        if (Versions::IsRaw(type)) {
            PutFile(relative, name);
        } else {
            PutBundle(relative, {{name + ".txt", name}});
        }
        // Load takes the first reference, so the loop starts at 1: for three references it queues
        // the file twice more.
        auto file = Load(name, type);
        for (int more = 1; more < references; ++more) resources->AddQueue(name, type);
        return file;
    }

    // Asks by path, so it tells whether the path is in the table, not whether this very object is.
    bool IsLoaded(const CSResource& file) const { return resources->GetLoadedRes(file.Path) != nullptr; }
};

// From three references, one release takes an effect to 0 but a map only to 2. The file leaves the
// loaded table once its count is 0.
TEST_F(ResourceManager, AReleaseTakesOneReferenceOrAllByTheFilesKind) {
    struct Case {
        int type;
        int left;
    };
    for (const Case& kind :
         {Case{ResourceType::Effect, 0}, Case{ResourceType::Map, 2}, Case{ResourceType::MiniMap, 2},
          Case{ResourceType::PlayerAtlas, 2}, Case{ResourceType::UIWing, 0}, Case{ResourceType::TableBytes, 0}}) {
        const auto file = Held(kind.type, fmt::format("k{}", kind.type), 3);
        EXPECT_EQ(file->Count, 3);
        EXPECT_TRUE(resources->DestroyResource(file->Path));
        EXPECT_EQ(file->Count, kind.left) << kind.type;
        EXPECT_EQ(IsLoaded(*file), kind.left > 0) << kind.type;
    }
    // Counts atlas files, not references: the one player atlas still has two references.
    EXPECT_EQ(resources->curPlayerAtlasNum, 1);
}

TEST_F(ResourceManager, DestroyingAPoolReleasesTheFileOfItsName) {
    const auto file = Held(ResourceType::Effect, "pooled", 2);
    const Ref<CSObjectPoolMgr> pools = CSObjectPoolMgr::Instance();
    ASSERT_TRUE(pools);
    // The pool is named after the path of the file, and that name is the only link between the
    // two. The other pool matches no file, so destroying it leaves the effect loaded.
    pools->GetAndAddPoolItem_Class_H(file->Path, nullptr);
    pools->GetAndAddPoolItem_Class_H("other pool", nullptr);
    EXPECT_TRUE(pools->DestroyPool("other pool"));
    EXPECT_TRUE(IsLoaded(*file));
    // Both references go at once, as with any release of an effect.
    EXPECT_TRUE(pools->DestroyPool(file->Path));
    EXPECT_FALSE(IsLoaded(*file));
}

TEST_F(ResourceManager, AFileThatMustBeKeptIsReleasedOnlyIfItHoldsNothing) {
    const auto kept = Held(ResourceType::Effect, "kept", 2);
    // A bundle without assets finishes loading with nothing to keep, which is what lets it go
    // below although it is marked as not to be deleted.
    PutBundle("Model/Effect/empty", {});
    const auto empty = Load("empty", ResourceType::Effect);
    kept->IsCanBeDelete = empty->IsCanBeDelete = false;

    EXPECT_FALSE(resources->DestroyResourceInternal(kept->Path));
    EXPECT_FALSE(resources->DestroyResourceNew(kept->Path));
    EXPECT_EQ(kept->Count, 2);
    EXPECT_TRUE(resources->DestroyResourceInternal(empty->Path));
    EXPECT_FALSE(IsLoaded(*empty));

    // The interface release asks the file alone.
    const auto icon = Held(ResourceType::UIDynamicIcon, "icon", 2);
    icon->IsCanBeDelete = false;
    EXPECT_FALSE(resources->DestroyUnusedResource(icon->Path, ResourceType::UIDynamicIcon));
    EXPECT_EQ(icon->Count, 2);
    icon->IsCanBeDelete = true;
    // The result tells whether the file went, not whether a reference was dropped: with two
    // references the first call gives false and the second true.
    EXPECT_FALSE(resources->DestroyUnusedResource(icon->Path, ResourceType::UIDynamicIcon));
    EXPECT_TRUE(resources->DestroyUnusedResource(icon->Path, ResourceType::UIDynamicIcon));
    EXPECT_FALSE(IsLoaded(*icon));
}

TEST_F(ResourceManager, AfterADirectSwitchLeftoversGoOnePerTwentiethOfASecondFromThreeSecondsOn) {
    // Steps of a hundredth of a second are fine enough to tell apart two releases that lie 0.05
    // seconds apart.
    world.Step(0.01);
    std::vector<bool> changes;
    resources->onChangeScene += [&](bool changing) { changes.push_back(changing); };
    const auto first = Held(ResourceType::Effect, "first");
    const auto wanted = Held(ResourceType::Effect, "wanted");
    const auto last = Held(ResourceType::Effect, "last");
    const auto cells = Held(ResourceType::MapBytes, "cells.bytes");
    // These three kinds outlast a direct switch: they are not put among the files waiting to be
    // destroyed.
    const auto lasting = {Held(ResourceType::Map, "scene"), Held(ResourceType::PlayerAtlas, "100"),
                          Held(ResourceType::UIIcon, "icon")};
    // A callback that does nothing, there to show that the switch clears the callbacks of a file
    // before the file itself goes.
    first->onLoaded->AddCallBack([](const Ref<CSResource>&) {});

    resources->IsChangingScene(true);
    // Repeating the state raises no second event, so the list of changes holds one true and one
    // false.
    resources->IsChangingScene(true);
    resources->DestroyAllResource(true);
    RunFor(1);
    resources->IsChangingScene(false);
    // Sets the start of the delayed releases to three seconds from here. The times below count
    // from this moment.
    resources->nextDestroyTime = engine::Time::Now() + 3;
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_FALSE(IsLoaded(*cells));
    EXPECT_EQ(first->onLoaded->Count(), 0);
    // The three effects. The map bytes were released straight away and do not wait.
    EXPECT_EQ(resources->GetInDestroyDic()->Count(), 3);

    RunFor(1);
    // Asking for a waiting file again rescues it: it keeps its old reference, gets a second one
    // and does not use up a turn.
    EXPECT_EQ(resources->AddQueue("wanted", ResourceType::Effect), wanted);
    // Now at 2.97 seconds, just before the start. At 3.02 the first file is gone, and at 3.07 the
    // last one, whose turn came 0.05 seconds after the first.
    RunFor(1.97);
    EXPECT_TRUE(IsLoaded(*first));
    RunFor(0.05);
    EXPECT_FALSE(IsLoaded(*first));
    EXPECT_TRUE(IsLoaded(*last));
    RunFor(0.05);
    EXPECT_FALSE(IsLoaded(*last));
    RunFor(1);
    EXPECT_EQ(last->status, LoadableStatus::UnLoaded);
    EXPECT_EQ(wanted->Count, 2);
    for (const auto& file : lasting) EXPECT_TRUE(IsLoaded(*file));
}

TEST_F(ResourceManager, ASwitchThroughTheEmptySceneReleasesAtOnceAndGivesUpWhatIsLoading) {
    const auto effect = Held(ResourceType::Effect, "fire");
    PutBundle("Model/Effect/smoke", {{"smoke.txt", ""}});
    PutBundle("Model/Player/200", {{"0.txt", ""}});
    bool called = false;
    // Neither file is awaited, because both must still be loading when the switch comes.
    const auto loading = resources->AddQueue("smoke", ResourceType::Effect, [&](const auto&) { called = true; });
    const auto atlas = resources->AddQueue("200", ResourceType::PlayerAtlas);
    resources->AddKeyPath(7, effect->Path);

    // With false there is no waiting list: loaded files go within the call, and the key paths and
    // the atlas number are reset with them.
    resources->DestroyAllResource(false);
    EXPECT_FALSE(IsLoaded(*effect));
    EXPECT_FALSE(resources->GetRes(loading->Path));
    EXPECT_EQ(resources->GetKeyPath(7), "");
    EXPECT_EQ(resources->curPlayerAtlasNum, 0);
    // Giving up a load does not stop it. Both files still finish; the effect is then unloaded
    // without its callback having run.
    ASSERT_TRUE(RunUntil([&] { return loading->IsDone() && atlas->IsDone(); }));
    RunFrames();
    EXPECT_FALSE(called);
    EXPECT_EQ(loading->status, LoadableStatus::UnLoaded);
    // An atlas keeps its reference, and comes into the loaded table when it is done.
    EXPECT_EQ(atlas->Count, 1);
    EXPECT_TRUE(IsLoaded(*atlas));
}

TEST_F(ResourceManager, TheLastReleaseOfAFrameDecidesOnASweepAndStandingStillSweepsEveryTwoMinutes) {
    world.Step(1);
    int sweeps = 0;
    // Replaces the real sweep with a counter.
    CSResourceManager::mResourcesUnloadUnusedAssets = [&] { ++sweeps; };
    const auto a = Held(ResourceType::Effect, "a");
    const auto b = Held(ResourceType::Effect, "b");

    // The flag asks for a sweep, but only the last call before the next frame counts: true
    // followed by false gives none.
    resources->DestroyResource(a->Path, true);
    resources->DestroyResource(b->Path, false);
    RunFrames();
    EXPECT_EQ(sweeps, 0);
    // The wish for a sweep counts even though no file has this path.
    resources->DestroyResource("not/there", true);
    RunFrames();
    EXPECT_EQ(sweeps, 1);

    RunFor(200);
    EXPECT_EQ(sweeps, 1);
    // Until this time is set, 200 seconds pass without a sweep. Afterwards more than 120 seconds
    // are needed: none at 120, one at 121, and the next 121 seconds after that.
    CSConstantMain::LastStandTimeUnloadAsset = engine::Time::Now();
    RunFor(120);
    EXPECT_EQ(sweeps, 1);
    RunFor(1);
    EXPECT_EQ(sweeps, 2);
    RunFor(121);
    EXPECT_EQ(sweeps, 3);
}

TEST_F(ResourceManager, AtMostFiftySkillAtlasesGoBetweenSweeps) {
    std::vector<Ref<CSResource>> files;
    // Runs up to and including 50, which makes 51 files: one more than may go.
    for (int number = 0; number <= 50; ++number)
        files.push_back(Held(ResourceType::SkillAtlas, fmt::format("s{}", number)));
    for (int number = 0; number < 50; ++number) EXPECT_TRUE(resources->DestroyResourceNew(files[number]->Path));
    EXPECT_FALSE(resources->DestroyResourceNew(files[50]->Path));
    EXPECT_TRUE(IsLoaded(*files[50]));

    // Asks for a sweep on the next frame. The sweep starts the allowance of fifty afresh, so the
    // file refused before can now go.
    resources->IsUnLoadUnUsedAssets = true;
    RunFrames();
    EXPECT_TRUE(resources->DestroyResourceNew(files[50]->Path));
    EXPECT_FALSE(IsLoaded(*files[50]));
}

TEST_F(ResourceManager, AnInterfacePanelIsMadeUnderItsParentOnItsLayer) {
    const std::string folder = engine::Application::PersistentFolder() + "/Android/";
    WriteManifestBundle(folder + "Android", R"({"ui/uibag": []})");
    // Position and scale differ from the defaults on purpose, so the checks below show that the
    // panel is reset under its parent instead of keeping the values of its template.
    WriteBundle(folder + "ui/uibag", {{"UIBag.template", R"({"position": [5, 6, 0], "scale": [2, 2, 2]})"}});
    AssetBundles::AssetBundleManager::InitializeMaifest();
    const auto parent = MakeObject("UI Root");
    parent->Layer(5);

    const auto panel = resources->loadUIPanel("UIBag", parent);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(panel->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(panel->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(panel->Layer(), 5);
    EXPECT_FALSE(resources->loadUIPanel("UINone", parent));
    EXPECT_TRUE(log.Contains("assetBudle == null"));
    // The bundle tables are static and this fixture does not clear them, so the test does it
    // itself.
    AssetBundles::AssetBundleManager::UnloadAllAssetBundle();
}

}  // namespace
}  // namespace qv::test
