/*
 * Percent-encodes text byte by byte; the two public functions differ only in the marks that they
 * keep.
 */
#include "engine/net/url.h"

#include <fmt/core.h>

namespace qv::engine {
namespace {

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string Escape(std::string_view text, std::string_view keptMarks) {
    std::string escaped;
    for (const char c : text) {
        if (IsLetterOrDigit(c) || keptMarks.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // The cast keeps bytes from 0x80 up positive: a UTF-8 é, bytes C3 A9, becomes %C3%A9.
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

}  // namespace

std::string EscapeUrlText(std::string_view text) {
    return Escape(text, "-._~");
}

std::string EscapeUrlPath(std::string_view path) {
    return Escape(path, "-._~/");
}

}  // namespace qv::engine
