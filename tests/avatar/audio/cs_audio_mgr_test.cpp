/*
 * Plays generated tones through the audio manager and measures what comes out of a driven device.
 * The fixture moves the device on by one step at the end of each frame, so running frames both
 * drives the manager and lengthens the mix. A typical test packs its clips, asks for a sound,
 * waits until it has loaded, notes the mix's length as its start and listens to a window after it.
 * Sound objects are pooled, so several tests check that a reused one carries nothing over from its
 * earlier use.
 */
#include "avatar/audio/cs_audio_mgr.h"

#include "avatar/audio/audio_data.h"
#include "avatar/audio/cs_audio.h"
#include "avatar/audio/cs_audio_component.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/world/scene_object.h"
#include "game/cs_game_manager.h"
#include "platform/yv_voice_mgr.h"
#include "support/game_fixture.h"
#include "support/sounds.h"

namespace qv {
namespace {

// Bundles take their assets as strings, so the encoded bytes are copied into one unchanged.
std::string WavOf(const engine::Sound& sound) {
    const std::vector<std::uint8_t> bytes = engine::EncodeWav(sound);
    return {bytes.begin(), bytes.end()};
}

class AudioMgrTest : public test::GameFixture {
protected:
    AudioMgrTest() {
        world.onFrameEnd += [this] { device.Advance(kStep); };
        audio = CSAudioMgr::Instance();
    }

    /// A clip in the audio folder, as the game's bundles hold it.
    static void PutClip(const std::string& name, const engine::Sound& sound) {
        PutBundle("Audio/" + name, {{name + ".wav", WavOf(sound)}});
    }

    // Volume is in hundredths and the slider scales it: 80 at 0.5 plays at 0.4. Both sliders get
    // the same value, so a test need not care which of them its type reads.
    static Ref<AudioData> Request(int type, int volume, const std::string& path, float slider = 1) {
        auto request = New<AudioData>();
        request->type = type;
        request->volume = volume;
        request->resourcePath = path;
        request->bgMusicSlider = request->effectSoundSlider = slider;
        return request;
    }

    // The 0 before the volume is the fade time. The result is null when the manager refuses the
    // sound, so a caller checks it or hands it to AwaitLoaded, which does.
    Ref<CSAudio> Effect(const std::string& name, bool isMainPlayer = false, float volume = 1) {
        return audio->Play(EAudioType::Monster, isMainPlayer, name, 0, volume, false, true, false, false, 0);
    }

    // A null sound fails at once, before the wait could read through it.
    void AwaitLoaded(const Ref<CSAudio>& sound) {
        ASSERT_TRUE(sound);
        ASSERT_TRUE(RunUntil([&] { return !sound->isLoading; }));
    }

    /// The mix's length so far, in seconds.
    double MixNow() const { return device.Mix().Seconds(); }
    // Both ends are seconds on the mix's own clock, the one that MixNow reads.
    test::Heard Hear(double from, double to) const { return test::Listen(device.Mix(), from, to); }

    engine::AudioDevice device{engine::AudioMode::Driven};
    Ref<CSAudioMgr> audio;
};

TEST_F(AudioMgrTest, TheManagerStandsAmongTheGlobalOnesAndGoesAtEveryClear) {
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->Owner()->GetTransform()->Parent(), CSGameManager::Instance()->Root()->GetTransform());
    EXPECT_TRUE(audio->mIsEnable);

    CSGameManager::Instance()->Clear();
    RunFrames();
    // The held reference itself reads as null once its object has gone. The manager comes back
    // only with Init.
    EXPECT_FALSE(audio);
    EXPECT_FALSE(CSAudioMgr::Instance());
    CSGameManager::Instance()->Init();
    EXPECT_TRUE(CSAudioMgr::Instance());
}

TEST_F(AudioMgrTest, SoundsStillPlayingWhenTheManagerGoesEndAndLetGoOfTheirPoolItems) {
    PutClip("hit", test::Tone(500, 1, 0.1));
    PutClip("theme", test::Tone(300, 0.5));
    const Ref<CSAudio> hit = Effect("hit");
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 0, 0);
    AwaitLoaded(hit);
    AwaitLoaded(music);
    ASSERT_TRUE(hit->PoolItem());

    CSGameManager::Instance()->Clear();
    RunFrames();
    // The test's own references keep both sounds readable after the manager has gone.
    for (const auto& sound : {hit, music}) {
        EXPECT_TRUE(sound->HasEnded());
        EXPECT_FALSE(sound->PoolItem());
    }
}

TEST_F(AudioMgrTest, MusicLoopsWithNoSilentSampleUnderTheManager) {
    PutClip("BGM/login", test::Tone(300, 0.5));
    audio->PlayLoginBGM(0.8f);
    const Ref<CSAudio> music = audio->mCurBgm;
    AwaitLoaded(music);
    const double start = MixNow();
    RunFor(2.5);

    // The half-second clip joins itself four times inside this window, and a gap at a join would
    // show as silence. The expected level is the tone's 0.5 times the 0.8 asked for, or 0.4.
    EXPECT_NEAR(Hear(start + 0.02, start + 2.4).hertz, 300, 3);
    EXPECT_LT(Hear(start + 0.02, start + 2.4).longestSilence, 0.0002);
    EXPECT_GT(Hear(start + 0.02, start + 2.4).level, 0.35);
    EXPECT_EQ(music->audioComponent->Owner()->GetTransform()->Parent(), audio->GetTransform());
    EXPECT_GE(music->audioComponent->loopAudio->count, 5);
    EXPECT_EQ(audio->GetAudioNum("BGM/login"), 1);
}

TEST_F(AudioMgrTest, LoopingMusicReadsAsPlayingWhileHeard) {
    PutClip("theme", test::Tone(300, 0.5));
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 0, 0);
    AwaitLoaded(music);
    // 1.2 s lies in the third pass of the half-second clip, so the music has already started over
    // twice.
    RunFor(1.2);
    EXPECT_TRUE(music->isPlaying);
}

TEST_F(AudioMgrTest, APooledSoundThatOnceLoopedAsMusicPlaysItsNextClipToTheEnd) {
    PutClip("wind", test::Tone(200, 0.5));
    PutClip("hit", test::Tone(500, 0.5));
    const Ref<CSAudio> wind = audio->Play(EAudioType::UI, false, "wind", 0, 1, true, true, false, true, 0);
    AwaitLoaded(wind);
    RunFor(1);
    audio->RemoveAudio(wind);

    const Ref<CSAudio> hit = Effect("hit");
    // The pool must hand back the very same object, or the test would show nothing about a loop
    // left over from the earlier use.
    ASSERT_EQ(hit, wind);
    AwaitLoaded(hit);
    const double start = MixNow();
    RunFor(0.3);
    EXPECT_EQ(audio->GetAudioNum("hit"), 1);
    EXPECT_NEAR(Hear(start + 0.05, start + 0.25).hertz, 500, 3);
    // 0.8 s after the start the half-second clip is over; a sound that still looped would remain
    // listed.
    RunFor(0.5);
    EXPECT_EQ(audio->GetAudioNum("hit"), 0);
}

TEST_F(AudioMgrTest, ASoundGivenAFadeFadesInToItsVolume) {
    PutClip("rain", test::Tone(400, 3));
    const Ref<CSAudio> rain = audio->Play(EAudioType::Monster, false, "rain", 2, 0.8f, false, true, false, false, 0);
    AwaitLoaded(rain);
    const double start = MixNow();
    // The run outlasts the 2 s fade, while the 3 s clip is still sounding in the last window.
    RunFor(2.5);
    EXPECT_LT(Hear(start, start + 0.1).level, Hear(start + 0.5, start + 0.6).level);
    // The tone's 0.5 at the volume asked for.
    EXPECT_NEAR(Hear(start + 2.3, start + 2.5).level, 0.4, 0.02);
    EXPECT_EQ(rain->fadeInTime, 0);
}

TEST_F(AudioMgrTest, ASixthCopyOfAMonstersSoundIsRefusedAndTheMainPlayersIsNot) {
    PutClip("hit", test::Tone(500, 1, 0.1));
    std::vector<Ref<CSAudio>> copies;
    copies.reserve(6);
    for (int i = 0; i < 5; ++i) copies.push_back(Effect("hit"));
    // No frame has run since the first request, so the limit of five counts sounds that are still
    // loading.
    EXPECT_FALSE(Effect("hit"));
    copies.push_back(Effect("hit", true));
    for (const auto& copy : copies) AwaitLoaded(copy);
    const double start = MixNow();
    RunFor(0.5);

    // Six copies in step, each at a tenth: a seventh would reach 0.7.
    EXPECT_NEAR(Hear(start + 0.05, start + 0.4).level, 0.6, 0.02);
    EXPECT_EQ(audio->GetAudioNum("hit"), 6);

    // This makes 1.2 s in all, past the end of the one-second clip, so every copy has finished.
    RunFor(0.7);
    EXPECT_EQ(audio->GetAudioNum("hit"), 0);
    EXPECT_FALSE(copies[0]->audioComponent->Owner()->ActiveSelf());
    // Ended sounds went back to their pool, and come out again with their sound objects.
    const Ref<CSAudio> again = Effect("hit");
    EXPECT_TRUE(std::find(copies.begin(), copies.end(), again) != copies.end());
}

TEST_F(AudioMgrTest, ARequestPlaysAtItsSliderVolumeAndPitchOrNotAtAll) {
    PutClip("tone", test::Tone(400, 0.5, 1));
    struct Case {
        int type;
        int volume;
        float slider;
        int pitch;
        double level;
        double hertz;
    };
    // The level is volume / 100 times the slider, on a tone of full strength. Pitch is in
    // hundredths as well: 120 turns 400 Hz into 480, and 0 leaves it alone.
    const Case cases[] = {
        {EAudioType::UI, 80, 0.5f, 0, 0.4, 400},
        {EAudioType::SkillEffect, 100, 1, 120, 1, 480},
        {EAudioType::Player, 50, 0.01f, 0, 0, 0},  // 0.005 is silence, but it plays.
    };
    for (const Case& c : cases) {
        const Ref<CSAudio> sound =
            audio->Play(false, 7, Request(c.type, c.volume, "tone", c.slider), nullptr, 0, c.pitch);
        AwaitLoaded(sound);
        EXPECT_EQ(sound->tblID, 7);
        const double start = MixNow();
        RunFor(0.3);
        EXPECT_NEAR(Hear(start + 0.02, start + 0.3).level, c.level, 0.01) << c.type;
        EXPECT_NEAR(Hear(start + 0.02, start + 0.3).hertz, c.hertz, 8) << c.type;
        // Lets the half-second clip finish, so that the next case is heard by itself.
        RunFor(0.5);
    }
    // A request of these types gets no sound, and neither does a null request.
    for (const int type : {EAudioType::None, EAudioType::NPC, 9}) {
        EXPECT_FALSE(audio->Play(false, 7, Request(type, 100, "tone"), nullptr, 0, 0)) << type;
    }
    EXPECT_FALSE(audio->Play(false, 7, nullptr, nullptr, 0, 0));
}

TEST_F(AudioMgrTest, DelayedMusicStartsThatLongAfterItsClipIsReady) {
    PutClip("theme", test::Tone(300, 0.5));
    // The 150 is in hundredths of a second. The two windows close in on a start at 1.5 s: silence
    // up to 1.45, sound from 1.55.
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 150, 0);
    AwaitLoaded(music);
    const double start = MixNow();
    RunFor(2);
    EXPECT_EQ(Hear(start, start + 1.45).level, 0);
    EXPECT_GT(Hear(start + 1.55, start + 1.9).level, 0.4);
}

TEST_F(AudioMgrTest, DelayedMusicAfterEarlierMusicStillWaitsForItsOwnClip) {
    PutClip("first", test::Tone(200, 0.5));
    PutClip("theme", test::Tone(300, 0.5));
    const Ref<CSAudio> first = audio->Play(false, 0, Request(EAudioType::BGM, 100, "first"), nullptr, 0, 0);
    AwaitLoaded(first);
    RunFor(2);
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 150, 0);
    // The new music takes over the earlier one's object. Its delay must count from the arrival of
    // its own clip, although that object has already been playing for 2 s.
    ASSERT_EQ(music, first);
    AwaitLoaded(music);
    const double start = MixNow();
    RunFor(2);
    EXPECT_EQ(Hear(start, start + 1.45).level, 0);
    EXPECT_GT(Hear(start + 1.55, start + 1.9).level, 0.4);
}

TEST_F(AudioMgrTest, AnNpcVoiceScalesTheMusicAtOnceOrByAFade) {
    PutClip("theme", test::Tone(300, 0.5));
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 0, 0);
    AwaitLoaded(music);

    // The two factors multiply: 0.5 * 0.4 is 0.2. With no fade, the playing source has the new
    // volume before another frame runs.
    audio->SetBgVolume(0.5f, EAudioType::NPC, 0.4f, 0);
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    EXPECT_FLOAT_EQ(music->audioComponent->loopAudio->a1->Volume(), 0.2f);

    audio->SetBgVolume(1, EAudioType::NPC, 0.8f, 2);
    RunFrames();
    // Early in the 2 s fade the volume lies strictly between the old 0.2 and the new 0.8, so it
    // neither jumps nor waits.
    EXPECT_GT(music->volume, 0.2f);
    EXPECT_LT(music->volume, 0.8f);
    ASSERT_TRUE(RunUntil([&] { return music->fadeInTime == 0; }));
    EXPECT_NEAR(music->volume, 0.8f, 0.01f);

    // As in a request, 0.005 is taken as silence, and the slider itself is stored as 0.
    audio->SetBgVolume(0.005f);
    EXPECT_EQ(CSAudioMgr::bgMusicSlider, 0);
    EXPECT_EQ(music->volume, 0);
}

TEST_F(AudioMgrTest, AMissingOrBrokenClipLeavesNothingListed) {
    PutBundle("Audio/broken", {{"broken.wav", "not a sound"}});
    PutClip("fine", test::Tone(300, 0.2));
    int removed = 0;
    audio->RegRemoveAudioCallBack([&](const Ref<CSAudio>&) { ++removed; });

    // A missing clip is refused at once with null. A broken one gives a sound first, which is
    // removed later, after its clip has failed.
    EXPECT_FALSE(Effect("missing"));
    EXPECT_FALSE(audio->Play(false, 0, Request(EAudioType::BGM, 100, "missing"), nullptr, 0, 0));
    // This is one round more than the limit of five copies: if failed sounds were still counted,
    // the sixth would be refused.
    for (int i = 0; i < 6; ++i) {
        const Ref<CSAudio> broken = Effect("broken");
        ASSERT_TRUE(broken) << i;
        ASSERT_TRUE(RunUntil([&] { return audio->GetAudioNum("broken") == 0; })) << i;
    }
    // Only the broken sounds are reported as removed; the refused requests are not.
    EXPECT_EQ(removed, 6);
    EXPECT_EQ(audio->GetAudioNum("missing"), 0);
    EXPECT_EQ(audio->mAudioList->Count(), 0);
    AwaitLoaded(Effect("fine"));
    log.TakeExceptions();
}

TEST_F(AudioMgrTest, ASoundRemovedBeforeItsClipArrivesDoesNotPlayItOnItsNextUse) {
    PutClip("low", test::Tone(200, 0.5));
    PutClip("high", test::Tone(800, 0.5));
    AwaitLoaded(Effect("high"));  // So that the next request for it is served at once.
    const Ref<CSAudio> first = Effect("low");
    const Ref<CSAudio> keeper = Effect("low");  // Keeps the clip loading after `first` lets go of it.
    audio->RemoveAudio(first);
    const Ref<CSAudio> reused = Effect("high");
    EXPECT_EQ(reused, first);
    AwaitLoaded(reused);
    // Once the keeper has loaded, the low clip has arrived, so a late delivery to the reused sound
    // would show in the checks below.
    AwaitLoaded(keeper);
    RunFor(0.1);
    EXPECT_EQ(reused->audioComponent->audioSource->Clip()->Name(), "high");
    EXPECT_EQ(reused->resPath, DataPath("Audio/high"));
    EXPECT_TRUE(keeper->audioComponent->audioSource->IsPlaying());
}

TEST_F(AudioMgrTest, ClearingReportsTheMusicOnceAndLeavesTheManagerEmpty) {
    PutClip("theme", test::Tone(300, 0.5));
    PutClip("hit", test::Tone(500, 1));
    std::vector<Ref<CSAudio>> removed;
    const Callback<void(const Ref<CSAudio>&)> count = [&](const Ref<CSAudio>& sound) { removed.push_back(sound); };
    audio->RegRemoveAudioCallBack(count);
    // The same callback is registered twice on purpose: each sound must still be reported once.
    audio->RegRemoveAudioCallBack(count);
    const Ref<CSAudio> music = audio->Play(false, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 0, 0);
    const Ref<CSAudio> hit = Effect("hit");
    AwaitLoaded(hit);

    audio->ClearOnReturn();
    // The comparison fixes the order too: the effect first, then the music. Only the effect was
    // waited for, so the music may still be loading when it is cleared.
    EXPECT_EQ(removed, (std::vector<Ref<CSAudio>>{hit, music}));
    EXPECT_FALSE(audio->mCurBgm);
    EXPECT_EQ(audio->mAudioList->Count(), 0);
    const double start = MixNow();
    RunFor(0.2);
    EXPECT_EQ(Hear(start + 0.02, start + 0.2).level, 0);
}

TEST_F(AudioMgrTest, WhileVoiceTalkIsOpenTheManagerStaysOffButLoginMusicIsSetUp) {
    PutClip("BGM/login", test::Tone(300, 0.5));
    audio->EnableAudioMgr(false);
    YvVoiceMgr::Instance()->isOpenVoiceSpeak(true);
    // Turning the manager on has no effect while voice talk is open: it stays disabled and its
    // object inactive.
    audio->EnableAudioMgr(true);
    EXPECT_FALSE(audio->mIsEnable);
    EXPECT_FALSE(audio->Owner()->ActiveSelf());
    EXPECT_FALSE(Effect("hit", true));
    EXPECT_FALSE(audio->Play(true, 0, Request(EAudioType::BGM, 100, "theme"), nullptr, 0, 0));

    audio->PlayLoginBGM(1);
    ASSERT_TRUE(audio->mCurBgm);
    // The clip loads although the manager is off. The music's object hangs below the manager's, so
    // it is inactive in the hierarchy.
    AwaitLoaded(audio->mCurBgm);
    EXPECT_FALSE(audio->mCurBgm->audioComponent->Owner()->ActiveInHierarchy());

    YvVoiceMgr::Instance()->isOpenVoiceSpeak(false);
    // Enabling is asked for again after voice talk closes, and this time it takes hold.
    audio->EnableAudioMgr(true);
    EXPECT_TRUE(audio->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace qv
