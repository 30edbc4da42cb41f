#include <vector>

#include "avatar/audio/audio_data.h"
#include "avatar/audio/cs_audio.h"
#include "avatar/audio/cs_audio_mgr.h"
#include "avatar/effects/cs_atlas_label.h"
#include "avatar/effects/ui_actor_hurt_effect.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound.h"
#include "engine/world/scene_object.h"
#include "support/game_fixture.h"
#include "support/sounds.h"

namespace qv {
namespace {

using engine::Census;
using engine::ObjectKind;

constexpr int kNumbersPerSecond = 100;
constexpr int kSoundsPerSecond = 50;
constexpr int kSoundNames = 10;

/// The scripts' side: numbers come from a free list and go back to it when they end.
class NumberPool {
public:
    void Show(int direction) {
        if (mFree.empty()) mFree.push_back(Make());
        const Ref<UIActorHurtEffect> number = mFree.back();
        mFree.pop_back();
        number->GetTransform()->LocalPosition({0, 0, 0});
        number->Init(direction, 0);
    }

private:
    Ref<UIActorHurtEffect> Make() {
        const auto object = New<engine::SceneObject>("number");
        const auto label = New<engine::SceneObject>("label");
        label->GetTransform()->SetParent(object->GetTransform(), false);
        label->AttachComponent<CSAtlasLabel>()->mType = ThrowTextType::NormalDamage;
        auto number = object->AttachComponent<UIActorHurtEffect>();
        number->SetAction([this, self = number.Get()] { mFree.push_back(self); });
        CSHeadMain::hurtCloneList->Add(number);
        return number;
    }

    std::vector<Ref<UIActorHurtEffect>> mFree;
};

class BusyEffectsTest : public test::GameFixture {
protected:
    BusyEffectsTest() {
        world.onFrameEnd += [this] { device.Advance(kStep); };
        for (int i = 0; i < kSoundNames; ++i) {
            const std::vector<std::uint8_t> wav = engine::EncodeWav(test::Tone(300 + 50 * i, 0.2));
            PutBundle("Audio/hit" + std::to_string(i),
                      {{"hit" + std::to_string(i) + ".wav", {wav.begin(), wav.end()}}});
        }
    }

    /// One frame at the busiest rates: numbers and monster sounds, spread evenly over the frames.
    void Frame() {
        ++frame;
        for (; shown * 60 < static_cast<long>(frame) * kNumbersPerSecond; ++shown) numbers.Show(shown % 8);
        for (; played * 60 < static_cast<long>(frame) * kSoundsPerSecond; ++played) {
            accepted +=
                !!CSAudioMgr::Instance()->Play(EAudioType::Monster, false, "hit" + std::to_string(played % kSoundNames),
                                               0, 0.1f, false, true, false, false, 0);
        }
        RunFrames();
    }

    static std::size_t SceneObjects() { return Census::OfKind(ObjectKind::SceneObject).size(); }

    engine::AudioDevice device{engine::AudioMode::Silent};
    NumberPool numbers;
    int frame = 0;
    long shown = 0;
    long played = 0;
    long accepted = 0;
};

TEST_F(BusyEffectsTest, TenMinutesOfNumbersAndSoundsMakeNoSceneObjectOnceWarm) {
    for (int i = 0; i < 60 * 10; ++i) Frame();
    const std::size_t warm = SceneObjects();
    const std::size_t everything = Census::All().size();
    for (int i = 0; i < 60 * 60 * 10; ++i) Frame();
    EXPECT_EQ(SceneObjects(), warm);
    EXPECT_EQ(Census::All().size(), everything);
    EXPECT_EQ(shown, 100L * 60 * 10 + 100L * 10);
    EXPECT_EQ(accepted, played);
    EXPECT_LE(CSAudioMgr::Instance()->mAudioList->Count(), kSoundsPerSecond);
    EXPECT_LE(CSHeadMain::hurtCloneList->Count(), 300);
}

}  // namespace
}  // namespace qv
