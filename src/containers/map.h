#pragma once

#include <vector>

#include "base/dictionary.h"
#include "base/equality.h"
#include "base/object.h"
#include "containers/map_slots.h"

namespace qv {

template <class T>
class Array;
template <class T>
class List;
class SerializationInfo;

/// A type's own equality, for callers that want it as an object.
template <class T>
class DefaultEqualityComparer final : public EqualityComparer<T> {
public:
    static DefaultEqualityComparer& Instance() {
        // Never deleted, so that it outlives every static that refers to it.
        static auto& instance = *new DefaultEqualityComparer;
        return instance;
    }

    bool AreEqual(const T& a, const T& b) const override { return DefaultEquals(a, b); }
    int HashOf(const T& value) const override { return DefaultHash(value); }
};

/// A chained hash map with one built-in cursor and access by position.
///
/// Every walk is in slot order: the order of insertion, except that an insertion takes the most recently freed slot if
/// there is one. A null key raises the argument-null error "key".
///
/// A key's hash and equality may be a script's. If one raises, the map is as it was; if one changes the map in the
/// middle of a search or of growth, the interrupted operation raises the invalid-operation error.
///
/// Enumerators and views need map_views.h, saving and restoring map_serialization.h; the face for callers that know
/// neither type is in untyped_map.h.
template <class K, class V>
class Map : public Object {
    using Slots = detail::MapSlots;

public:
    using Pair = KeyValuePair<K, V>;
    using KeyComparer = Ref<EqualityComparer<K>>;

    class Enumerator;
    template <auto kMember>
    class View;
    using KeyCollection = View<&Pair::Key>;
    using ValueCollection = View<&Pair::Value>;

    Map() : Map(Slots::INITIAL_SIZE) {}
    explicit Map(KeyComparer comparer) : Map(Slots::INITIAL_SIZE, std::move(comparer)) {}
    /// Holds `capacity` entries before it first grows. With no comparer, the keys' own equality decides.
    explicit Map(int capacity, KeyComparer comparer = nullptr) : mSlots(capacity), mComparer(std::move(comparer)) {
        mEntries.reserve(capacity);
    }

    /// A copy in the source's order. The source's comparer is not taken over.
    explicit Map(const Ref<Map>& mapContainer, KeyComparer comparer = nullptr)
        : Map(CountOf(mapContainer), std::move(comparer)) {
        for (const Pair& pair : mapContainer->Snapshot()) Add(pair);
    }
    explicit Map(const Ref<Dictionary<K, V>>& mapContainer, KeyComparer comparer = nullptr)
        : Map(CountOf(mapContainer), std::move(comparer)) {
        for (Pair pair : mapContainer) Add(pair.Key, std::move(pair.Value));
    }
    Map(const List<K>& keyList, const List<V>& valList) : Map(keyList.Count()) {
        if (keyList.Count() != valList.Count()) detail::ThrowUnequalMapLists();
        for (int i = 0; i < keyList.Count(); ++i) Add(K(keyList[i]), valList[i]);
    }

    int Count() const { return mSlots.Count(); }
    /// The comparer that the map was given, or else one that stands for the keys' own equality.
    KeyComparer Comparer() const {
        return mComparer.IsEmpty() ? KeyComparer(&DefaultEqualityComparer<K>::Instance()) : mComparer;
    }

    /// Raises the key-not-found error for an absent key.
    V Item(const K& key) const {
        const int slot = Find(key);
        if (slot == Slots::NO_SLOT) ThrowKeyNotFound();
        return mEntries[slot].Value;
    }

    /// Adds or replaces. A replaced entry keeps its slot and the key that it was added with.
    void Item(const K& key, V value) {
        const int hash = HashOf(key);
        const int slot = Find(key, hash);
        if (slot == Slots::NO_SLOT) return Insert({key, std::move(value)}, hash);
        mSlots.Renew(slot);
        std::swap(mEntries[slot].Value, value);
    }

    /// Raises the argument error if the key is present.
    void Add(const K& key, V value) {
        const int hash = HashOf(key);
        if (Find(key, hash) != Slots::NO_SLOT) detail::ThrowDuplicateMapKey();
        Insert({key, std::move(value)}, hash);
    }

    /// For an absent key, `value` becomes its type's default.
    bool TryGetValue(const K& key, Out<V> value) const {
        const int slot = Find(key);
        value = slot == Slots::NO_SLOT ? V{} : mEntries[slot].Value;
        return slot != Slots::NO_SLOT;
    }

    bool ContainsKey(const K& key) const { return Find(key) != Slots::NO_SLOT; }

    bool ContainsValue(const V& value) const {
        for (int slot = mSlots.NextUsed(0); slot != Slots::NO_SLOT; slot = mSlots.NextUsed(slot + 1)) {
            if (DefaultEquals(V(mEntries[slot].Value), value)) return true;
        }
        return false;
    }

    /// False if the key is absent.
    bool Remove(const K& key) {
        const int slot = Find(key);
        if (slot == Slots::NO_SLOT) return false;
        mSlots.Free(slot);
        std::exchange(mEntries[slot], Pair{});
        return true;
    }

    /// Keeps the storage.
    void Clear() {
        mSlots.Clear();
        // The entries go after they have left the map, in case a destructor looks here or even adds.
        std::vector<Pair> dropped = std::exchange(mEntries, {});
        dropped.clear();
        if (mEntries.empty()) mEntries = std::move(dropped);
    }

    /// Clears, and gives up the storage for a table of exactly `size` slots (1 for 0).
    void Reset(int size) {
        mSlots.Reset(size);
        const std::vector<Pair> dropped = std::exchange(mEntries, {});
        mEntries.reserve(size);
    }

    // The cursor: `Begin`, then `Key` and `Value` after each `Next` that gives true. The map may change meanwhile; an
    // entry that is removed under the cursor reads as defaults.

    void Begin() { mCursor.Begin(); }
    bool Next() { return mCursor.Next(mSlots); }
    K Key() const { return mEntries[mCursor.Slot(mSlots, "Key must access in iterator")].Key; }
    V Value() const { return mEntries[mCursor.Slot(mSlots, "Value must access in iterator")].Value; }

    // Access by position walks the same cursor from the start, and leaves it where the search stopped.

    /// The type's default if there is no such position.
    V GetByIndex(int index) { return mCursor.Seek(mSlots, index) ? Value() : V{}; }
    K GetKey(int index) { return mCursor.Seek(mSlots, index) ? Key() : K{}; }

    /// The position of the first equal value, or -1.
    int GetIndex(const V& value) {
        Begin();
        for (int index = 0; Next(); ++index) {
            if (DefaultEquals(Value(), value)) return index;
            if (index + 1 >= Count()) break;
        }
        return -1;
    }

    // The map as a collection of pairs. A pair is contained if its key is present with an equal value.

    void Add(const Pair& pair) { Add(pair.Key, pair.Value); }
    bool Contains(const Pair& pair) const {
        V stored{};
        return TryGetValue(pair.Key, stored) && DefaultEquals(pair.Value, stored);
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.Key); }
    void CopyTo(const Ref<Array<Pair>>& array, int index) const {
        CopyEach(array, index, [](Pair& pair) { return std::move(pair); });
    }
    Ref<Array<Pair>> ToArray() const { return New<Array<Pair>>(Snapshot()); }
    bool IsReadOnly() const { return false; }

    Enumerator GetEnumerator() const { return Enumerator(this); }
    /// A new live view on every call.
    Ref<KeyCollection> Keys() { return New<KeyCollection>(this); }
    Ref<ValueCollection> Values() { return New<ValueCollection>(this); }

    /// An empty map that awaits `OnDeserialization`.
    explicit Map(Ref<SerializationInfo> info) : Map(0) { mSerializationInfo = std::move(info); }
    /// Writes "Version", "Comparer", "HashSize" and "KeyValuePairs".
    void GetObjectData(const Ref<SerializationInfo>& info) const;
    /// Rebuilds a map that awaits it from its record. After an error it still awaits it.
    void OnDeserialization();

private:
    template <class, class>
    friend class UntypedMap;

    template <class Source>
    static int CountOf(const Ref<Source>& mapContainer) {
        if (mapContainer.IsEmpty()) ThrowArgumentNull("mapContainer");
        return mapContainer->Count();
    }

    // Whether hashing and comparing keys runs no code but ours.
    bool HasPlainKeys() const { return mComparer.IsEmpty() && (std::is_scalar_v<K> || std::is_same_v<K, std::string>); }

    // Hands a copy of a stored key to code that may be a script's, and so may do anything to this map.
    template <class Function>
    auto WithStoredKey(int slot, const Function& function) const {
        const unsigned generation = mSlots.Generation();
        const auto result = function(K(mEntries[slot].Key));
        if (generation != mSlots.Generation()) ThrowCollectionModified();
        return result;
    }

    int HashOf(const K& key) const {
        if (IsNull(key)) ThrowArgumentNull("key");
        return mComparer.IsEmpty() ? DefaultHash(key) : KeyComparer(mComparer)->HashOf(key);
    }

    int Find(const K& key) const { return Find(key, HashOf(key)); }
    int Find(const K& key, int hash) const {
        if (!HasPlainKeys()) return FindGuarded(key, hash);
        return mSlots.Find(hash, [&](int slot) {
            // A number compares as fast as its hash code, so a hit need not touch the links at all.
            return (std::is_scalar_v<K> || mSlots.HasHash(slot, hash)) && DefaultEquals(mEntries[slot].Key, key);
        });
    }
    [[gnu::noinline]] int FindGuarded(const K& key, int hash) const {
        const auto equalsKey = [&](const K& stored) {
            return mComparer.IsEmpty() ? DefaultEquals(stored, key) : KeyComparer(mComparer)->AreEqual(stored, key);
        };
        return mSlots.Find(hash,
                           [&](int slot) { return mSlots.HasHash(slot, hash) && WithStoredKey(slot, equalsKey); });
    }

    void Insert(Pair entry, int hash) {
        if (mSlots.IsFull()) Resize();
        // The entry's room comes first: a failed allocation must not leave a used slot without one.
        if (Count() == static_cast<int>(mEntries.size())) mEntries.emplace_back();
        mEntries[mSlots.Occupy(hash)] = std::move(entry);
    }

    // An object's hash may have changed since it was added, so it is asked again, before anything moves.
    [[gnu::noinline]] void Resize() {
        std::vector<int> hashes(HasPlainKeys() ? 0 : Count());
        for (int slot = 0; slot < static_cast<int>(hashes.size()); ++slot) {
            hashes[slot] = WithStoredKey(slot, [this](const K& stored) { return HashOf(stored); });
        }
        mSlots.Grow(hashes);
        mEntries.reserve(mSlots.TableLength());
    }

    std::vector<Pair> Snapshot() const {
        std::vector<Pair> pairs;
        pairs.reserve(Count());
        for (int slot = mSlots.NextUsed(0); slot != Slots::NO_SLOT; slot = mSlots.NextUsed(slot + 1)) {
            pairs.push_back(mEntries[slot]);
        }
        return pairs;
    }

    // From a snapshot, because overwriting an element may run its destructor.
    template <class T, class Transform>
    void CopyEach(const Ref<Array<T>>& array, int index, const Transform& transform) const {
        if (array.IsEmpty()) ThrowArgumentNull("array");
        detail::CheckCopyRoom(array->Length(), index, Count());
        for (Pair& pair : Snapshot()) array[index++] = transform(pair);
    }

    Slots mSlots;
    std::vector<Pair> mEntries;  // One for each touched slot; a freed slot's holds defaults.
    KeyComparer mComparer;
    detail::MapCursor mCursor;
    Ref<SerializationInfo> mSerializationInfo;
    unsigned mVersionOffset = 0;  // The saved "Version" less the generation, which itself must never step back.
};

}  // namespace qv
