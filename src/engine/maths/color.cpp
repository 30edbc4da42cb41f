#include "engine/maths/color.h"

#include <charconv>

#include <fmt/core.h>

namespace qv::engine {

bool Color::TryParseHex(std::string_view text, Out<Color> color) {
    color = White();
    if (!text.starts_with('#')) return false;
    text.remove_prefix(1);

    const std::size_t digitsPerChannel = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * digitsPerChannel && text.size() != 4 * digitsPerChannel) return false;

    std::uint8_t channels[] = {0, 0, 0, 255};
    for (std::uint8_t* channel = channels; !text.empty(); ++channel, text.remove_prefix(digitsPerChannel)) {
        const char* end = text.data() + digitsPerChannel;
        if (std::from_chars(text.data(), end, *channel, 16).ptr != end) return false;
        if (digitsPerChannel == 1) *channel *= 0x11;
    }
    color = Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
    return true;
}

std::string Color::ToHex() const {
    const Color32 bytes = *this;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace qv::engine
