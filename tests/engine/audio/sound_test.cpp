/*
 * Round-trips sounds through an encoder and DecodeSound, then hands the decoder damaged and
 * unsupported bytes. The input comes from EncodeWav, or from Encode, which has libsndfile write a
 * temporary file in the format asked for. Tones are compared by pitch and level, because Vorbis
 * and 8-bit files do not give back the exact samples.
 */
#include "engine/audio/sound.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "base/file.h"
#include "support/sounds.h"
#include "support/temp_folder.h"

// libsndfile 1.2.0 loses 6 KB when it refuses an Ogg file whose headers are cut short.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init";
}

namespace qv::engine {
namespace {

using Encoded = std::vector<std::uint8_t>;

Encoded Encode(const Sound& sound, int format) {
    const test::TempFolder folder;
    SF_INFO info{.samplerate = sound.sampleRate, .channels = sound.channels, .format = format};
    SNDFILE* codec = sf_open((folder / "sound").c_str(), SFM_WRITE, &info);
    // Without this, libsndfile stores shorts in a float file unscaled: 16384 would become 16384.0
    // instead of 0.5.
    sf_command(codec, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    sf_write_short(codec, sound.samples.data(), std::ssize(sound.samples));
    // Closing completes the file, so it has to come before the read.
    sf_close(codec);
    const std::string file = ReadFile(folder / "sound");
    return {file.begin(), file.end()};
}

TEST(Sound, WavKeepsEverySample) {
    const Sound sound{2, 22050, {0, 1, -1, 32767, -32768, 1234}};
    const Sound decoded = DecodeSound(EncodeWav(sound));
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.sampleRate, 22050);
    EXPECT_EQ(decoded.samples, sound.samples);
}

TEST(Sound, DecodesOggAndEveryWavDepth) {
    for (const int format : {SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_WAV | SF_FORMAT_PCM_U8,
                             SF_FORMAT_WAV | SF_FORMAT_PCM_24, SF_FORMAT_WAV | SF_FORMAT_FLOAT}) {
        SCOPED_TRACE(format);
        const Sound sound = DecodeSound(Encode(test::Tone(440, 1), format));
        EXPECT_DOUBLE_EQ(sound.Seconds(), 1);
        EXPECT_NEAR(test::Listen(sound, 0.1, 0.9).hertz, 440, 2);
        EXPECT_NEAR(test::Listen(sound, 0.1, 0.9).level, 0.5, 0.03);
    }
}

TEST(Sound, RefusesWhatItCannotPlay) {
    const Sound tone = test::Tone(440, 0.1);
    const Encoded ogg = Encode(tone, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // The AIFF file is intact and libsndfile can write it, so its refusal shows that the decoder
    // limits the formats it takes.
    for (const Encoded& file : {Encoded(), Encoded{'R', 'I', 'F', 'F', 1, 2}, Encoded(ogg.begin(), ogg.begin() + 100),
                                EncodeWav({}), EncodeWav({3, 44100, {1, 2, 3}}), EncodeWav({1, 2000000000, {1}}),
                                Encode(tone, SF_FORMAT_AIFF | SF_FORMAT_PCM_16)}) {
        EXPECT_THROW(DecodeSound(file), InvalidDataError) << file.size();
    }
}

TEST(Sound, DoesNotTrustTheLengthInTheHeader) {
    Encoded file = EncodeWav({1, 8000, {1, 2, 3}});
    constexpr int kTopByteOfDataLength = 43;
    // The length is little-endian in bytes 40 to 43, so 6 becomes 0x7f000006, over two billion
    // bytes, while three samples follow.
    file[kTopByteOfDataLength] = 0x7f;
    EXPECT_EQ(DecodeSound(file).Frames(), 3u);
}

}  // namespace
}  // namespace qv::engine
