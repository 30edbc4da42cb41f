#pragma once

#include "avatar/audio/cs_data_base.h"

namespace qv {

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Plays a clip over and over with no gap: two sources take turns, each starting a little before the other ends.
class QV_SCRIPT CSLoopAudio final : public engine::Component {
public:
    /// How long two passes overlap, in seconds.
    static constexpr float kOverlap = 0.1f;

    Ref<engine::AudioSource> a1;
    Ref<engine::AudioSource> a2;
    /// The source that plays now.
    Ref<engine::AudioSource> cur;
    /// Passes started so far.
    int count = 0;
    bool isBegin = false;
    float volume = 1;

    /// Starts the first pass at once.
    void Begin(const Ref<engine::AudioClip>& clip, float volume);
    /// The volume of both sources.
    void SetVolume(float v);
    /// The number of the source that starts next: 0 for `a1`, 1 for `a2`.
    int GetCurAudio() const { return count % 2; }

private:
    void OnFrame() override;
    void DropReferences() override;

    void StartNext();
};

/// The scene object of a sound, with its source.
class QV_SCRIPT CSAudioComponent final : public CSComponentBase {
public:
    Ref<engine::AudioSource> audioSource;
    bool isLoop = false;
    /// Made for the first looping music.
    Ref<CSLoopAudio> loopAudio;

    /// Looping background music goes through `loopAudio`; anything else plays on the source.
    void Play(bool isLoop, bool isBg, float volume);
    /// Whether it is heard: looping music while its loop runs, anything else while the source plays.
    bool IsPlaying() const;
    void SetLoopVolume(float v);

    using CSComponentBase::CSOnDestroy;
    void CSUpdate() override {}
    /// Also switches the loop off.
    void CSOnDestroy() override;

protected:
    void DropReferences() override;
};

}  // namespace qv
