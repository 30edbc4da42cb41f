/*
 * Decodes small embedded PNG and JPEG files, sends an image through the PNG encoder on several
 * threads, and checks that damaged files are refused with a fitting message. The broken inputs are
 * cut or patched copies of the same two embedded files, so each differs from a good file in one
 * known way.
 */
#include "engine/image/image.h"

#include <future>

#include "support/render_fixture.h"

namespace qv::engine {
namespace {

// Written by another encoder. 1 x 2 with a palette: red above translucent blue.
constexpr std::uint8_t kPng[] = {137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,
                                 0,   0,   1,   0,   0,   0,   2,   1,   3,   0,   0,   0,   163, 79,  36,  100, 0,
                                 0,   0,   6,   80,  76,  84,  69,  255, 0,   0,   0,   0,   255, 108, 161, 253, 142,
                                 0,   0,   0,   2,   116, 82,  78,  83,  255, 100, 175, 104, 149, 11,  0,   0,   0,
                                 12,  73,  68,  65,  84,  120, 156, 99,  96,  96,  104, 0,   0,   0,   132, 0,   129,
                                 201, 117, 238, 146, 0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130};
// 8 x 16 in grey: 200 above 40.
constexpr std::uint8_t kJpeg[] = {
    255, 216, 255, 224, 0,   16,  74,  70,  73, 70, 0,  1,  1,  0,  0,  1,   0,   1,   0,   0,  255, 219, 0,  67,
    0,   3,   2,   2,   3,   2,   2,   3,   3,  3,  3,  4,  3,  3,  4,  5,   8,   5,   5,   4,  4,   5,   10, 7,
    7,   6,   8,   12,  10,  12,  12,  11,  10, 11, 11, 13, 14, 18, 16, 13,  14,  17,  14,  11, 11,  16,  22, 16,
    17,  19,  20,  21,  21,  21,  12,  15,  23, 24, 22, 20, 24, 18, 20, 21,  20,  255, 192, 0,  11,  8,   0,  16,
    0,   8,   1,   1,   17,  0,   255, 196, 0,  21, 0,  1,  1,  0,  0,  0,   0,   0,   0,   0,  0,   0,   0,  0,
    0,   0,   0,   8,   9,   255, 196, 0,   20, 16, 1,  0,  0,  0,  0,  0,   0,   0,   0,   0,  0,   0,   0,  0,
    0,   0,   0,   255, 218, 0,   8,   1,   1,  0,  0,  63, 0,  96, 34, 163, 255, 217};

TEST(Image, DecodesPngAndJpegBottomRowFirst) {
    // The file has red on top, but row 0 of an Image is the bottom one, so the translucent blue
    // pixel comes first.
    EXPECT_THAT(Image::Decode(kPng).Pixels(), testing::ElementsAre(Color32(0, 0, 255, 100), Color32(255, 0, 0)));

    const Image jpeg = Image::Decode(kJpeg);
    EXPECT_EQ(jpeg.Width(), 8);
    // (0, 0) is the bottom left corner and (7, 15) the top right one.
    EXPECT_THAT(jpeg.At(0, 0), test::IsColor({40, 40, 40}));
    EXPECT_THAT(jpeg.At(7, 15), test::IsColor({200, 200, 200}));
}

TEST(Image, SurvivesEncodingOnSeveralThreadsAtOnce) {
    Image image(3, 5, {1, 2, 3, 4});
    // The pasted pixels have alpha 0 but keep their colour values; comparing whole images catches
    // an encoder that drops the colour of invisible pixels.
    image.Paste(1, 3, Image(2, 1, {250, 0, 9, 0}));
    // The async policy forces separate threads; the default one could run the work one by one
    // inside get().
    std::future<Image> copies[4];
    for (auto& copy : copies)
        copy = std::async(std::launch::async, [&] { return Image::Decode(AsBytes(image.EncodePng())); });
    for (auto& copy : copies) EXPECT_EQ(copy.get(), image);
}

TEST(Image, RefusesDamagedAndOversizedFiles) {
    const std::string png(AsText(kPng));
    const std::string jpeg(AsText(kJpeg));
    // The marker FF C0 is followed by a two-byte length and a one-byte precision, so the high byte
    // of the height is 5 further on. Setting it to 7F turns 16 into 0x7F10, or 32528.
    const std::size_t jpegHeight = jpeg.find("\xFF\xC0") + 5;
    // A PNG holds its width in bytes 16 to 19: 18 bytes end in the middle of it, and a 1 at byte
    // 17 turns width 1 into 65537. Cutting 24 bytes takes more than the 12-byte end chunk, so the
    // header is whole and the failure comes later.
    const std::pair<std::string, const char*> cases[] = {
        {"", "neither"},
        {"GIF89a and so on", "neither"},
        {png.substr(0, 18), "ends too soon"},
        {png.substr(0, png.size() - 24), "cannot be read"},
        {jpeg.substr(0, 30), "ends too soon"},
        {std::string(png).replace(17, 1, "\x01"), "too large"},
        {std::string(jpeg).replace(jpegHeight, 1, "\x7F"), "too large"},
    };
    for (const auto& entry : cases) {
        EXPECT_THAT([&] { Image::Decode(AsBytes(entry.first)); },
                    testing::ThrowsMessage<InvalidDataError>(testing::HasSubstr(entry.second)));
    }
}

}  // namespace
}  // namespace qv::engine
