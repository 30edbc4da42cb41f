#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/sound.h"

// The thin layer over OpenAL that `AudioDevice` and `AudioSource` share. Main thread only.
namespace qv::engine {

class Voice;

/// Mixes the voices, for the speakers or into memory. There is at most one at a time.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// Null if the machine has no sound device.
    static std::unique_ptr<Mixer> ForSpeakers();
    /// Mixes only when `Advance` says so.
    static std::unique_ptr<Mixer> ForMemory();
    ~Mixer();

    /// Null while there is none.
    static Mixer* Current();

    /// Seconds advanced so far.
    double Clock() const { return mClock; }
    /// Starts the voices that fall due and frees those that end. A mixer for memory appends to `mix`, if given.
    void Advance(double seconds, Sound* mix);

private:
    friend class Voice;
    struct Output;

    /// A sound's samples as the library holds them, kept for as long as the sound lives.
    struct Upload {
        std::weak_ptr<const Sound> sound;
        unsigned buffer;
    };

    explicit Mixer(std::unique_ptr<Output> output);

    unsigned BufferOf(const std::shared_ptr<const Sound>& sound);
    std::int64_t StartDueVoices(std::int64_t endFrame);
    void Render(std::int64_t frames, Sound* mix);
    void FreeWhatEnded();

    std::unique_ptr<Output> mOutput;
    std::vector<Voice*> mVoices;
    std::vector<Upload> mUploads;
    double mClock = 0;
    std::int64_t mFrame = 0;
};

/// One playing of a sound. It falls silent when it goes, and is over from the start if there is no mixer.
class Voice {
public:
    struct Settings {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    /// Starts `position` seconds into the sound, when the mixer's clock reaches `startTime`.
    Voice(std::shared_ptr<const Sound> sound, const Settings& settings, double position, double startTime);
    ~Voice() { End(); }
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Also true while it waits for its start.
    bool IsPlaying() const;
    /// Seconds into the sound; its length once it is over.
    double Position() const;
    void Seek(double position);
    void Apply(const Settings& settings);

private:
    friend class Mixer;

    void Start();
    void End();

    std::shared_ptr<const Sound> mSound;
    Mixer* mMixer = nullptr;
    unsigned mSource = 0;
    /// Set while it waits.
    std::optional<std::int64_t> mStartFrame;
    double mStartPosition = 0;
};

}  // namespace qv::engine
