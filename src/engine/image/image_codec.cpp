/*
 * Decodes PNG and JPEG content into an Image and encodes an Image as PNG, through SDL_image. Load
 * checks the format and the declared size before the library decodes anything; Decode then
 * converts to RGBA and copies row by row. Both directions turn the rows over, and the SDL objects
 * sit in unique_ptrs so that a throw frees them.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include <SDL_image.h>
#include <fmt/core.h>

#include "base/error.h"
#include "engine/image/image.h"

namespace qv::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The length is given because the text holds zero bytes, at which a plain literal would end. These
// 16 bytes reach the end of the IHDR chunk's type, so the width follows at 16 and the height at
// 20.
constexpr std::string_view kPngStart("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

struct DeclaredSize {
    std::uint32_t width;
    std::uint32_t height;
};

[[noreturn]] void Refuse(std::string_view reason) {
    throw InvalidDataError(fmt::format("The picture cannot be read: {}", reason));
}

/// The library's own start-up, which each of its calls would otherwise do, is not safe on two threads at once.
void StartCodecs() {
    static std::once_flag once;
    std::call_once(once, IMG_Init, IMG_INIT_PNG | IMG_INIT_JPG);
}

std::uint32_t BigEndian(ByteView bytes, std::size_t offset, std::size_t count) {
    // This is also what ends JpegSize's loop when no frame header turns up, since its offset grows
    // on each turn.
    if (offset + count > bytes.size()) Refuse("it ends too soon");
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes.subspan(offset, count)) value = value << 8 | byte;
    return value;
}

/// Walks the segments as far as the frame header. It is stricter than the decoder, which skips what it cannot place,
/// so that the two cannot be led to different headers.
DeclaredSize JpegSize(ByteView bytes) {
    for (std::size_t at = 2;;) {
        const std::uint32_t marker = BigEndian(bytes, at, 2);
        if (marker == 0xFFFF) {  // Padding.
            ++at;
            continue;
        }
        if (marker < 0xFFC0 || (marker >= 0xFFD0 && marker <= 0xFFDA)) Refuse("it has no frame header");
        // 0xFFC4 and 0xFFCC lie among the frame header markers but introduce tables. A frame
        // header gives the height before the width, after two bytes of length and one of
        // precision.
        if (marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFCC) {
            return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: from 2, a length of 16 leads
        // to 20.
        at += 2 + BigEndian(bytes, at + 2, 2);
    }
}

Surface Load(ByteView bytes) {
    const bool png = AsText(bytes).starts_with(kPngStart);
    if (!png && !AsText(bytes).starts_with(kJpegStart)) Refuse("it is neither PNG nor JPEG");
    const DeclaredSize size = png ? DeclaredSize{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)} : JpegSize(bytes);
    if (std::max(size.width, size.height) > Image::kLongestSide || bytes.size() > std::numeric_limits<int>::max()) {
        Refuse(fmt::format("{} x {} is too large", size.width, size.height));
    }

    StartCodecs();
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    // The loader is picked by the same test as the header reader, so the size checked belongs to
    // the format decoded.
    Surface surface((png ? IMG_LoadPNG_RW : IMG_LoadJPG_RW)(stream.get()), SDL_FreeSurface);
    if (!surface) Refuse(SDL_GetError());
    return surface;
}

/// The library's rows run from the top.
void* RowOf(SDL_Surface& surface, int y) {
    // With h 3, y 0 is the library's row 2. The step is pitch because rows may be padded.
    return static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

// The stream keeps a pointer to output, which must outlive it.
Stream AppendingTo(std::string& output) {
    Stream stream(SDL_AllocRW(), SDL_RWclose);
    stream->hidden.unknown.data1 = &output;
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

Image Image::Decode(ByteView bytes) {
    Surface surface = Load(bytes);
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion reads the old surface before reset frees it.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) Refuse(SDL_GetError());
    }
    Image image(surface->w, surface->h);
    for (int y = 0; y < image.mHeight; ++y) {
        std::copy_n(static_cast<const Color32*>(RowOf(*surface, y)), image.mWidth, &image.At(0, y));
    }
    return image;
}

std::string Image::EncodePng() const {
    if (IsEmpty()) throw InvalidOperationError("An empty image cannot be encoded.");
    StartCodecs();
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface) throw Error(SDL_GetError());
    for (int y = 0; y < mHeight; ++y) std::memcpy(RowOf(*surface, y), &At(0, y), mWidth * sizeof(Color32));

    std::string png;
    // The 0 leaves closing to the temporary Stream, which lasts until the call is done; with 1 it
    // would be closed twice.
    if (IMG_SavePNG_RW(surface.get(), AppendingTo(png).get(), 0) != 0) throw Error(SDL_GetError());
    return png;
}

}  // namespace qv::engine
