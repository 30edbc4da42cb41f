#include <iostream>
#include <optional>

#include <gmock/gmock.h>

#include "avatar/audio/cs_audio.h"
#include "avatar/audio/cs_audio_mgr.h"
#include "avatar/effects/ui_actor_hurt_effect.h"
#include "core/timers/cs_timer.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound.h"
#include "engine/image/image.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "game/cs_game_manager.h"
#include "resources/cs_resource.h"
#include "runtime/script_runtime.h"
#include "scene/grid/cs_cell.h"
#include "skill_fixture.h"
#include "support/script_fixture.h"
#include "support/sounds.h"
#include "widgets/ui_atlas.h"

namespace qv::test {
namespace {

using engine::Color32;
using testing::ElementsAre;
using testing::StartsWith;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{220, 30, 30, 255};
constexpr Color32 kBlue{30, 30, 220, 255};
constexpr Color32 kYellow{230, 210, 20, 255};
constexpr Color32 kGrey{90, 90, 90, 255};
constexpr Color32 kGlow{0, 120, 0, 255};
constexpr Color32 kIce{40, 160, 230, 255};

/// An atlas of the digits 1, 2 and 3.
Ref<engine::SceneObject> Digits() {
    const auto texture = New<engine::Texture2D>(DigitGlyphs());
    texture->Filter(engine::FilterMode::Point);
    const auto material = New<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(texture);
    auto object = New<engine::SceneObject>("digits");
    const auto atlas = object->AttachComponent<widgets::UIAtlas>();
    atlas->SpriteMaterial(material);
    for (int i = 0; i < 3; ++i)
        atlas->Records()->Add(New<widgets::SpriteRecord>(std::to_string(i + 1), 8 * i, 0, 8, 12));
    return object;
}

/// The middle of the near-white pixels, and how many there are.
std::pair<glm::vec2, int> Light(const engine::Image& image) {
    glm::vec2 sum{0, 0};
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Color32 pixel = image.At(x, y);
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    return {count > 0 ? sum / static_cast<float>(count) : sum, count};
}

/// The game's scripts at work on the skill fixture's map, with its sound heard on the driven clock and its timers
/// stepped each frame. The art is laid out here; the script makes the avatars and the rows, and plays.
class SkillShowScript : public SkillFixture {
protected:
    /// Without `hearing`, no sound is mixed, and none kept.
    explicit SkillShowScript(bool hearing = true) {
        ScriptFixture::StartScripts();
        if (hearing) device.emplace(engine::AudioMode::Driven);
        world.onFrameEnd += [this] {
            if (device) device->Advance(kStep);
            CSTimer::Instance()->Update();
        };
    }

    void TearDown() override {
        UIActorHurtEffect::Vector3Right = drift[0];
        UIActorHurtEffect::Vector3Left = drift[1];
        UIActorHurtEffect::Vector3Up = drift[2];
        SkillFixture::TearDown();
        runtime::ScriptRuntime::StopDomain();
    }

    static void Run(std::string_view method) {
        ScriptFixture::RunStatic(ScriptFixture::Load("SkillShow"), "SkillShow", method);
    }

    /// What the scripts reported since the last call.
    static std::vector<std::string> Reports() { return std::exchange(ScriptFixture::reports, {}); }

    /// The seconds in the report "<what> at <seconds>" or "<what> <seconds>"; -1 if there is none.
    static float SecondsOf(const std::vector<std::string>& reports, const std::string& what) {
        for (const std::string& line : reports) {
            if (line.rfind(what + " ", 0) == 0) return std::stof(line.substr(line.rfind(' ') + 1));
        }
        return -1;
    }

    void AwaitSounds() {
        ASSERT_TRUE(RunUntil([] {
            for (const auto& sound : *CSAudioMgr::Instance()->mAudioList) {
                if (sound->isLoading) return false;
            }
            const Ref<CSAudio> music = CSAudioMgr::Instance()->mCurBgm;
            return !music || !music->isLoading;
        }));
    }

    double MixNow() const { return device->Mix().Seconds(); }
    test::Heard Hear(double from, double to) const { return test::Listen(device->Mix(), from, to); }

    std::optional<engine::AudioDevice> device;

private:
    const engine::Vector3 drift[3] = {UIActorHurtEffect::Vector3Right, UIActorHurtEffect::Vector3Left,
                                      UIActorHurtEffect::Vector3Up};
};

TEST_F(SkillShowScript, ACastFacingLeftLoadsTheMirroredAtlasAndItsStagesAndHitSoundFollowAtTheTablesPercentages) {
    PutSkillAtlas("500_2", {"flash", {kRed}, 4, 16, 16});
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    PutClip("hit", Tone(440, 1));
    Run("Cast");
    RunFor(1.5);
    const std::vector<std::string> seen = Reports();
    ASSERT_EQ(seen.size(), 6u) << testing::PrintToString(seen);
    EXPECT_EQ(seen[1], "flash at (-1.5, 1.5, 1.5) from " + As<engine::SceneObject>(atlases[0]->MirrorObj)->Name());

    // The flash begins at half the attack's time; the hit and its sound at half the flash's 0.4 s after that, on
    // the target, raised by 0.6 of its height.
    const float attack = SecondsOf(seen, "attack");
    ASSERT_GT(attack, 0);
    const float began = SecondsOf(seen, "flash begins");
    EXPECT_NEAR(began, attack * 0.5f, 1.5 * kStep);
    EXPECT_NEAR(SecondsOf(seen, "hit shows") - began, 0.2f, 1.5 * kStep);
    EXPECT_EQ(SecondsOf(seen, "hit sounds"), SecondsOf(seen, "hit shows"));
    EXPECT_THAT(seen, testing::Contains("hit at the target (0, 36, 0)"));
}

TEST_F(SkillShowScript, AnEffectRecycledAndReusedBeforeItsAtlasArrivesShowsOnlyTheNewOne) {
    PutEffectBundle("fire", 8);
    PutEffectBundle("ice", 8);
    Run("Recycle");
    DressWhenLoaded("fire", kRed);
    DressWhenLoaded("ice", kIce);
    AwaitEffectAtlases();
    RunFor(1);
    Run("ReportReused");
    EXPECT_THAT(Reports(), ElementsAre("the same object True", "ice built", "showing ice_0 of 4, pooled True"));

    ExpectOnlyTheReusedEffect(Render(), kIce);
}

TEST_F(SkillShowScript, MusicLoopsInTheMixWithNoSilentSample) {
    PutClip("BGM/login", Tone(300, 0.5));
    Run("Music");
    AwaitSounds();
    const double start = MixNow();
    RunFor(2.5);
    const test::Heard heard = Hear(start + 0.02, start + 2.4);
    EXPECT_NEAR(heard.hertz, 300, 3);
    EXPECT_LT(heard.longestSilence, 0.0002);
    EXPECT_GT(heard.level, 0.35);
}

TEST_F(SkillShowScript, ASixthCopyOfAMonstersSoundIsRefusedAndTheMainPlayersIsHeard) {
    PutClip("hit", Tone(500, 1, 0.1));
    Run("Crowd");
    EXPECT_THAT(Reports(), ElementsAre("played 5, a sixth False, the main player's True"));
    AwaitSounds();
    const double start = MixNow();
    RunFor(0.5);
    Run("Crowded");
    EXPECT_THAT(Reports(), ElementsAre("copies 6"));
    // Six copies in step, each at a tenth: a seventh would reach 0.7.
    EXPECT_NEAR(Hear(start + 0.05, start + 0.4).level, 0.6, 0.02);
}

TEST_F(SkillShowScript, EachStageKindShowsWhereItBelongs) {
    PutStageKindAtlases();
    Run("StageKinds");
    RunFor(0.5);
    const engine::Image image = Render();
    SavePng(image, "script_skill_stage_kinds");

    ExpectStageKindsWhereTheyBelong(image);
    const engine::Vector2 at = CSCell::CentreOf(10, 1);
    EXPECT_THAT(At(image, at.x + 30, at.y), IsColor(kBlack));
}

TEST_F(SkillShowScript, AnOverlayStageAddsItsColourToWhatLiesBehind) {
    PutSkillAtlas("501_0", {"plate", {kGrey}, 4, 32, 32});
    PutSkillAtlas("500_0", {"glow", {kGlow}, 4, 32, 16});
    Run("Additive");
    RunFor(0.2);
    const engine::Image image = Render();
    SavePng(image, "script_skill_additive");

    const engine::Vector2 centre = CSCell::CentreOf(3, 1);
    const Color32 sum{kGrey.r, static_cast<std::uint8_t>(kGrey.g + kGlow.g), kGrey.b, 255};
    EXPECT_THAT(At(image, centre.x, centre.y), IsColor(sum, 3));
    EXPECT_THAT(At(image, centre.x, centre.y + 12), IsColor(kGrey));
}

TEST_F(SkillShowScript, ABuffIsScaledToItsAvatar) {
    PutEffectBundle("aura", 20);
    Run("Buff");
    DressWhenLoaded("aura", kYellow);
    AwaitEffectAtlases();
    Run("BuffScale");
    EXPECT_THAT(Reports(), ElementsAre("buff 9 on avatar 2", "buff scaled (2, 2, 2)"));
    const engine::Image image = Render();
    SavePng(image, "script_buff_scaled");

    // 20 units of art drawn for a height of 20 cover 40 on an avatar 40 high.
    const engine::Vector2 centre = CSCell::CentreOf(4, 1);
    EXPECT_THAT(At(image, centre.x + 18, centre.y), IsColor(kYellow));
    EXPECT_THAT(At(image, centre.x - 18, centre.y + 18), IsColor(kYellow));
    EXPECT_THAT(At(image, centre.x + 22, centre.y), IsColor(kBlack));
}

TEST_F(SkillShowScript, ASafeAreaBorderIsDrawnOnceAlongItsEdges) {
    PutEffectBundle("post", 6);
    Run("SafeArea");
    DressWhenLoaded("post", kYellow);
    AwaitEffectAtlases();
    Run("Posts");
    // Six along each 288-unit row, the last on the next corner; two along each 64-unit column.
    EXPECT_THAT(Reports(), ElementsAre("posts 16"));
    const engine::Image image = Render();
    SavePng(image, "script_safe_area_border");
    for (int x = 3; x <= 8; ++x) {
        const engine::Vector2 top = CSCell::CentreOf(x, 1);
        EXPECT_THAT(At(image, top.x, top.y), IsColor(kYellow)) << x;
    }
    const engine::Vector2 inside = CSCell::CentreOf(5, 2);
    EXPECT_THAT(At(image, inside.x, inside.y), IsColor(kBlack));
}

TEST_F(SkillShowScript, ADamageNumberRisesSidewaysAndFadesAway) {
    CSGameManager::Instance()->AddDicDataAtlas("digits", Digits());
    Run("Damage");
    EXPECT_THAT(Reports(), ElementsAre("number at (40, 22, 0)"));
    const engine::Image start = Render();
    SavePng(start, "script_damage_number_start");
    RunFor(0.6);
    const engine::Image risen = Render();
    SavePng(risen, "script_damage_number_risen");
    RunFor(2);
    const engine::Image gone = Render();

    // The three digits have 8, 8 and 7 cells of 2 × 2 pixels; (30, 20) a second for 0.6 s.
    const auto [from, light] = Light(start);
    const auto [to, lightLater] = Light(risen);
    EXPECT_EQ(light, 23 * 4);
    EXPECT_EQ(lightLater, light);
    EXPECT_NEAR(to.x - from.x, 18, 1.5);
    EXPECT_NEAR(to.y - from.y, 12, 1.5);
    // The label is centred on its object, which starts 40 to the right of the avatar.
    const engine::Vector2 over = CSCell::CentreOf(4, 1);
    EXPECT_NEAR(from.x, over.x + 40, 3);
    EXPECT_EQ(Light(gone).second, 0);
}

/// Ten driven minutes of sound would be kept whole, and drawing them would take long and allocate on the renderer's
/// threads: the battle is neither heard nor seen.
class SkillShowBattle : public SkillShowScript {
protected:
    SkillShowBattle() : SkillShowScript(false) { camera->Owner()->SetActive(false); }
};

TEST_F(SkillShowBattle, FiftySkillsAndAHundredDamageNumbersASecondForTenDrivenMinutesMakeNoObjectOnceWarm) {
    PutSkillAtlas("500_0", {"flash", {kRed}, 4, 16, 16});
    PutSkillAtlas("600_0", {"hit", {kBlue}, 4, 16, 16});
    CSGameManager::Instance()->AddDicDataAtlas("digits", Digits());
    Run("StartBattle");
    EXPECT_THAT(Reports(), ElementsAre("battle of 50"));
    // The pools fill in the first ten seconds; the heap settles within the first minute.
    RunFor(10);
    runtime::ScriptRuntime::Collect();
    const std::size_t warmObjects = Footprint::Now().objects;
    RunFor(50);
    runtime::ScriptRuntime::Collect();
    const std::size_t warmBytes = Footprint::Now().memory;
    RunFor(540);
    runtime::ScriptRuntime::Collect();
    const Footprint end = Footprint::Now();
    const double growth = (static_cast<double>(end.memory) - static_cast<double>(warmBytes)) / 1024;
    Run("ReportBattle");
    const std::vector<std::string> tally = Reports();
    ASSERT_EQ(tally.size(), 1u);
    // Each cast found the one before it begun, flash and hit.
    EXPECT_THAT(tally[0], StartsWith("cast 30000, began 30000 flashes and 30000 hits; numbers 60000 on "));
    EXPECT_EQ(end.objects, warmObjects);
    // While scripts cast, the heap in use moves with the machine's load: a few KiB over nine minutes on a quiet
    // machine, up to 5 MiB beside other runs. A leak of 100 bytes a skill or a number would pass 8 MiB.
    EXPECT_LT(growth, 8 * 1024);
    std::cout << tally[0] << "; engine objects " << warmObjects << " after ten seconds, " << end.objects
              << " at the end; heap growth over the last nine minutes " << growth << " KiB\n";
}

}  // namespace
}  // namespace qv::test
