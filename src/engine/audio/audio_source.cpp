/*
 * Turns plays and property changes into calls on a `Voice`, made anew for each play. While there
 * is one it knows the position; otherwise `mStartPosition` does.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/mixer.h"

namespace qv::engine {
namespace {

constexpr float kMaxPitch = 10;

// NaN becomes 0.
float Limit(float value, float highest) {
    return value > 0 ? std::min(value, highest) : 0;
}

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

double AudioSource::AudioClock() {
    return Mixer::Current() ? Mixer::Current()->Clock() : 0;
}

void AudioSource::Clip(const Ref<AudioClip>& clip) {
    if (clip == mClip) return;
    Stop();
    mClip = clip;
}

void AudioSource::Loop(bool loop) {
    mLoop = loop;
    UpdateVoice();
}

void AudioSource::Volume(float volume) {
    mVolume = Limit(volume, 1);
    UpdateVoice();
}

void AudioSource::Pitch(float pitch) {
    mPitch = Limit(pitch, kMaxPitch);
    UpdateVoice();
}

float AudioSource::Position() const {
    return mVoice ? static_cast<float>(mVoice->Position()) : mStartPosition;
}

void AudioSource::Position(float seconds) {
    const float position = Limit(seconds, mClip.IsEmpty() ? 0 : mClip->Length());
    if (IsPlaying()) return mVoice->Seek(position);
    // A voice that has played out would go on answering `Position` with the clip's length.
    mVoice.reset();
    mStartPosition = position;
}

bool AudioSource::IsPlaying() const {
    return mVoice && mVoice->IsPlaying();
}

void AudioSource::PlayScheduled(double time) {
    if (mClip.IsEmpty() || !IsActiveAndEnabled()) return;
    // Gives up the old voice's place first, or the new one could be refused at the mixer's limit.
    mVoice.reset();
    // The start position serves one play: after `Position(3)`, the first `Play` begins at 3
    // seconds and the next at 0.
    mVoice = std::make_unique<Voice>(mClip->Samples(), Voice::Settings{mVolume, mPitch, mLoop},
                                     std::exchange(mStartPosition, 0), time);
}

void AudioSource::Stop() {
    mVoice.reset();
    mStartPosition = 0;
}

void AudioSource::UpdateVoice() {
    if (mVoice) mVoice->Apply({mVolume, mPitch, mLoop});
}

}  // namespace qv::engine
