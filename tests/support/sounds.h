#pragma once

#include "engine/audio/sound.h"

// Making sounds for a test, and hearing what came out.
namespace qv::test {

/// A mono sine wave whose peaks reach `level`.
engine::Sound Tone(double hertz, double seconds, double level = 0.5, int sampleRate = 44100);

/// What one channel holds over a stretch of time.
struct Heard {
    /// The highest peak, 0 to 1.
    double level = 0;
    /// The pitch, if it is a single tone.
    double hertz = 0;
    /// The longest run of silent samples, in seconds.
    double longestSilence = 0;
};

/// Raises an error if the sound ends before `toSeconds`.
Heard Listen(const engine::Sound& sound, double fromSeconds, double toSeconds, int channel = 0);

}  // namespace qv::test
