#include "containers/circular_buffer.h"

#include <limits>

namespace qv::detail {
namespace {

[[noreturn]] void ThrowRingFull() {
    throw OverflowError("Buffer is full.");
}

}  // namespace

RingBase::RingBase(int capacity, bool allowOverflow) : mCapacity(capacity), mAllowOverflow(allowOverflow) {
    if (capacity < 0) throw ArgumentError("capacity must be greater than or equal to zero.", "capacity");
}

int GrownRingCapacity(int size, int extra) {
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    const std::int64_t needed = std::int64_t{size} + extra;
    if (needed > kLimit) ThrowRingFull();
    return static_cast<int>(std::min(2 * needed, kLimit));
}

void RingBase::CheckNewCapacity(int value) const {
    if (value < 0 || value < mSize)
        throw ArgumentOutOfRangeError("value", "value must be greater than or equal to the buffer size.");
}

void RingBase::ThrowBadCount(int count) {
    throw ArgumentOutOfRangeError(
        "count", count < 0 ? "count cannot be negative." : "count cannot be greater than the buffer size.");
}

void RingBase::ThrowFull() {
    ThrowRingFull();
}

void RingBase::ThrowEmpty() {
    throw InvalidOperationError("Buffer is empty.");
}

}  // namespace qv::detail
