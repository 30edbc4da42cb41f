#pragma once

// What the fuzz targets share: a file to hand to readers that take a path, a world for the readers that make engine
// objects, and a way to split one input into several.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace qv::fuzz {

/// The input, cut at its first byte into a choice and the rest.
struct Input {
    std::uint8_t choice = 0;
    ByteView rest;

    static Input Of(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return {};
        return {data[0], ByteView(data + 1, size - 1)};
    }
    std::string_view Text() const { return AsText(rest); }
};

/// A path, the same for the whole run, that holds these bytes now.
const std::string& FileOf(ByteView bytes);

/// Makes the world once, with its folders under the system's temporary folder, for readers that need one.
void EnsureWorld();

}  // namespace qv::fuzz
