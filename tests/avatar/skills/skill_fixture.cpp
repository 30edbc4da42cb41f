/*
 * Builds a small world for skill tests (folders, game manager, map, scene root and pixel camera),
 * then hands out players, table rows and atlases. A test adds players, waits in AwaitLooks, and
 * enters its rows and loads its atlases around binding a skill. Atlas bundles carry an empty
 * template, and Dress gives the loaded object its frames in code. PutSkillAtlas loads and dresses
 * at once, while PutEffectBundle merely writes, leaving the load to whoever asks and the frames to
 * DressWhenLoaded. Rows go into table managers shared by the whole process, so TearDown has to
 * empty them.
 */
#include "skill_fixture.h"

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/control/controller_kinds.h"
#include "avatar/control/controller_manager.h"
#include "avatar/effects/cs_scene_effect_mgr.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/cs_skill_effect.h"
#include "avatar/skills/cs_skill_effect_multi.h"
#include "core/avatar_kinds.h"
#include "engine/audio/sound.h"
#include "engine/render/camera.h"
#include "engine/world/transform.h"
#include "game/cs_game_manager.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/root/cs_pre_loading_base.h"
#include "support/bundle_writer.h"
#include "tables/core/map_tables.h"
#include "tables/core/model_tables.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/skills.proto.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

// The picture is 17 * 48 = 816 by 4 * 32 = 128 pixels, the size of the unpadded map.
SkillFixture::SkillFixture() : RenderFixture({kColumns * 48, kRows * 32}) {
    // Start-up keeps the folders once it has them, as they stay for the whole process: this world's are other ones.
    Versions::OnDestroy();
    Versions::InitializeOnLoad();
    const auto state = MakeObject("GameState");
    state->KeepAcrossScenes();
    state->AttachComponent<CSGameManager>();
    resources = CSResourceManager::Instance();
    LoadMap(OpenMap(kColumns, kRows));
    root = MakeObject("Scene")->AttachComponent<CSPreLoadingBase>();
    root->CreateWorld();
    space = root->World();
    // The map is padded upwards to whole blocks: its bottom rows are those on screen. The camera stands far in front,
    // so that depths fall in its range.
    mapBottom = static_cast<float>(kRows * 32 - CSTerrainData::repairMapHeight);
    // This shift and the one in At() belong together. Were the padded height 256, mapBottom would
    // be -128: the camera moves by 128, and At() reads map height 200 from image row 72.
    camera = MakePixelCamera();
    const engine::Vector3 centre = camera->GetTransform()->LocalPosition();
    camera->GetTransform()->LocalPosition({centre.x, centre.y - mapBottom, -30000});
}

// Rows left behind would reach the next test, and ids do recur: 10, 90 and 95 each serve two
// playback tests.
void SkillFixture::TearDown() {
    ControllerManager::Clear();
    // The tests put rows straight into these managers, which are kept for the process.
    SkillEffectTableManager::Instance()->Dispose();
    // An offset left here for model 700 would move the start of the bolt in other tests that fly
    // it.
    SkillDirectionTableManager::Instance()->Dispose();
    AudioTableManager::Instance()->Dispose();
    EffectTableManager::Instance()->Dispose();
    SafeAreaNewTableManager::Instance()->Dispose();
    // Each area's border is drawn once in a process.
    CSSafeAreaEffectMgr::Clear();
    RenderFixture::TearDown();
}

Avatar& SkillFixture::AddPlayer(int x, int y, int direction, int modelHeight) {
    // Each Avatar has its own allocation, so references returned earlier stay valid when the
    // vector grows.
    Avatar& player = *players.emplace_back(std::make_unique<Avatar>());
    player.controller = New<PlayerController>();
    player.controller->AvatarType = EAvatarType::Player;
    player.loader = New<PlayerModelLoad>();
    // The new player is already counted, so the first one gets body 101 and id 1, the second 102
    // and 2.
    player.bodyID = 100 + static_cast<int>(players.size());
    player.looks[{ModelStructure::Body, CSMotion::Stand}] = {"body", {{90, 90, 90, 255}}, 4, 24, 40};
    WriteModelBundle("Model/Player/", player.bodyID, CSMotion::Stand);
    MakeAvatarObject(player, "player", space->GetTransform());
    SetUpAvatar(player, static_cast<std::int64_t>(players.size()), x, y, 300, direction);
    player.model->ModelHeight = modelHeight;
    return player;
}

// The controllers are updated by hand before each check. With no players the condition holds at
// once.
void SkillFixture::AwaitLooks() {
    ASSERT_TRUE(RunUntil([&] {
        ControllerManager::Update();
        for (const auto& player : players) {
            const Ref<CSOrgan> body = player->model->Body;
            if (!body || !body->Animation || !body->Animation->Sprite->getAtlas()) return false;
        }
        return true;
    }));
    RunFrames(2);
}

Ref<TABLE::SKILLEFFECT> SkillFixture::AddSkill(int id) {
    auto row = New<TABLE::SKILLEFFECT>();
    row->id(id);
    // The table shares the row with the caller, who fills in its fields after it has been entered
    // here.
    SkillEffectTableManager::Instance()->dic->Set(id, row);
    return row;
}

// Waits for the load to finish, so a skill that asks for this atlas later finds it with its
// frames. A failed assertion leaves this helper but not the calling test.
void SkillFixture::PutSkillAtlas(const std::string& name, const PartLook& look) {
    WriteBundle(Versions::GetDownloadDataPath("Model/Skill/" + name), {{name + ".template", "{}"}});
    Ref<CSResource> file = resources->AddQueue(name, ResourceType::SkillAtlas);
    ASSERT_TRUE(file);
    ASSERT_TRUE(RunUntil([&] { return file->IsDone(); }));
    const Ref<engine::SceneObject> object = As<engine::SceneObject>(file->MirrorObj);
    ASSERT_TRUE(object);
    Dress(*object, look);
    // Tests pick atlases by position: the first one put is at index 0, the latest at the back.
    atlases.push_back(file);
}

void SkillFixture::PutStageKindAtlases() {
    PutSkillAtlas("500_0", {"flash", {kFlash}, 4, 16, 16});
    PutSkillAtlas("700_0", {"bolt", {kBolt}, 4, 8, 8});
    PutSkillAtlas("600_0", {"hit", {kHit}, 4, 8, 8});
    // Half of 40 is 20, so this one reaches past the body, whose half width is 12, and can be seen
    // 16 to either side.
    PutSkillAtlas("800_0", {"foot", {kFoot}, 4, 40, 16});
}

void SkillFixture::ExpectStageKindsWhereTheyBelong(const engine::Image& image) const {
    const engine::Vector2 from = CSCell::CentreOf(3, 1);
    const engine::Vector2 ahead = CSCell::CentreOf(4, 1);
    const engine::Vector2 at = CSCell::CentreOf(10, 1);
    EXPECT_THAT(At(image, from.x, from.y), IsColor(kFlash));
    // The bolt is 8 wide and creeps forward, so a point 2 past the centre stays within it.
    EXPECT_THAT(At(image, ahead.x + 2, ahead.y), IsColor(kBolt));
    EXPECT_THAT(At(image, at.x, at.y), IsColor(kHit));
    EXPECT_THAT(At(image, at.x + 16, at.y), IsColor(kFoot));
    EXPECT_THAT(At(image, at.x - 16, at.y), IsColor(kFoot));
}

void SkillFixture::ExpectOnlyTheReusedEffect(const engine::Image& image, engine::Color32 colour) const {
    const engine::Vector2 reused = CSCell::CentreOf(5, 1);
    const engine::Vector2 first = CSCell::CentreOf(2, 1);
    EXPECT_THAT(At(image, reused.x, reused.y), IsColor(colour));
    EXPECT_THAT(At(image, first.x, first.y), IsColor({0, 0, 0, 255}));
}

namespace {

/// "Model/Effect/<name>", unless the name is a path of its own.
std::string EffectPath(const std::string& name) {
    return name.find('/') == std::string::npos ? "Model/Effect/" + name : name;
}

std::string BaseName(const std::string& path) {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void SkillFixture::PutEffectBundle(const std::string& name, int size) {
    const std::string path = EffectPath(name);
    WriteBundle(Versions::GetDownloadDataPath(path), {{BaseName(path) + ".template", "{}"}});
    // DressWhenLoaded and AwaitEffectAtlases look the atlas up by this full path, so this call has
    // to come before theirs.
    effectSizes[path] = size;
}

void SkillFixture::DressWhenLoaded(const std::string& name, engine::Color32 colour) {
    const std::string path = EffectPath(name);
    // The lookup finds a load that is already under way, so the effect must have asked for its
    // atlas first.
    const Ref<CSResource> file = resources->GetRes(Versions::GetDownloadDataPath(path));
    ASSERT_TRUE(file) << name;
    const int size = effectSizes[path];
    // Everything is captured by value, as the callback may run long after this method has
    // returned.
    const auto dress = [frames = BaseName(path), colour, size](const Ref<CSResource>& res) {
        const auto object = As<engine::SceneObject>(res->MirrorObj);
        // An object that already has an atlas is left alone, so calling twice does not dress it
        // twice.
        if (object && !object->FindComponent<widgets::UIAtlas>()) Dress(*object, {frames, {colour}, 4, size, size});
    };
    if (file->IsDone()) return dress(file);
    // At the front of the list it runs before the callback of whoever asked, who then sees an
    // atlas with frames.
    file->onLoaded->AddFrontCallBack(dress);
}

void SkillFixture::AwaitEffectAtlases() {
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& entry : effectSizes) {
            const auto file = resources->GetRes(Versions::GetDownloadDataPath(entry.first));
            // An atlas that was written but that nobody has asked for has no resource, and is not
            // waited for.
            if (file && !file->IsDone()) return false;
        }
        return true;
    }));
    RunFrames();
}

void SkillFixture::PutClip(const std::string& name, const engine::Sound& sound) {
    const std::vector<std::uint8_t> wav = engine::EncodeWav(sound);
    // The string is built from a range, so zero bytes among the samples do not cut it short.
    WriteBundle(Versions::GetDownloadDataPath("Audio/" + name), {{name + ".wav", std::string(wav.begin(), wav.end())}});
}

engine::Color32 SkillFixture::At(const engine::Image& image, float x, float y) const {
    return image.At(static_cast<int>(x), static_cast<int>(y + mapBottom));
}

// Reads whatever the step holds now: after a rebinding, an effect fetched earlier may no longer be
// the one in its place.
Ref<CSSkillEffect> SkillFixture::Stage(const Ref<CSSkillBehaviour>& behaviour, int stage, int index) {
    return behaviour->dic->GetOrDefault(0)->Item(stage)->mList->Item(index);
}

}  // namespace qv::test
