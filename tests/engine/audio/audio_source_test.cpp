/*
 * Plays generated sounds through AudioSource and measures pitch, level and silence in the result.
 * In the driven tests time passes only when the test advances the device, and the device records
 * its mix, so a moment in a test is an exact place in the recording. The last two tests open the
 * device in speaker mode with a chosen library driver and need a process of their own. Times given
 * to Hear count from the creation of the device.
 */
#include "engine/audio/audio_source.h"

#include <cstdlib>
#include <thread>

#include "base/file.h"
#include "engine/audio/audio_device.h"
#include "support/process.h"
#include "support/sounds.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

struct AudioTest : test::WorldFixture {
    static Ref<AudioSource> SourceOf(Sound sound) {
        auto source = MakeComponent<AudioSource>();
        source->Clip(New<AudioClip>("clip", std::move(sound)));
        return source;
    }

    /// The library reads its settings once a process, on its first use: the test goes on only in a process of its own.
    [[nodiscard]] static bool UseDriver(const char* name) {
        // A false result means that the calling test must return at once. The variable has to be
        // set before the first AudioDevice is made, as a later change would go unread.
        if (!test::InAProcessOfItsOwn()) return false;
        setenv("ALSOFT_DRIVERS", name, 1);
        return true;
    }
};

struct DrivenAudioTest : AudioTest {
    void Pass(double seconds) {
        // The time is rounded to whole steps, so a duration that is no multiple of kStep passes
        // only approximately. World frames do not run here, just the device.
        for (int frame = 0; frame < std::lround(seconds / kStep); ++frame) device.Advance(kStep);
    }
    test::Heard Hear(double from, double to, int channel = 0) const {
        return test::Listen(device.Mix(), from, to, channel);
    }

    // The device exists before the test body starts, so its clock and its mix begin at 0 for each
    // test.
    AudioDevice device{AudioMode::Driven};
};

TEST_F(DrivenAudioTest, TheMixHasTheRightPitchVolumeAndLength) {
    const auto source = SourceOf(test::Tone(440, 2, 0.8, 22050));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Pass(0.5);
    EXPECT_NEAR(source->Position(), 0.5, 0.001);
    source->Pitch(1.5);
    source->Volume(0.25);
    // Half a second of the two has been played, and the other 1.5 seconds at pitch 1.5 take 1
    // second. The sound therefore ends at 1.5, at 440 * 1.5 = 660 hertz and a level of 0.8 * 0.25
    // = 0.2. The windows below keep clear of both changes.
    Pass(1.5);

    for (const int channel : {0, 1}) {
        EXPECT_NEAR(Hear(0, 0.5, channel).hertz, 440, 3);
        EXPECT_NEAR(Hear(0, 0.5, channel).level, 0.8, 0.01);
    }
    EXPECT_NEAR(Hear(0.55, 1.49).hertz, 660, 3);
    EXPECT_NEAR(Hear(0.55, 1.49).level, 0.2, 0.01);
    EXPECT_EQ(Hear(1.51, 2).level, 0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Position(), 2);
}

TEST_F(DrivenAudioTest, ALoopHasNoGapAndEndsWhenSwitchedOff) {
    const auto source = SourceOf(test::Tone(400, 0.25));
    source->Loop(true);
    source->Play();
    Pass(1.1);
    // Four rounds of 0.25 seconds are over, and the fifth is 0.1 seconds in.
    EXPECT_NEAR(source->Position(), 0.1, 0.001);
    // Switching the loop off lets the current round finish, so the sound ends at 5 * 0.25 = 1.25
    // seconds and not at 1.1.
    source->Loop(false);
    Pass(0.4);
    EXPECT_NEAR(Hear(0, 1.25).hertz, 400, 2);
    EXPECT_LT(Hear(0, 1.25).longestSilence, 0.0001);
    EXPECT_EQ(Hear(1.26, 1.5).level, 0);
}

TEST_F(DrivenAudioTest, SourcesAddUpAndKeepTheirChannels) {
    // The samples are 16 bits wide, so 8192 is a level of 0.25 and 4096 one of 0.125. The first
    // clip is stereo with a silent right side, while the mono one goes to both sides at full
    // level. That makes 0.25 + 0.125 = 0.375 on the left and 0.125 on the right.
    const auto left = SourceOf({2, 44100, {8192, 0, 8192, 0}});
    const auto both = SourceOf({1, 44100, {4096, 4096}});
    for (const auto& source : {left, both}) {
        source->Loop(true);
        source->Play();
    }
    Pass(0.1);
    EXPECT_NEAR(Hear(0, 0.1, 0).level, 0.375, 0.001);
    EXPECT_NEAR(Hear(0, 0.1, 1).level, 0.125, 0.001);
}

TEST_F(DrivenAudioTest, AScheduledStartKeepsItsTimeAndAPastOneMeansNow) {
    const auto source = SourceOf(test::Tone(1000, 0.1));
    Pass(0.5);
    source->PlayScheduled(0.1);
    // The clock stands at 0.5, so this moves the start to 0.755. It replaces the call above, whose
    // time is already past and would have meant an immediate start.
    source->PlayScheduled(AudioSource::AudioClock() + 0.255);
    // A source that waits for its scheduled time already counts as playing.
    EXPECT_TRUE(source->IsPlaying());
    Pass(0.5);
    // The clock is now at 1 and the tone from 0.755 has ended. A start at 0.1 is past, so the
    // sound begins right here.
    source->PlayScheduled(0.1);
    Pass(0.2);
    EXPECT_EQ(Hear(0, 0.755).level, 0);
    EXPECT_GT(Hear(0.755, 0.757).level, 0.4);
    EXPECT_GT(Hear(1, 1.002).level, 0.4);
}

TEST_F(DrivenAudioTest, ThePositionCanBeSetBeforeAndDuringAPlay) {
    const auto source = SourceOf(test::Tone(440, 1));
    source->Position(0.5);
    source->Play();
    Pass(0.1);
    EXPECT_NEAR(source->Position(), 0.6, 0.001);
    source->Position(0.2f);
    Pass(0.1);
    EXPECT_NEAR(source->Position(), 0.3, 0.001);
    // A position set before the first Play is honoured, but calling Play during a play starts
    // again from 0.
    source->Play();
    EXPECT_EQ(source->Position(), 0);
    // A position far beyond the end, too large for any sample index, simply ends the play at the
    // next step.
    source->Position(1e30f);
    Pass(kStep);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(DrivenAudioTest, ItOutlastsItsClipsDestructionButNotAnAncestorsDeactivation) {
    const auto parent = MakeObject("parent");
    const auto source = MakeObject("child", parent)->AttachComponent<AudioSource>();
    source->Clip(New<AudioClip>("clip", test::Tone(440, 2)));
    source->Play();
    DestroyImmediately(source->Clip());
    Pass(0.2);
    EXPECT_NEAR(Hear(0.1, 0.2).level, 0.5, 0.01);

    parent->SetActive(false);
    // Play on a source whose parent is inactive has no effect, and activating the parent again
    // neither resumes the old sound nor starts this one.
    source->Play();
    parent->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    Pass(0.2);
    EXPECT_EQ(Hear(0.21, 0.4).level, 0);
}

TEST_F(DrivenAudioTest, ThousandsOfSoundsComeAndGo) {
    for (int i = 0; i < 2000; ++i) {
        const auto source = SourceOf(test::Tone(440, 0.001));
        source->Play();
        ASSERT_TRUE(source->IsPlaying()) << i;
        device.Advance(0.002);
    }
    // A step is 88.2 samples, and the fractions are not lost.
    device.SaveMix(home / "mix.wav");
    // The 2000 steps of 0.002 seconds make 4 seconds, or 176400 frames. Dropping the 0.2 of a
    // frame in each step would leave 400 too few.
    EXPECT_EQ(DecodeSound(AsBytes(ReadFile(home / "mix.wav"))).Frames(), 4 * 44100u);
    EXPECT_GT(Hear(3.998, 4).level, 0.4);
}

TEST_F(DrivenAudioTest, ALongRunKeepsTheFirstMinutesOfTheMixAndTheLogSaysSoOnce) {
    const auto source = SourceOf(test::Tone(440, 1));
    source->Loop(true);
    source->Play();
    const double kept = AudioDevice::kKeptMixSeconds;
    Pass(kept + 1);
    EXPECT_NEAR(device.Mix().Seconds(), kept, kStep);
    EXPECT_NEAR(Hear(kept - 1, kept - kStep).hertz, 440, 3);
    // This second run past the limit shows that the mix does not grow, that playback goes on
    // regardless, and that the message is not repeated.
    Pass(1);
    EXPECT_NEAR(device.Mix().Seconds(), kept, kStep);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(log.Count("keeps only the first"), 1);
}

TEST_F(AudioTest, WithoutASoundDeviceSoundsTakeTheirTimeAndTheLogSaysSoOnce) {
    if (!UseDriver("none")) return;
    const auto source = SourceOf(test::Tone(440, 1));
    {
        // The device lives in a block of its own, so that the source can be checked after the
        // device has gone.
        AudioDevice device(AudioMode::Speakers);
        source->Play();
        device.Advance(0.75);
        EXPECT_NEAR(source->Position(), 0.75, 0.001);
        // That makes 1.25 seconds in all, past the end of the one-second clip: even without
        // output, a sound must finish on time.
        device.Advance(0.5);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_THROW(device.Mix(), InvalidOperationError);
        source->Play();
    }
    // The source was started again just before the device was destroyed, and it must not go on
    // claiming to play.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count("playing silently"), 1);
}

TEST_F(AudioTest, OnASoundDeviceASoundPlaysByTheDevicesOwnClock) {
    if (!UseDriver("null")) return;
    const AudioDevice device(AudioMode::Speakers);
    ASSERT_EQ(device.Mode(), AudioMode::Speakers);
    const auto source = SourceOf(test::Tone(440, 0.1));
    // The loop keeps the short clip from ending before IsPlaying is checked, however slowly this
    // thread runs. Once it is switched off, the sound stops at the end of its round.
    source->Loop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Loop(false);
    // Advance is not called here, since the device's own clock moves the sound. The limit of 2000
    // waits of 10 ms, at least 20 seconds, only keeps a stuck sound from hanging the test.
    for (int i = 0; i < 2000 && source->IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(source->Position(), source->Clip()->Length());
}

}  // namespace
}  // namespace qv::engine
