#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Frames as the server writes them, made without the client's code.
namespace qv::test {

inline std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string ServerFrame(int id, std::string_view payload) {
    return BigEndian(static_cast<std::uint32_t>(payload.size() + 8)) + BigEndian(static_cast<std::uint32_t>(id)) +
           std::string(payload);
}

/// A varint field of a message; the value as the wire takes it (negative numbers take ten bytes).
inline std::string VarintField(int number, std::int64_t value) {
    std::string bytes(1, static_cast<char>(number << 3));
    auto rest = static_cast<std::uint64_t>(value);
    do {
        const auto low = static_cast<std::uint8_t>(rest & 0x7F);
        rest >>= 7;
        bytes += static_cast<char>(rest ? low | 0x80 : low);
    } while (rest);
    return bytes;
}

}  // namespace qv::test
