#pragma once

#include <bit>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "base/equality.h"
#include "base/object.h"

namespace qv::detail {

/// The chained hash table under `Dictionary` and `Set`. Entries lie in numbered slots and are walked in slot order:
/// the order of insertion, except that an insertion takes the most recently freed slot if there is one.
///
/// `KeyOf::Get` gives the key of an `Entry`.
template <class Key, class Entry, class KeyOf>
class SlotTable : public Object {
public:
    class Iterator;

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    /// Changes whenever entries are added or removed.
    unsigned Version() const { return mVersion; }

    /// Keeps the capacity.
    void Clear() {
        ++mVersion;
        mCount = 0;
        mFirstFree = kNone;
        mBuckets.assign(mBuckets.size(), kNone);
        // Each entry goes after it has left the table, in case its destructor looks here.
        while (!mSlots.empty()) {
            [[maybe_unused]] const Entry dropped = std::move(mSlots.back().entry);
            mSlots.pop_back();
        }
    }

    void Reserve(int capacity) {
        if (capacity < 0) ThrowArgumentOutOfRange("capacity");
        if (static_cast<std::size_t>(capacity) > mBuckets.size()) Rehash(std::bit_ceil<std::size_t>(capacity));
    }

    /// The first used slot at or after `slot`, or -1: for a walk that cannot keep an iterator.
    int NextSlot(int slot) const {
        while (InRange(slot, mSlots.size()) && !mSlots[slot].used) ++slot;
        return InRange(slot, mSlots.size()) ? slot : kNone;
    }
    const Entry& EntryAt(int slot) const { return At(mSlots, slot).entry; }

    /// Adding or removing during a walk makes its next step raise the invalid-operation error.
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

protected:
    static constexpr int kNone = -1;

    SlotTable() = default;
    explicit SlotTable(Ref<EqualityComparer<Key>> comparer) : mComparer(std::move(comparer)) {}

    int HashOf(const Key& key) const { return mComparer.IsEmpty() ? DefaultHash(key) : mComparer->HashOf(key); }

    int FindSlot(const Key& key, int hash) const {
        if (mCount == 0) return kNone;
        int slot = mBuckets[BucketOf(hash)];
        while (slot != kNone && !(mSlots[slot].hash == hash && Holds(slot, key))) slot = mSlots[slot].next;
        return slot;
    }

    Entry& MutableEntry(int slot) { return mSlots[slot].entry; }

    /// The key must not be present.
    int Insert(Entry entry, int hash) {
        int slot = mFirstFree;
        if (slot != kNone) {
            mFirstFree = mSlots[slot].next;
        } else {
            if (mSlots.size() == mBuckets.size()) Rehash(mBuckets.empty() ? 4 : 2 * mBuckets.size());
            slot = static_cast<int>(mSlots.size());
            mSlots.emplace_back();
        }
        mSlots[slot] = {std::move(entry), hash, std::exchange(mBuckets[BucketOf(hash)], slot), true};
        ++mCount;
        ++mVersion;
        return slot;
    }

    bool Erase(const Key& key) {
        const int hash = HashOf(key);
        const int slot = FindSlot(key, hash);
        if (slot == kNone) return false;

        int* link = &mBuckets[BucketOf(hash)];
        while (*link != slot) link = &mSlots[*link].next;
        *link = mSlots[slot].next;
        --mCount;
        ++mVersion;
        std::exchange(mSlots[slot], Slot{{}, 0, std::exchange(mFirstFree, slot), false});
        return true;
    }

private:
    struct Slot {
        Entry entry{};
        int hash = 0;
        int next = kNone;  // In the bucket's chain while used, in the free chain while not.
        bool used = false;
    };

    bool Holds(int slot, const Key& key) const {
        if constexpr (std::is_scalar_v<Key> || std::is_same_v<Key, std::string>) {
            if (mComparer.IsEmpty()) return DefaultEquals(KeyOf::Get(mSlots[slot].entry), key);
        }
        // The equality may be a script's, and that may do anything to this table.
        const unsigned version = mVersion;
        const Key stored = KeyOf::Get(mSlots[slot].entry);
        const bool equal = mComparer.IsEmpty() ? DefaultEquals(stored, key) : mComparer->AreEqual(stored, key);
        if (version != mVersion) ThrowCollectionModified();
        return equal;
    }

    // Fibonacci hashing: ids that differ only in their high digits still spread over a power of two of buckets.
    std::size_t BucketOf(int hash) const {
        return (std::uint64_t{static_cast<std::uint32_t>(hash) * 0x9E3779B9u} * mBuckets.size()) >> 32;
    }

    void Rehash(std::size_t bucketCount) {
        mSlots.reserve(bucketCount);
        mBuckets.assign(bucketCount, kNone);
        for (int slot = NextSlot(0); slot != kNone; slot = NextSlot(slot + 1)) {
            mSlots[slot].next = std::exchange(mBuckets[BucketOf(mSlots[slot].hash)], slot);
        }
    }

    std::vector<Slot> mSlots;
    std::vector<int> mBuckets;
    Ref<EqualityComparer<Key>> mComparer;
    int mCount = 0;
    int mFirstFree = kNone;
    unsigned mVersion = 0;
};

template <class Key, class Entry, class KeyOf>
class SlotTable<Key, Entry, KeyOf>::Iterator {
public:
    explicit Iterator(const SlotTable& table) : mTable(&table), mVersion(table.mVersion), mSlot(table.NextSlot(0)) {}

    /// Raises the invalid-operation error once entries have been added or removed, as a step does: the slot may be
    /// gone, as it is for a walk made before a `Clear` and read after it.
    const Entry& operator*() const {
        if (mVersion != mTable->mVersion) ThrowCollectionModified();
        return mTable->mSlots[mSlot].entry;
    }
    Iterator& operator++() {
        if (mVersion != mTable->mVersion) ThrowCollectionModified();
        mSlot = mTable->NextSlot(mSlot + 1);
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return mSlot == kNone; }

private:
    Ref<const SlotTable> mTable;
    unsigned mVersion;
    int mSlot;
};

}  // namespace qv::detail
