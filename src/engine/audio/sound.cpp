#include "engine/audio/sound.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include <sndfile.h>

#include "base/error.h"
#include "base/numbers.h"

namespace qv::engine {
namespace {

// Some 25 minutes of stereo. A small compressed file can unpack to any length.
constexpr std::size_t kMaxSamples = std::size_t{1} << 27;
constexpr int kMaxSampleRate = 384000;

/// Lets the codec library treat memory as a file: `Storage` is a span for reading and a vector for writing.
template <class Storage>
struct MemoryFile {
    Storage bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        const sf_count_t target = WrappingAdd(origin, offset);
        return target < 0 ? -1 : Of(self).position = target;
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        MemoryFile& file = Of(self);
        const sf_count_t count = std::min(wanted, Length(self) - file.position);
        if (count <= 0) return 0;
        std::copy_n(file.bytes.begin() + file.position, count, static_cast<std::uint8_t*>(target));
        file.position += count;
        return count;
    }

    static sf_count_t Write(const void* source, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        file.bytes.resize(std::max(Length(self), file.position + count));
        std::copy_n(static_cast<const std::uint8_t*>(source), count, file.bytes.begin() + file.position);
        file.position += count;
        return count;
    }
};

using Codec = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

Codec OpenCodec(SF_VIRTUAL_IO io, void* file, int mode, SF_INFO& info) {
    // The library keeps the reason for a failed open in a global.
    static std::mutex opening;
    const std::lock_guard lock(opening);
    Codec codec(sf_open_virtual(&io, mode, &info, file), sf_close);
    if (!codec) throw InvalidDataError(sf_strerror(nullptr));
    return codec;
}

// Checked by signature, so that none of the library's many other parsers ever sees the bytes.
bool IsWavOrOgg(ByteView file) {
    return AsText(file).starts_with("RIFF") || AsText(file).starts_with("OggS");
}

// Grows with what really decodes, because the length in the header may lie.
std::vector<std::int16_t> ReadSamples(SNDFILE* codec) {
    std::vector<std::int16_t> samples;
    std::array<float, 8192> block;
    while (const sf_count_t count = sf_read_float(codec, block.data(), block.size())) {
        if (count < 0 || samples.size() >= kMaxSamples) throw InvalidDataError("The sound is too long.");
        samples.resize(samples.size() + count);
        std::transform(block.begin(), block.begin() + count, samples.end() - count, ToSample);
    }
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

Sound DecodeSound(ByteView file) {
    if (!IsWavOrOgg(file)) throw InvalidDataError("The sound is neither a WAV nor an Ogg file.");

    using Input = MemoryFile<ByteView>;
    Input input{file};
    SF_INFO info{};
    const Codec codec =
        OpenCodec({Input::Length, Input::Seek, Input::Read, nullptr, Input::Tell}, &input, SFM_READ, info);
    if (info.channels > 2) throw InvalidDataError("The sound has more than two channels.");
    if (info.samplerate > kMaxSampleRate) throw InvalidDataError("The sound's sample rate is too high.");

    Sound sound{info.channels, info.samplerate, ReadSamples(codec.get())};
    if (sound.Frames() == 0) throw InvalidDataError("The sound has no samples.");
    return sound;
}

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
    using Output = MemoryFile<std::vector<std::uint8_t>>;
    Output output;
    SF_INFO info{
        .samplerate = sound.sampleRate, .channels = sound.channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    Codec codec =
        OpenCodec({Output::Length, Output::Seek, Output::Read, Output::Write, Output::Tell}, &output, SFM_WRITE, info);
    sf_write_short(codec.get(), sound.samples.data(), std::ssize(sound.samples));
    codec.reset();  // Closing puts the lengths into the header.
    return std::move(output.bytes);
}

std::int16_t ToSample(float level) {
    return Truncate<std::int16_t>(level * 32768);
}

}  // namespace qv::engine
