#pragma once

#include "base/dictionary.h"
#include "containers/cs_better_list.h"

namespace qv {

/// A hash map that can keep a list of its keys and a list of its values beside it, in the order of addition, to be read
/// by position in constant time. A null key raises the argument-null error "key".
///
/// The value list is searched by equality, so where entries hold equal values, a change to one of them acts on the
/// first of their positions.
template <class K, class V>
class CSBetterDic : public Object {
public:
    using CompareFunc_2 = typename CSBetterList<V>::CompareFunc_2;

    /// Keeps neither list.
    CSBetterDic() = default;
    CSBetterDic(bool isHasKey, bool isHasValue) : mIsHasKeys(isHasKey), mIsHasValues(isHasValue) {}

    /// The entries themselves. The lists do not follow changes made there, nor a replacement.
    Ref<Dictionary<K, V>> Dic() const { return mDic; }
    void Dic(Ref<Dictionary<K, V>> value) {
        if (value.IsEmpty()) ThrowArgumentNull("value");
        mDic = std::move(value);
    }

    /// The lists themselves; one that is not kept stays empty.
    const Ref<CSBetterList<K>>& Keys() const { return Made(mKeys); }
    /// How the searches of the value list tell values apart; null stands for the values' default equality.
    void ValueEquality(Ref<EqualityComparer<V>> equality) { mValueEquality = std::move(equality); }
    const Ref<CSBetterList<V>>& Values() const { return Made(mValues); }

    int Count() const { return mDic->Count(); }

    /// Raises the key-not-found error for an absent key.
    V Item(const K& i) const { return Dic()[i]; }

    /// Moves the value to the end of the value list and leaves the key list alone. An absent key is added, unless the
    /// value list is kept: then it raises the key-not-found error.
    void Item(K i, V value) {
        if (mIsHasValues) {
            Values()->RemoveAt(ValueIndex(Item(i)));
            Values()->Add(value);
        }
        Dic()->Set(i, std::move(value));
    }

    /// For an absent key, `value` becomes its type's default.
    bool TryGetValue(const K& key, Out<V> value) const { return Dic()->TryGetValue(key, value); }
    bool ContainsKey(const K& key) const { return Dic()->ContainsKey(key); }
    bool ContainsValue(const V& value) const {
        for (const auto& entry : *mDic) {
            if (DefaultEquals(V(entry.Value), value)) return true;
        }
        return false;
    }

    /// The type's default if there is no such position, or the list is not kept.
    K GetKey(int index) const { return mIsHasKeys ? ItemOrDefault(*Keys(), index) : K{}; }
    V GetValue(int index) const { return mIsHasValues ? ItemOrDefault(*Values(), index) : V{}; }

    /// A key that is present keeps its value, unless `isCovery` is set: then the new value takes the old one's place.
    void Add(K key, V value, bool isCovery) {
        if (Dic()->TryAdd(key, value)) {
            if (mIsHasKeys) Keys()->Add(std::move(key));
            if (mIsHasValues) Values()->Add(std::move(value));
        } else if (isCovery) {
            const int index = mIsHasValues ? ValueIndex(Item(key)) : -1;
            if (index >= 0) Values()->Item(index, value);
            Dic()->Set(key, std::move(value));
        }
    }

    /// An absent key changes nothing.
    void Remove(K key) {
        V value{};
        if (!TryGetValue(key, value)) return;
        if (mIsHasKeys) Keys()->Remove(key);
        if (mIsHasValues) Values()->RemoveAt(ValueIndex(value));
        Dic()->Remove(key);
    }

    /// The lists keep their storage, and the objects in it.
    void Clear() {
        Dic()->Clear();
        if (mIsHasKeys) Keys()->Clear();
        if (mIsHasValues) Values()->Clear();
    }

    // The searches are the value list's, and so find nothing unless it is kept.

    V Find(const Predicate<V>& match) const { return Values()->Find(match); }
    V Find(const CompareFunc_2& match, const Value& obj) const { return Values()->Find(match, obj); }
    void FindAll(const Predicate<V>& match, CSBetterList<V>& list) const { Values()->FindAll(match, list); }
    void FindAll(const CompareFunc_2& match, const Value& obj, CSBetterList<V>& list) const {
        Values()->FindAll(match, obj, list);
    }
    CSBetterList<V>& GetRange(int startIndex, int count, CSBetterList<V>& list) const {
        return Values()->GetRange(startIndex, count, list);
    }

private:
    template <class T>
    static const Ref<T>& Made(Ref<T>& list) {
        if (list.IsEmpty()) list = New<T>();
        return list;
    }

    // The first place of the value list that holds an equal value, or -1. The equality may change the list.
    int ValueIndex(const V& value) const {
        if (mValueEquality.IsEmpty()) return Values()->IndexOf(value);
        const Ref<CSBetterList<V>> list = Values();
        for (int i = 0; i < list->Count(); ++i) {
            if (mValueEquality->AreEqual(list->Item(i), value)) return i;
        }
        return -1;
    }

    // The list is shorter than the map once entries have been added behind its back.
    template <class T>
    T ItemOrDefault(const CSBetterList<T>& list, int index) const {
        return index >= 0 && index < Count() && index < list.Count() ? list.Item(index) : T{};
    }

    // Reached through `Dic()` wherever a key's equality runs, since that may replace it.
    Ref<Dictionary<K, V>> mDic = New<Dictionary<K, V>>();
    bool mIsHasKeys = false;
    bool mIsHasValues = false;
    mutable Ref<CSBetterList<K>> mKeys;
    mutable Ref<CSBetterList<V>> mValues;
    Ref<EqualityComparer<V>> mValueEquality;
};

}  // namespace qv
