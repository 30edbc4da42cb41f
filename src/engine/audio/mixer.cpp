/*
 * Plays sounds through OpenAL, either on a device that runs by itself or by rendering blocks into
 * memory. `Advance` moves a clock, starts the voices that fall due on the way and then frees what
 * has ended. A `Voice` enters itself in the current mixer's list and leaves it in `End`, whichever
 * of the two goes first. Sample buffers are shared between voices of the same sound.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <array>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "base/error.h"
#include "base/numbers.h"
#include "engine/audio/held_error_output.h"

namespace qv::engine {
namespace {

// Both asked of the library and enforced in the constructor of `Voice`.
constexpr int kMaxVoices = 512;
constexpr int kBlockFrames = 1024;

constexpr ALCint kSpeakerAttributes[] = {ALC_STEREO_SOURCES, kMaxVoices, 0};

// Floats and no limiter, so that the mix is the plain sum of the voices: no dither, no delay.
// clang-format off
constexpr ALCint kMemoryAttributes[] = {
    ALC_STEREO_SOURCES, kMaxVoices,
    ALC_FREQUENCY, Mixer::kSampleRate,
    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
    ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
    0,
};
// clang-format on

Mixer* gCurrent = nullptr;

// At 144 steps a second a step is 306.25 frames; rounding the total puts four steps at frame 1225,
// where rounded steps would add up to 1224.
std::int64_t FrameAt(double time) {
    return Truncate<std::int64_t>(std::round(time * Mixer::kSampleRate));
}

// Only stereo bypasses the library's placing of sounds in space, which would make a mono sound quieter.
void FillStereo(ALuint buffer, const Sound& sound) {
    std::vector<std::int16_t> doubled;
    if (sound.channels == 1) {
        doubled.resize(sound.samples.size() * 2);
        // Mono samples a, b become a, a, b, b.
        for (std::size_t i = 0; i < doubled.size(); ++i) doubled[i] = sound.samples[i / 2];
    }
    const std::span stereo(sound.channels == 1 ? doubled : sound.samples);
    // The library copies the samples, so `doubled` may go afterwards.
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size_bytes()),
                 sound.sampleRate);
}

ALint SourceInt(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

}  // namespace

struct Mixer::Output {
    Output(ALCdevice* opened, bool memory) : device(opened), isMemory(memory) {
        // Without a device the context stays null too, so callers need to test just the context.
        if (device) context = alcCreateContext(device, isMemory ? kMemoryAttributes : kSpeakerAttributes);
    }
    ~Output() {
        // The context goes first, as a device that still has one cannot be closed.
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    ALCdevice* device;
    bool isMemory;
    ALCcontext* context = nullptr;
};

std::unique_ptr<Mixer> Mixer::ForSpeakers() {
    HeldErrorOutput search;
    auto output = std::make_unique<Output>(alcOpenDevice(nullptr), false);
    if (!output->context) {
        // Their lines of a search that found nothing say only that there is no device, as the caller will.
        search.Release({"ALSA lib ", "AL lib: "});
        return nullptr;
    }
    search.Release();
    return std::unique_ptr<Mixer>(new Mixer(std::move(output)));
}

std::unique_ptr<Mixer> Mixer::ForMemory() {
    auto output = std::make_unique<Output>(alcLoopbackOpenDeviceSOFT(nullptr), true);
    if (!output->context) throw NotSupportedError("OpenAL cannot mix into memory.");
    return std::unique_ptr<Mixer>(new Mixer(std::move(output)));
}

Mixer::Mixer(std::unique_ptr<Output> output) : mOutput(std::move(output)) {
    // When this throws, the destructor does not run, so the mixer that is already there stays
    // current.
    if (gCurrent) throw InvalidOperationError("There already is a sound device.");
    alcMakeContextCurrent(mOutput->context);
    gCurrent = this;
}

Mixer::~Mixer() {
    while (!mVoices.empty()) mVoices.back()->End();
    // The voices had to end first: a buffer that a source still uses cannot be deleted. This also
    // needs the context, which `mOutput` destroys after this body.
    for (const Upload& upload : mUploads) alDeleteBuffers(1, &upload.buffer);
    alcMakeContextCurrent(nullptr);
    gCurrent = nullptr;
}

Mixer* Mixer::Current() {
    return gCurrent;
}

void Mixer::Advance(double seconds, Sound* mix) {
    // A negative or NaN step leaves the clock alone.
    if (seconds > 0) mClock += seconds;
    // Counted from the clock, so that steps which are no whole number of samples do not drift.
    const std::int64_t endFrame = FrameAt(mClock);
    while (mFrame < endFrame) {
        // Stops at each start, so that a voice begins on its exact frame. With a step from 0 to
        // 735 and a voice due at 300, it takes 300 frames, starts the voice and takes the other
        // 435. There is always at least one frame to take, because voices due by `mFrame` have
        // just been started.
        const std::int64_t frames = std::min<std::int64_t>(StartDueVoices(endFrame) - mFrame, kBlockFrames);
        if (mOutput->isMemory) Render(frames, mix);
        mFrame += frames;
    }
    FreeWhatEnded();
}

unsigned Mixer::BufferOf(const std::shared_ptr<const Sound>& sound) {
    for (const Upload& upload : mUploads) {
        // A sound that is gone locks to null and so never matches, even if a new one has its old
        // address.
        if (upload.sound.lock() == sound) return upload.buffer;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    FillStereo(buffer, *sound);
    mUploads.push_back({sound, buffer});
    return buffer;
}

// Gives the frame at which the next voice is due, or `endFrame` if that comes first.
std::int64_t Mixer::StartDueVoices(std::int64_t endFrame) {
    for (Voice* voice : mVoices) {
        if (voice->mStartFrame && *voice->mStartFrame <= mFrame) voice->Start();
        endFrame = std::min(endFrame, voice->mStartFrame.value_or(endFrame));
    }
    return endFrame;
}

void Mixer::Render(std::int64_t frames, Sound* mix) {
    std::array<float, kBlockFrames * kChannels> block;
    // Needed without `mix` as well, because a memory device moves its voices on only by rendering.
    // The caller keeps `frames` within the block.
    alcRenderSamplesSOFT(mOutput->device, block.data(), static_cast<ALCsizei>(frames));
    if (mix) std::transform(block.data(), block.data() + frames * kChannels, back_inserter(mix->samples), ToSample);
}

void Mixer::FreeWhatEnded() {
    // Backwards, because a voice that ends leaves the list.
    for (std::size_t i = mVoices.size(); i-- > 0;) {
        // This frees the source; the `Voice` itself belongs to its owner and from now on reports
        // the sound's length as its position.
        if (!mVoices[i]->IsPlaying()) mVoices[i]->End();
    }
    // A voice holds its sound for as long as it lives, so no source can still be using the buffer
    // of an expired one.
    std::erase_if(mUploads, [](const Upload& upload) {
        if (!upload.sound.expired()) return false;
        alDeleteBuffers(1, &upload.buffer);
        return true;
    });
}

Voice::Voice(std::shared_ptr<const Sound> sound, const Settings& settings, double position, double startTime)
    : mSound(std::move(sound)) {
    // A voice that is turned away keeps a null `mMixer`, which the other methods take to mean that
    // it is over.
    if (!gCurrent || gCurrent->mVoices.size() >= kMaxVoices) return;
    mMixer = gCurrent;
    mMixer->mVoices.push_back(this);
    mStartFrame = FrameAt(startTime);
    mStartPosition = position;

    alGenSources(1, &mSource);
    alSourcei(mSource, AL_BUFFER, static_cast<ALint>(mMixer->BufferOf(mSound)));
    alSourcei(mSource, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    Apply(settings);
    // A start time of 0 is always due, so a plain play need not wait for the next `Advance`.
    if (*mStartFrame <= mMixer->mFrame) Start();
}

bool Voice::IsPlaying() const {
    // A waiting source is not yet playing for the library, hence the test of `mStartFrame`.
    // `mMixer` comes first, since a voice ended while waiting still has its start frame.
    return mMixer && (mStartFrame || SourceInt(mSource, AL_SOURCE_STATE) == AL_PLAYING);
}

double Voice::Position() const {
    if (!mMixer) return mSound->Seconds();
    if (mStartFrame) return mStartPosition;
    // Read before the state: the speakers' thread may end the sound between the two, which zeroes the offset.
    const double offset = SourceInt(mSource, AL_SAMPLE_OFFSET);
    return IsPlaying() ? offset / mSound->sampleRate : mSound->Seconds();
}

void Voice::Seek(double position) {
    if (!mMixer) return;
    mStartPosition = position;
    // While the voice waits, the position is just noted, and `Start` applies it.
    if (mStartFrame) return;
    const int lastFrame = static_cast<int>(mSound->Frames()) - 1;
    // The library refuses an offset at the very end: in a sound of 44100 frames at 44100 Hz,
    // position 1 becomes frame 44099.
    alSourcei(mSource, AL_SAMPLE_OFFSET, std::min(RoundToInt(position * mSound->sampleRate), lastFrame));
}

void Voice::Apply(const Settings& settings) {
    if (!mMixer) return;
    alSourcef(mSource, AL_GAIN, settings.volume);
    alSourcef(mSource, AL_PITCH, settings.pitch);
    alSourcei(mSource, AL_LOOPING, settings.loop);
}

void Voice::Start() {
    // Must come first, or `Seek` would take the voice for a waiting one and leave the offset
    // unset.
    mStartFrame.reset();
    Seek(mStartPosition);
    alSourcePlay(mSource);
}

void Voice::End() {
    // Both the mixer and the destructor may end a voice; the second call finds no mixer and does
    // nothing.
    if (!mMixer) return;
    alDeleteSources(1, &mSource);
    std::erase(std::exchange(mMixer, nullptr)->mVoices, this);
}

}  // namespace qv::engine
