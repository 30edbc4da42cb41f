#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bytes.h"

namespace qv::engine {

/// Decoded sound: 16-bit samples, interleaved if there are two channels.
struct Sound {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    /// The length in samples of one channel.
    std::size_t Frames() const { return samples.size() / channels; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

/// Decodes a mono or stereo WAV or Ogg file, on any thread. Raises the invalid-data error for anything else.
Sound DecodeSound(ByteView file);

std::vector<std::uint8_t> EncodeWav(const Sound& sound);

/// The 16-bit sample for a level of -1 to 1; what is louder is clipped.
std::int16_t ToSample(float level);

}  // namespace qv::engine
