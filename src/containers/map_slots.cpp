/*
 * Keeps the books of a `Map` by slot number alone: buckets head chains of links, freed slots form
 * a list of their own, and a generation number moves on with changes, so that `Map` can tell
 * whether key code altered it in the middle of an operation. The cursor's search by position and
 * the map's argument errors are here too.
 */
#include "containers/map_slots.h"

#include <algorithm>

#include "base/error.h"
#include "base/numbers.h"
#include "containers/hash_prime_numbers.h"

namespace qv::detail {
namespace {

int CheckedLength(std::int64_t length) {
    if (length > std::numeric_limits<int>::max()) throw OverflowError("The map cannot be that large.");
    return static_cast<int>(length);
}

}  // namespace

MapSlots::MapSlots(int capacity) {
    if (capacity < 0) ThrowArgumentOutOfRange("capacity");
    // Single precision, here and for the threshold: the lengths show in a map's saved form.
    MakeBuckets(CheckedLength(Truncate<std::int64_t>(static_cast<float>(capacity) / DEFAULT_LOAD_FACTOR) + 1));
}

void MapSlots::Renew(int slot) {
    Unchain(slot);
    Chain(slot);
    ++mGeneration;
}

void MapSlots::Free(int slot) {
    Unchain(slot);
    // The freed slot becomes the head of the free list: freeing 2 and then 5 leaves 5, then 2,
    // then the former head.
    mLinks[slot] = {0, std::exchange(mFirstFree, slot)};
    --mCount;
    ++mGeneration;
}

// No touched slot may be free here, since each one is chained again into the new, empty buckets.
// With empty `hashes` the stored codes stay. A length of 11 asks for 23 and gets 37.
void MapSlots::Grow(std::span<const int> hashes) {
    MakeBuckets(HashPrimeNumbers::ToPrime(CheckedLength(2 * std::int64_t{TableLength()} + 1)));
    for (int slot = 0; slot < TouchedSlots(); ++slot) {
        if (!hashes.empty()) mLinks[slot].hashCode = hashes[slot] | HASH_FLAG;
        Chain(slot);
    }
}

void MapSlots::Clear() {
    std::fill(mBuckets.begin(), mBuckets.end(), NO_SLOT);
    mLinks.clear();
    mFirstFree = NO_SLOT;
    mCount = 0;
    ++mGeneration;
}

void MapSlots::Reset(int length) {
    if (length < 0) ThrowArgumentOutOfRange("size");
    // Built aside, so that a failed allocation leaves the present table as it was.
    MapSlots fresh(0);
    fresh.MakeBuckets(std::max(length, 1));
    fresh.mGeneration = mGeneration + 1;
    *this = std::move(fresh);
}

void MapSlots::Unchain(int slot) {
    // `link` points at the bucket's head or at a `next`, so both are unlinked alike. The slot must
    // be in this chain.
    int* link = &mBuckets[BucketOf(mLinks[slot].hashCode)];
    while (*link != slot) link = &mLinks[*link].next;
    *link = mLinks[slot].next;
}

void MapSlots::MakeBuckets(int length) {
    const int threshold = std::max(Truncate(static_cast<float>(length) * DEFAULT_LOAD_FACTOR), 1);
    mLinks.reserve(threshold);
    mBuckets = std::vector<int>(length, NO_SLOT);
    mReciprocal = std::numeric_limits<std::uint64_t>::max() / mBuckets.size() + 1;
    mThreshold = threshold;
}

bool MapCursor::Seek(const MapSlots& slots, int position) {
    Begin();
    for (int passed = 0; Next(slots); ++passed) {
        if (passed == position) return true;
        // Stopping here leaves the cursor on the last entry: with 3 entries, position 5 ends on
        // the third.
        if (passed + 1 == slots.Count()) break;
    }
    return false;
}

void MapCursor::ThrowOffEntry(const char* outsideWalk) const {
    if (!mWalking) throw Error(outsideWalk);
    throw IndexOutOfRangeError("iterator invalid");
}

void CheckCopyRoom(int length, int index, int count) {
    if (index < 0) ThrowArgumentOutOfRange("index");
    if (index > length) throw ArgumentError("index larger than largest valid index of array");
    if (length - index < count) throw ArgumentError("Destination array cannot hold the requested elements!");
}

void ThrowDuplicateMapKey() {
    throw ArgumentError("An element with the same key already exists in the mapContainer.");
}

void ThrowUnequalMapLists() {
    throw Error("Key of the number not equal to value of the number");
}

}  // namespace qv::detail
