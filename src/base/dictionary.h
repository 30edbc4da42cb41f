#pragma once

#include "base/slot_table.h"

namespace qv {

template <class K, class V>
struct KeyValuePair {
    K Key{};
    V Value{};

    bool operator==(const KeyValuePair& other) const {
        return DefaultEquals(Key, other.Key) && DefaultEquals(Value, other.Value);
    }
};

namespace detail {

struct KeyOfPair {
    template <class K, class V>
    static const K& Get(const KeyValuePair<K, V>& pair) {
        return pair.Key;
    }
};

}  // namespace detail

/// A checked hash map that can be shared with scripts by identity. A walk gives `KeyValuePair`s in slot order (see
/// `SlotTable`). A null key raises the argument-null error "key".
template <class K, class V>
class Dictionary : public detail::SlotTable<K, KeyValuePair<K, V>, detail::KeyOfPair> {
    using Table = detail::SlotTable<K, KeyValuePair<K, V>, detail::KeyOfPair>;

public:
    Dictionary() = default;
    explicit Dictionary(int capacity) { Table::Reserve(capacity); }
    explicit Dictionary(Ref<EqualityComparer<K>> comparer) : Table(std::move(comparer)) {}

    /// Raises the key-not-found error for an absent key: unlike a standard map, this never inserts.
    V& operator[](const K& key) { return const_cast<V&>(std::as_const(*this)[key]); }
    const V& operator[](const K& key) const {
        const V* value = Find(key);
        if (!value) ThrowKeyNotFound();
        return *value;
    }

    /// Null for an absent key; good until the dictionary next changes.
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(const K& key) const {
        const int slot = Table::FindSlot(key, CheckedHash(key));
        return slot == Table::kNone ? nullptr : &Table::EntryAt(slot).Value;
    }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    V GetOrDefault(const K& key) const {
        const V* value = Find(key);
        return value ? *value : V{};
    }

    /// For an absent key, `value` becomes its type's default.
    bool TryGetValue(const K& key, Out<V> value) const {
        const V* found = Find(key);
        value = found ? *found : V{};
        return found != nullptr;
    }

    /// False, and no change, if the key is present.
    bool TryAdd(const K& key, V value) {
        const int hash = CheckedHash(key);
        if (Table::FindSlot(key, hash) != Table::kNone) return false;
        Table::Insert({key, std::move(value)}, hash);
        return true;
    }

    /// Raises the argument error if the key is present.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) throw ArgumentError("An entry with the same key is already present.");
    }

    /// The key's value, added as its type's default if it was absent; good until the dictionary next changes.
    V& GetOrAdd(const K& key) {
        const int hash = CheckedHash(key);
        const int slot = Table::FindSlot(key, hash);
        return Table::MutableEntry(slot == Table::kNone ? Table::Insert({key, V{}}, hash) : slot).Value;
    }

    /// Adds or replaces.
    void Set(const K& key, V value) { std::swap(GetOrAdd(key), value); }

    /// False if the key is absent.
    bool Remove(const K& key) {
        if (IsNull(key)) ThrowArgumentNull("key");
        return Table::Erase(key);
    }

private:
    int CheckedHash(const K& key) const {
        if (IsNull(key)) ThrowArgumentNull("key");
        return Table::HashOf(key);
    }
};

}  // namespace qv
