#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/world/component.h"

namespace qv::engine {

class Voice;

/// Plays one clip at a time, the same wherever its object stands and whatever the time scale is. It stops when it is
/// disabled or its object is deactivated, and does not start again by itself.
class QV_SCRIPT AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// The seconds that the sound device has been running, for `PlayScheduled`.
    QV_PROPERTY static double AudioClock();

    /// Setting another clip stops the source.
    QV_PROPERTY QV_STORED const Ref<AudioClip>& Clip() const { return mClip; }
    QV_PROPERTY void Clip(const Ref<AudioClip>& clip);
    QV_PROPERTY QV_STORED bool Loop() const { return mLoop; }
    QV_PROPERTY void Loop(bool loop);
    /// From 0 to 1.
    QV_PROPERTY QV_STORED float Volume() const { return mVolume; }
    QV_PROPERTY void Volume(float volume);
    /// A factor on the speed, from 0 to 10.
    QV_PROPERTY QV_STORED float Pitch() const { return mPitch; }
    QV_PROPERTY void Pitch(float pitch);

    /// Seconds into the clip: its length once it has played to the end, and 0 after `Stop`. Set while the source does
    /// not play, it is where the next play begins.
    QV_PROPERTY float Position() const;
    QV_PROPERTY void Position(float seconds);

    /// True straight after a play, also a scheduled one.
    QV_PROPERTY bool IsPlaying() const;

    /// Starts afresh. It changes nothing without a clip, or unless the source is active and enabled.
    void Play() { PlayScheduled(0); }
    /// The same, when `AudioClock` reaches `time`. A time in the past means now.
    void PlayScheduled(double time);
    void Stop();

private:
    void OnDeactivated() override { Stop(); }
    void DropReferences() override { Clip(nullptr); }

    void UpdateVoice();

    Ref<AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1;
    float mPitch = 1;
    float mStartPosition = 0;
    std::unique_ptr<Voice> mVoice;
};

}  // namespace qv::engine
