/*
 * Checks a manager that outlives scenes: what is rebuilt around a scene switch, which action its
 * delayed calls run, and how objects are kept under names. Two further tests cover the frame rate
 * average and the cached interface camera.
 */
#include "core/cs_game_manager.h"

#include <string>

#include "core/cs_constant_main.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/fps.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/world/scenes.h"
#include "support/world_fixture.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

class GameManager : public test::WorldFixture {
protected:
    // Members are made before this body runs, so manager exists. Kept across scenes, it survives
    // the load in the first test.
    GameManager() { manager->Owner()->KeepAcrossScenes(); }

    const Ref<CSGameManager> manager = MakeComponent<CSGameManager>();
    std::string calls;
};

TEST_F(GameManager, ASceneSwitchReplacesOnlyTheScenesOwnManagers) {
    const auto pools = CSObjectPoolMgr::Instance();
    const auto entityPools = CSObjectPoolMgr_Entity::Instance();
    CSGameManager::mCSGameManagerClear = [&] { calls += "clear "; };
    // Notes whether the new pool manager already exists when Init runs the hook.
    CSGameManager::mCSGameManagerInIt = [&] { calls += CSObjectPoolMgr::Instance() ? "init" : "too early"; };

    manager->Clear();
    engine::Scenes::Load("Other");
    RunFrames();
    manager->Init();
    EXPECT_EQ(calls, "clear init");
    // The handle is still held, but an object destroyed with its scene tests as false.
    EXPECT_FALSE(pools);
    EXPECT_EQ(CSObjectPoolMgr_Entity::Instance(), entityPools);
    EXPECT_EQ(engine::SceneObject::Find("GameManager/CSObjectPoolMgr"), CSObjectPoolMgr::Instance()->Owner());

    engine::DestroyImmediately(manager);
    EXPECT_TRUE(CSGameManager::Instance().IsEmpty());
    // The hook points into this fixture, so it must not outlast the test.
    EXPECT_FALSE(CSGameManager::mCSGameManagerInIt);
}

TEST_F(GameManager, OverlappingDelayedCallsAllRunTheActionGivenLast) {
    manager->GameInvoke([&] { calls += 'A'; }, 1);
    manager->GameInvoke([&] { calls += 'B'; }, 2);
    manager->DelayCallNextFrame([&] { calls += 'C'; });
    manager->DelayCallNextFrame([&] { calls += 'D'; });
    // Both next-frame calls run D. The call due at 1 runs B, because B replaced A before then; the
    // one due at 2 falls into the second stretch.
    RunFor(1.5);
    EXPECT_EQ(calls, "DDB");
    RunFor(1);
    EXPECT_EQ(calls, "DDBB");
}

TEST_F(GameManager, ALaterObjectReplacesItsNamesakeButTheFirstAtlasStays) {
    const auto first = MakeComponent<widgets::UIAtlas>();
    const auto second = MakeComponent<widgets::UIAtlas>();
    // Null and the object without an atlas come first, which shows that neither claims the atlas
    // name.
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
    for (const char* name : {"ghost", "component", "unknown"}) EXPECT_FALSE(manager->GetObjClone(name)) << name;
}

TEST_F(GameManager, EveryTenFrameRateSamplesGiveOneAverage) {
    // Reported before the settings exist, so it is not counted.
    FPS::Instance()->Fps(5);
    const auto settings = MakeComponent<CSDynamicChangeSetting>();
    for (int i = 0; i < 19; ++i) FPS::Instance()->Fps(i < 10 ? 40 : 20);
    EXPECT_EQ(settings->FPSAverage(), 40);
    // The tenth sample completes (9 * 20 + 30) / 10 = 21; until then the old average of 40 stands.
    FPS::Instance()->Fps(30);
    EXPECT_EQ(settings->FPSAverage(), 21);
}

TEST_F(GameManager, TheInterfaceCameraIsFoundOnceAndKept) {
    // A failed search is not kept, but a found camera is, so renaming it does no harm.
    EXPECT_FALSE(CSConstantMain::GetRoot());
    const auto camera = MakeObject("Camera", MakeObject("UI Root"));
    EXPECT_EQ(CSConstantMain::GetRoot(), camera->GetTransform());
    camera->Name("Renamed");
    EXPECT_EQ(CSConstantMain::GetRoot(), camera->GetTransform());
}

}  // namespace
}  // namespace qv
