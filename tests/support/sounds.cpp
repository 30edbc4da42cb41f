#include "support/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numbers.h"

namespace qv::test {

engine::Sound Tone(double hertz, double seconds, double level, int sampleRate) {
    engine::Sound tone{.sampleRate = sampleRate};
    for (int frame = 0; frame < RoundToInt(seconds * sampleRate); ++frame) {
        const double phase = 2 * std::numbers::pi * hertz * frame / sampleRate;
        tone.samples.push_back(engine::ToSample(static_cast<float>(level * std::sin(phase))));
    }
    return tone;
}

Heard Listen(const engine::Sound& sound, double fromSeconds, double toSeconds, int channel) {
    int peak = 0;
    int rises = 0;
    int silence = 0;
    int longestSilence = 0;
    int previous = 0;
    const int end = RoundToInt(toSeconds * sound.sampleRate);
    for (int frame = RoundToInt(fromSeconds * sound.sampleRate); frame < end; ++frame) {
        const int sample = sound.samples.at(frame * sound.channels + channel);
        peak = std::max(peak, std::abs(sample));
        rises += previous < 0 && sample >= 0;
        silence = sample == 0 ? silence + 1 : 0;
        longestSilence = std::max(longestSilence, silence);
        previous = sample;
    }
    return {.level = peak / 32768.0,
            .hertz = rises / (toSeconds - fromSeconds),
            .longestSilence = static_cast<double>(longestSilence) / sound.sampleRate};
}

}  // namespace qv::test
