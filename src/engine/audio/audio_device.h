#pragma once

#include <memory>
#include <string>

#include "engine/audio/sound.h"

namespace qv::engine {

class Mixer;

enum class AudioMode {
    /// Plays on the machine's sound device, or as `Silent` if it has none.
    Speakers,
    /// Sounds take their time but are not heard. One log line says so.
    Silent,
    /// Mixes exactly the time that is advanced, and keeps the mix from the start, up to `kKeptMixSeconds`.
    Driven,
};

/// Where every audio source is heard for as long as this lives. There is at most one at a time.
class AudioDevice {
public:
    /// How much of the mix the driven clock keeps, so that a long run's memory stays flat: about 50 MB.
    static constexpr double kKeptMixSeconds = 300;

    explicit AudioDevice(AudioMode mode);
    ~AudioDevice();

    AudioMode Mode() const { return mMode; }

    /// Once a frame, with the real (unscaled) time that the frame took.
    void Advance(double seconds);

    /// All that was played so far, in stereo, or its first `kKeptMixSeconds`. Raises the invalid-operation error
    /// unless driven.
    const Sound& Mix() const;
    /// Writes the mix as a WAV file.
    void SaveMix(const std::string& path) const;

private:
    AudioMode mMode;
    std::unique_ptr<Mixer> mMixer;
    Sound mMix;
    bool mMixFull = false;
};

}  // namespace qv::engine
