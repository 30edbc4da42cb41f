/*
 * Checks that assets asked for by name out of a bundle are shared, counted and released correctly.
 * The fixture writes one bundle with two text files. The tests request assets from it, run frames
 * so that loading and callbacks take place, and then read two separate counts. The asset's own
 * count goes up with each request for it, while the count of the atlas file goes up once for each
 * asset taken from it.
 */
#include "resources/cs_resoure_asset.h"

#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/world/component.h"
#include "support/game_fixture.h"

namespace qv::test {
namespace {

class NamedAssets : public GameFixture {
protected:
    // Runs again for each test, because gtest builds a new fixture object every time.
    NamedAssets() { PutBundle("Model/Player/100", {{"0.txt", "north"}, {"1.txt", "east"}}); }

    static Ref<CSResoureAsset> Request(const std::string& assetName, const CSResoureAsset::Handler& completed = {}) {
        return CSResoureAsset::LoadAsync(assetName, "100", ResourceType::PlayerAtlas, completed);
    }

    // Finds the file by its full path among the loaded ones, so a test can read its count without
    // adding a hold.
    Ref<CSResource> Atlas() const { return resources->GetLoadedRes(DataPath("Model/Player/100")); }
};

TEST_F(NamedAssets, RequestersShareOneAssetAndALaterOneIsCalledOnTheNextPump) {
    int calls = 0;
    const auto asset = Request("0", [&](const Ref<CSResoureAsset>&) { ++calls; });
    // No frame has run yet, so an asset that is still loading must be shared too.
    EXPECT_EQ(Request("0"), asset);
    EXPECT_EQ(asset->Count, 2);
    Await(*asset);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asset->Get<engine::TextAsset>()->Text(), "north");
    // Two requesters, but one asset, so the file is held once.
    EXPECT_EQ(Atlas()->Count, 1);

    // The amount added tells which asset came back: 10 for the shared one, 100 for another, so 1
    // becomes 11. The request itself must not run the callback.
    Request("0", [&](const Ref<CSResoureAsset>& done) { calls += done == asset ? 10 : 100; });
    EXPECT_EQ(calls, 1);
    RunFrames();
    EXPECT_EQ(calls, 11);
    RunFrames();
    EXPECT_EQ(calls, 11);
}

TEST_F(NamedAssets, TheLastReleaseUnloadsTheAssetOnTheNextPumpAndGivesBackItsHoldOnTheAtlas) {
    const auto north = Request("0");
    const auto east = Request("1");
    Await(*north);
    Await(*east);
    const auto atlas = Atlas();
    const Ref<engine::Bundle> bundle = atlas->assetBundle;
    EXPECT_EQ(atlas->Count, 2);

    // One that is still waiting for its turn goes at once.
    const auto queued = Request("1.txt");
    // The name is compared as written: "1.txt" is a different asset from "1" and takes a third
    // hold on the atlas.
    EXPECT_EQ(atlas->Count, 3);
    CSResoureAsset::DestroyResourceAsset("1.txt", "100");
    EXPECT_EQ(queued->status, LoadableStatus::UnLoaded);
    EXPECT_EQ(atlas->Count, 2);

    // A loaded asset goes later than a waiting one: it stays usable until frames run, and its hold
    // on the atlas lasts as long.
    CSResoureAsset::DestroyResourceAsset("0", "100");
    EXPECT_EQ(north->status, LoadableStatus::Success);
    RunFrames();
    EXPECT_EQ(north->status, LoadableStatus::UnLoaded);
    EXPECT_FALSE(north->asset());
    EXPECT_EQ(atlas->Count, 1);
    // Asked for again, it is a new one.
    const auto again = Request("0");
    EXPECT_NE(again, north);
    Await(*again);
    EXPECT_EQ(again->Get<engine::TextAsset>()->Text(), "north");

    CSResoureAsset::DestroyResourceAsset("0", "100");
    CSResoureAsset::DestroyResourceAsset("1", "100");
    // East had one requester, so this second release has nothing to give back, and neither has the
    // next one, for a file that was not requested. The atlas count goes from 2 to 0 and must stop
    // there.
    CSResoureAsset::DestroyResourceAsset("1", "100");
    CSResoureAsset::DestroyResourceAsset("2", "none");
    RunFor(10);
    EXPECT_EQ(atlas->Count, 0);
    EXPECT_TRUE(bundle);
}

TEST_F(NamedAssets, FilesOfOneNameInTwoKindsKeepTheirOwnAssets) {
    PutBundle("Model/Weapon/100", {{"0.txt", "sword"}});
    // Asset name and file name are equal in both requests, so the kind alone keeps them apart.
    const auto body = Request("0");
    const auto weapon = CSResoureAsset::LoadAsync("0", "100", ResourceType::WeaponAtlas);
    ASSERT_NE(weapon, body);
    Await(*body);
    Await(*weapon);
    EXPECT_EQ(body->Get<engine::TextAsset>()->Text(), "north");
    EXPECT_EQ(weapon->Get<engine::TextAsset>()->Text(), "sword");

    CSResoureAsset::DestroyResourceAsset("0", "100", ResourceType::WeaponAtlas);
    RunFrames();
    EXPECT_EQ(weapon->status, LoadableStatus::UnLoaded);
    EXPECT_EQ(body->status, LoadableStatus::Success);
    CSResoureAsset::DestroyResourceAsset("0", "100");
    RunFrames();
    EXPECT_EQ(body->status, LoadableStatus::UnLoaded);
}

TEST_F(NamedAssets, AFailureIsKeptOnTheAssetAndTheCallbackStillRuns) {
    PutFile("Table/t.bytes", "rows");
    struct Case {
        std::string assetName;
        std::string file;
        int type;
        std::string error;
    };
    // The three cases stop at different stages: no such file, a bundle without that name, and a
    // plain file that has no bundle.
    for (const Case& failure : {Case{"0", "missing", ResourceType::PlayerAtlas, "CSResource is null"},
                                Case{"9", "100", ResourceType::PlayerAtlas, "asset == null"},
                                Case{"0", "t.bytes", ResourceType::TableBytes, "assetBundle == null    name:0"}}) {
        bool called = false;
        const auto asset = CSResoureAsset::LoadAsync(failure.assetName, failure.file, failure.type,
                                                     [&](const Ref<CSResoureAsset>&) { called = true; });
        Await(*asset);
        EXPECT_EQ(asset->status, LoadableStatus::Failed) << failure.error;
        EXPECT_EQ(asset->error, failure.error);
        EXPECT_FALSE(asset->asset());
        EXPECT_TRUE(called) << failure.error;
    }
}

TEST_F(NamedAssets, ARoutineWaitsForTheAsset) {
    const auto asset = Request("1");
    std::string seen;
    // Takes its values as parameters and captures nothing, because parameters are copied into the
    // coroutine's frame while captures would stay in the lambda object. The text pointer leads to
    // a local of the test, which therefore waits for the routine below.
    const auto waiter = [](Ref<CSResoureAsset> awaited, std::string* text) -> engine::Routine {
        co_await awaited;
        *text = awaited->Get<engine::TextAsset>()->Text();
    };
    MakeComponent<engine::Component>()->StartRoutine(waiter(asset, &seen));
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "east");
}

}  // namespace
}  // namespace qv::test
