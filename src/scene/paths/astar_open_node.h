#pragma once

#include <cstdint>
#include <vector>

namespace qv {

/// A search's open set: a binary min-heap of entries, which it numbers from 0 as they are pushed.
///
/// Its habits decide which of several paths is found, so they are fixed: a tie stops an entry's climb, a tie between
/// children goes to the right one, and an entry whose cost changes stays where it is.
class AstarOpenNode {
public:
    using Id = std::uint32_t;

    bool IsEmpty() const { return mHeap.size() == kRoot; }

    /// Keeps the storage.
    void Clear() {
        mHeap.resize(kRoot);
        mSlotOf.clear();
    }

    void Push(float cost) {
        const Entry entry{cost, static_cast<Id>(mSlotOf.size())};
        std::size_t slot = mHeap.size();
        mHeap.emplace_back();
        mSlotOf.emplace_back();
        for (; slot > kRoot && cost < mHeap[slot / 2].cost; slot /= 2) Place(mHeap[slot / 2], slot);
        Place(entry, slot);
    }

    /// For an entry that has not been popped yet.
    void ChangeCost(Id id, float cost) { mHeap[mSlotOf[id]].cost = cost; }

    /// It must not be empty.
    Id Pop() {
        const Id taken = mHeap[kRoot].id;
        const Entry last = mHeap.back();
        mHeap.pop_back();
        if (!IsEmpty()) SinkFromRoot(last);
        return taken;
    }

private:
    struct Entry {
        float cost;
        Id id;
    };

    /// Slot 0 stays empty, so that the children of slot i are 2i and 2i + 1.
    static constexpr std::size_t kRoot = 1;

    void Place(Entry entry, std::size_t slot) {
        mHeap[slot] = entry;
        mSlotOf[entry.id] = static_cast<std::uint32_t>(slot);
    }

    void SinkFromRoot(Entry entry) {
        const std::size_t end = mHeap.size();
        std::size_t slot = kRoot;
        for (std::size_t child = 2 * slot; child < end; child = 2 * slot) {
            if (child + 1 < end) child += mHeap[child + 1].cost <= mHeap[child].cost;
            if (entry.cost <= mHeap[child].cost) break;
            Place(mHeap[child], slot);
            slot = child;
        }
        Place(entry, slot);
    }

    std::vector<Entry> mHeap = std::vector<Entry>(kRoot);
    std::vector<std::uint32_t> mSlotOf;
};

}  // namespace qv
