/*
 * Checks the game manager's stores, clones, delayed calls, scene hooks and preload, together with
 * the core helpers that lean on it: static resources, frame rate limits, the interface root and
 * pad input. The fixture fetches the manager before a test body runs, and a body then moves time
 * on with `RunFrames`, `RunFor` or `RunUntil`, since loads and delays finish only in later frames.
 * Results are read from the manager, from the `calls` string or from the log. Several settings
 * touched here are static, so tests that change them put them back.
 */
#include "game/cs_game_manager.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/file.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/cs_input.h"
#include "core/fps.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "core/static_resource.h"
#include "core/utility/utility_object.h"
#include "engine/assets/built_in_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "platform/cs_constant_main.h"
#include "platform/qu_dao_constant.h"
#include "resources/asset_bundle_manager.h"
#include "support/game_fixture.h"
#include "widgets/event_camera.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

class GameManager : public test::GameFixture {
protected:
    // The manifest names two bundles but only the font's is written, so `chart/icon` is a known
    // bundle whose file is missing; the preload tests wait for the log line this causes. The
    // manifest must be on disk before `InitializeMaifest` is called.
    static void PutFontBundle() {
        const std::string folder = engine::Application::PersistentFolder() + "/Android/";
        test::WriteManifestBundle(folder + "Android", R"({"font/simhei": [], "chart/icon": []})");
        AssetBundles::AssetBundleManager::InitializeMaifest();
        test::WriteBundle(folder + "font/simhei", {{"simhei.ttc", ReadFile(engine::Font::kInstalledFile)}});
    }

    const Ref<CSGameManager> manager = CSGameManager::Instance();
    std::string calls;
};

TEST_F(GameManager, ASceneSwitchReplacesOnlyTheScenesOwnManagers) {
    const auto pools = CSObjectPoolMgr::Instance();
    const auto entityPools = CSObjectPoolMgr_Entity::Instance();
    CSGameManager::mCSGameManagerClear = [&] { calls += "clear "; };
    // Records "init" only if the new pool manager already exists when the hook runs, so the
    // expected text also checks the order of steps inside `Init`.
    CSGameManager::mCSGameManagerInIt = [&] { calls += CSObjectPoolMgr::Instance() ? "init" : "too early"; };

    manager->Clear();
    engine::Scenes::Load("Other");
    RunFrames();
    manager->Init();
    EXPECT_EQ(calls, "clear init");
    // The handle was taken before the switch and tests false because its object went with the old
    // scene, whereas the entity pools below are still the same object.
    EXPECT_FALSE(pools);
    EXPECT_EQ(CSObjectPoolMgr_Entity::Instance(), entityPools);
    EXPECT_EQ(engine::SceneObject::Find("GameManager/CSObjectPoolMgr"), CSObjectPoolMgr::Instance()->Owner());

    // Once destroyed, the manager is not made anew by `Instance`. The hook has to go too: its
    // lambda refers to this test, which is about to end.
    engine::DestroyImmediately(manager);
    EXPECT_TRUE(CSGameManager::Instance().IsEmpty());
    EXPECT_FALSE(CSGameManager::mCSGameManagerInIt);
}

TEST_F(GameManager, OverlappingDelayedCallsAllRunTheActionGivenLast) {
    // Each kind of delay keeps its own due times but shares one action, the last one given. So the
    // call due after 1 second runs B instead of A, and both next-frame calls run D. At 1.5 seconds
    // that makes "DDB", and the call due at 2 seconds adds the second B.
    manager->GameInvoke([&] { calls += 'A'; }, 1);
    manager->GameInvoke([&] { calls += 'B'; }, 2);
    manager->DelayCallNextFrame([&] { calls += 'C'; });
    manager->DelayCallNextFrame([&] { calls += 'D'; });
    RunFor(1.5);
    EXPECT_EQ(calls, "DDB");
    RunFor(1);
    EXPECT_EQ(calls, "DDBB");
}

TEST_F(GameManager, ALaterObjectReplacesItsNamesakeButTheFirstAtlasStays) {
    const auto first = MakeComponent<widgets::UIAtlas>();
    const auto second = MakeComponent<widgets::UIAtlas>();
    // All four go in under one name. The null and the object without an atlas must not take the
    // atlas slot, or `first` could not be found there afterwards; the object slot simply ends with
    // the last one stored.
    for (const auto& object : {Ref<engine::SceneObject>(), MakeObject("no atlas"), first->Owner(), second->Owner()}) {
        manager->AddDicData("icon", object);
        manager->AddDicDataAtlas("icon", object);
    }
    EXPECT_EQ(manager->GetStaticObj("icon"), second->Owner());
    EXPECT_EQ(manager->GetStaticAtlas("icon"), first);
    EXPECT_FALSE(manager->GetStaticAtlas("other"));
}

TEST_F(GameManager, OnlyALiveSceneObjectIsCloned) {
    const auto original = MakeObject("ghost");
    manager->AddDicData("ghost", original);
    manager->AddDicData("component", MakeComponent<widgets::UIAtlas>());
    EXPECT_EQ(manager->GetObjClone("ghost")->Name(), "ghost(Clone)");
    engine::DestroyImmediately(original);
    // Three ways to get no clone: the stored object has been destroyed, the stored thing is a
    // component and not a scene object, or nothing was stored under the name.
    for (const char* name : {"ghost", "component", "unknown"}) EXPECT_FALSE(manager->GetObjClone(name)) << name;
}

// The lower folders cannot include the manager; they reach its resources through core/static_resource.h.
TEST_F(GameManager, TheLowerFoldersFindTheStaticResourcesOfTheManagerThatStands) {
    const auto atlas = MakeComponent<widgets::UIAtlas>();
    manager->AddDicData("ghost", atlas->Owner());
    manager->AddDicDataAtlas("ghost", atlas->Owner());
    EXPECT_EQ(StaticResources::Object("ghost"), atlas->Owner());
    EXPECT_EQ(StaticResources::Atlas("ghost"), atlas);
    EXPECT_EQ(StaticResources::Clone("ghost")->Name(), atlas->Owner()->Name() + "(Clone)");
    EXPECT_FALSE(StaticResources::Object("unknown"));

    engine::DestroyImmediately(manager);
    EXPECT_FALSE(StaticResources::Object("ghost"));
    EXPECT_FALSE(StaticResources::Atlas("ghost"));
    EXPECT_FALSE(StaticResources::Clone("ghost"));
}

TEST_F(GameManager, ThePreloadKeepsTheFontOnceAndSurvivesAMissingAtlas) {
    PutFontBundle();
    const auto fallback = engine::Font::Find("installed");
    // Stored before the preload starts, because the preload is expected to switch this font's
    // texture to point filtering.
    manager->AddDicData("droidsansfallback", fallback);
    manager->SavePreloadRes();
    RunFrames(20);
    const auto font = manager->GetStaticObj("simhei");
    EXPECT_TRUE(As<engine::Font>(font));
    EXPECT_EQ(fallback->GetTexture()->Filter(), engine::FilterMode::Point);
    EXPECT_TRUE(engine::BuiltInAssets::Load<engine::TextAsset>("Font/PreChinese"));
    EXPECT_TRUE(log.Contains("chart/icon == null"));

    // A second preload must leave the very same font object in the store, not an equal one loaded
    // again.
    manager->SavePreloadRes();
    RunFrames(20);
    EXPECT_EQ(manager->GetStaticObj("simhei"), font);
}

TEST_F(GameManager, WhatAScriptStoresDuringThePreloadStays) {
    PutFontBundle();
    manager->SavePreloadRes();
    // No frame has run since the preload began, so this object is stored while the font is still
    // loading under the same name.
    const auto own = MakeObject("own");
    manager->AddDicData("simhei", own);
    // The icons' bundle, missing here, is asked for once the font's load has ended, however long that took.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("chart/icon == null"); }));
    EXPECT_EQ(manager->GetStaticObj("simhei"), own);
}

TEST_F(GameManager, ThePeriodicCheckPassesTheLimitsOnOnceThereIsAnAverage) {
    resources->InitMaxPlayerAtlasNum = 25;
    resources->InitMaxPlayerNum = 8;
    const auto settings = MakeComponent<CSDynamicChangeSetting>();
    settings->ModelNumApseat(0.5f);
    settings->IsLowMemory(true);
    RunFrames();
    EXPECT_FALSE(settings->IsLowMemory());
    for (int i = 0; i < 10; ++i) settings->FPS(40);
    // The check falls between 2.9 and 3.1 seconds. It then passes on the player limit of 8 as it
    // is and the atlas limit scaled by 0.5: 25 gives 12.5, cut to 12. The ten samples above are
    // needed because there is no average before that.
    RunFor(2.9);
    EXPECT_NE(resources->MaxPlayerNum, 8);
    RunFor(0.2);
    EXPECT_EQ(resources->MaxPlayerNum, 8);
    EXPECT_EQ(resources->MaxPlayerAtlasNum, 12);

    settings->OnAllTableLoad();
    EXPECT_EQ(resources->MaxPlayerAtlasNum, 25);
}

TEST_F(GameManager, EveryTenFrameRateSamplesGiveOneAverage) {
    FPS::Instance()->Fps(5);
    const auto settings = MakeComponent<CSDynamicChangeSetting>();
    // The 5 sent before the component existed does not count. Samples 1 to 10 are all 40 and give
    // 40; the next nine of 20 leave that average standing. The final 30 completes the second ten:
    // (9 * 20 + 30) / 10 = 21.
    for (int i = 0; i < 19; ++i) FPS::Instance()->Fps(i < 10 ? 40 : 20);
    EXPECT_EQ(settings->FPSAverage(), 40);
    FPS::Instance()->Fps(30);
    EXPECT_EQ(settings->FPSAverage(), 21);
}

TEST_F(GameManager, ACloneSitsSquarelyOnItsParentAndTakesItsLayer) {
    const auto parent = MakeObject("parent");
    parent->Layer(5);
    const auto original = MakeObject("original");
    original->GetTransform()->LocalPosition({1, 2, 3});
    const auto copy = UtilityObject::CloneObject(parent, original);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), engine::Vector3(0));
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_FALSE(UtilityObject::CloneObject(nullptr, original));
}

TEST_F(GameManager, TheInterfaceCameraIsFoundOnceAndKept) {
    EXPECT_FALSE(CSConstantMain::GetRoot());
    const auto camera = MakeObject("Camera", MakeObject("UI Root"));
    EXPECT_EQ(CSConstantMain::GetRoot(), camera->GetTransform());
    // A search by name would now fail, so the same answer shows that the transform was kept. The
    // empty answer at the start was not kept.
    camera->Name("Renamed");
    EXPECT_EQ(CSConstantMain::GetRoot(), camera->GetTransform());
}

TEST_F(GameManager, WithoutUIRootsCameraTheEventCameraIsTheInterfacesRoot) {
    const auto camera = MakeComponent<widgets::EventCamera>();
    EXPECT_EQ(CSConstantMain::GetRoot(), camera->GetTransform());
}

TEST_F(GameManager, TheAdultFlagCountsOnlyUnderTheRealNameSystem) {
    CSConstantMain::over18Flag(1);
    EXPECT_EQ(CSConstantMain::over18Flag(), 0);
    QuDaoConstant::RealNameSystemType = 1;
    EXPECT_EQ(CSConstantMain::over18Flag(), 1);
    EXPECT_EQ(QuDaoConstant::over18Flag(), 1);
    // Both values are static and would otherwise carry over into later tests.
    CSConstantMain::over18Flag(0);
    QuDaoConstant::RealNameSystemType = 0;
}

TEST_F(GameManager, StickAndStartButtonsCountWhileHeldTheOthersOnlyAsTheyChange) {
    // As the engine does with a window's input.
    engine::InputState::Current() = {};
    world.onInput += [] { engine::InputState::Current().BeginFrame(); };
    // A, the left stick, Start and the two extra buttons.
    for (const int button : {0, 8, 10, 12, 13}) engine::Driver::SetPadButton(button, true);
    std::vector<std::string> seen;
    // Each string holds A down, A up, left stick, Start, 12 and 13. In the first frame A has just
    // gone down; in the second it is merely held, so both its bits are 0. The release comes after
    // the second reading, so the third frame shows only A going up.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames();
        std::string bits;
        for (const bool on : {CSInput::JoystickKeyDownA(), CSInput::JoystickKeyUpA(), CSInput::JoystickKeyLS(),
                              CSInput::JoystickKeyStart(), CSInput::JoystickKey12(), CSInput::JoystickKey13()}) {
            bits += on ? '1' : '0';
        }
        seen.push_back(bits);
        if (frame == 1) {
            for (const int button : {0, 8, 10, 12, 13}) engine::Driver::SetPadButton(button, false);
        }
    }
    EXPECT_THAT(seen, testing::ElementsAre("101111", "001111", "010000"));
}

}  // namespace
}  // namespace qv
