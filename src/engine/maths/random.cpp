#include "engine/maths/random.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace qv::engine {
namespace {

// The standard fixes this generator's output but not that of its distributions, so the scaling is done here.
std::mt19937& Generator() {
    thread_local std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int from, int to) {
    const std::uint64_t count = std::abs(std::int64_t{to} - from);
    const auto offset = static_cast<std::int64_t>((Generator()() * count) >> 32);
    return static_cast<int>(from < to ? from + offset : from - offset);
}

float Random::Range(float from, float to) {
    constexpr float kLargest24Bit = 0xFFFFFF;
    return std::lerp(from, to, static_cast<float>(Generator()() >> 8) / kLargest24Bit);
}

}  // namespace qv::engine
