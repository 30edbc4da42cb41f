/*
 * Picks a mixer for the wanted mode and passes each frame's time on to it, collecting the mix
 * while driven.
 */
#include "engine/audio/audio_device.h"

#include <fmt/core.h>

#include "base/file.h"
#include "engine/audio/mixer.h"
#include "engine/world/log.h"

namespace qv::engine {

AudioDevice::AudioDevice(AudioMode mode) : mMode(mode), mMix{Mixer::kChannels, Mixer::kSampleRate} {
    if (mMode == AudioMode::Speakers) {
        mMixer = Mixer::ForSpeakers();
        if (mMixer) return;
        // Changed before the next test, so that the fallback is logged and `Mode` tells the truth.
        mMode = AudioMode::Silent;
    }
    if (mMode == AudioMode::Silent) Log::Info("There is no sound device: playing silently.");
    mMixer = Mixer::ForMemory();
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::Advance(double seconds) {
    // Tested before the step, which is then kept whole: at 299.99 seconds a step of 0.02 still
    // goes in, and the next call closes the mix.
    if (mMode == AudioMode::Driven && !mMixFull && mMix.Seconds() >= kKeptMixSeconds) {
        mMixFull = true;
        Log::Warning(fmt::format("The driven clock keeps only the first {} seconds of the mix.", kKeptMixSeconds));
    }
    mMixer->Advance(seconds, mMode == AudioMode::Driven && !mMixFull ? &mMix : nullptr);
}

const Sound& AudioDevice::Mix() const {
    if (mMode != AudioMode::Driven) throw InvalidOperationError("The mix is kept only while the clock is driven.");
    return mMix;
}

void AudioDevice::SaveMix(const std::string& path) const {
    ReplaceFile(path, AsText(EncodeWav(Mix())));
}

}  // namespace qv::engine
