#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace qv::detail {

/// All of a `Map` that does not depend on its types: which slots are in use, and the chains that lead from a hash code
/// to them. It calls no other code, so each of its changes is made whole or not at all.
class MapSlots {
public:
    static constexpr int INITIAL_SIZE = 10;
    static constexpr float DEFAULT_LOAD_FACTOR = 0.9f;
    static constexpr int NO_SLOT = -1;
    static constexpr int HASH_FLAG = std::numeric_limits<int>::min();

    /// With room for `capacity` entries.
    explicit MapSlots(int capacity);

    int Count() const { return mCount; }
    int TableLength() const { return static_cast<int>(mBuckets.size()); }
    /// How many slots have been used since the last clearing, freed ones included.
    int TouchedSlots() const { return static_cast<int>(mLinks.size()); }
    /// Whether the table must grow before it takes another entry. No slot is free then.
    bool IsFull() const { return mCount == mThreshold; }
    /// Goes up by one with every change of the entries, and wraps.
    unsigned Generation() const { return mGeneration; }

    /// The first used slot at or after `slot`.
    int NextUsed(int slot) const {
        while (slot < TouchedSlots() && mLinks[slot].hashCode >= 0) ++slot;
        return slot < TouchedSlots() ? slot : NO_SLOT;
    }

    /// The first slot on this hash code's chain that passes the test. A test that changes the table must not return.
    template <class Test>
    int Find(int hash, const Test& test) const {
        int slot = mBuckets[BucketOf(hash)];
        while (slot != NO_SLOT && !test(slot)) slot = mLinks[slot].next;
        return slot;
    }
    bool HasHash(int slot, int hash) const { return mLinks[slot].hashCode == (hash | HASH_FLAG); }

    /// Takes the most recently freed slot, or else the first untouched one. The table must not be full.
    int Occupy(int hash) {
        int slot = mFirstFree;
        if (slot == NO_SLOT) {
            slot = TouchedSlots();
            mLinks.emplace_back();
        } else {
            mFirstFree = mLinks[slot].next;
        }
        mLinks[slot].hashCode = hash | HASH_FLAG;
        Chain(slot);
        ++mCount;
        ++mGeneration;
        return slot;
    }

    /// Notes that a used slot has a new value, and puts it first on its chain: it is likely to be wanted again.
    void Renew(int slot);
    void Free(int slot);

    /// Takes the next table length. Every entry keeps its slot; `hashes`, if given, holds the new hash code of each.
    void Grow(std::span<const int> hashes);
    void Clear();
    /// Clears, and makes the table exactly `length` long (at least 1).
    void Reset(int length);

private:
    struct Link {
        int hashCode = 0;  // Carries HASH_FLAG, and so is negative, exactly while the slot is used.
        int next = 0;      // On the bucket's chain while used, on the free chain while not.
    };

    // The remainder by the table length, from two multiplications: a division would be most of a look-up's cost.
    std::size_t BucketOf(int code) const {
        const std::uint64_t fraction = mReciprocal * static_cast<std::uint32_t>(code & ~HASH_FLAG);
        return static_cast<std::size_t>((static_cast<__uint128_t>(fraction) * mBuckets.size()) >> 64);
    }

    void Chain(int slot) { mLinks[slot].next = std::exchange(mBuckets[BucketOf(mLinks[slot].hashCode)], slot); }
    void Unchain(int slot);
    void MakeBuckets(int length);

    std::vector<int> mBuckets;
    std::vector<Link> mLinks;
    std::uint64_t mReciprocal = 0;  // 2^64 / table length, rounded up.
    int mFirstFree = NO_SLOT;
    int mCount = 0;
    int mThreshold = 0;
    unsigned mGeneration = 0;
};

/// The cursor that is built into a `Map`. It notices no change of the map.
class MapCursor {
public:
    void Begin() {
        mSlot = MapSlots::NO_SLOT;
        mWalking = true;
    }

    bool Next(const MapSlots& slots) {
        mSlot = slots.NextUsed(mSlot + 1);
        if (mSlot == MapSlots::NO_SLOT) mWalking = false;
        return mSlot != MapSlots::NO_SLOT;
    }

    /// Walks from the start to the entry at `position`. If there is none, stops on the last entry and gives false.
    bool Seek(const MapSlots& slots, int position);

    /// The slot under the cursor, which may have been freed since. Outside a walk, raises the general error with
    /// `outsideWalk` as its message.
    int Slot(const MapSlots& slots, const char* outsideWalk) const {
        if (!mWalking || mSlot < 0 || mSlot >= slots.TouchedSlots()) ThrowOffEntry(outsideWalk);
        return mSlot;
    }

private:
    [[noreturn, gnu::cold]] void ThrowOffEntry(const char* outsideWalk) const;

    int mSlot = MapSlots::NO_SLOT;
    bool mWalking = false;
};

/// Raises an argument error unless `count` elements fit into an array of `length` from `index` on.
void CheckCopyRoom(int length, int index, int count);

[[noreturn, gnu::cold]] void ThrowDuplicateMapKey();
[[noreturn, gnu::cold]] void ThrowUnequalMapLists();

}  // namespace qv::detail
