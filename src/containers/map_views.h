#pragma once

#include "containers/map.h"
#include "containers/untyped_collection.h"

namespace qv {

namespace detail {

[[noreturn, gnu::cold]] void ThrowMapEnumeratorDisposed();
[[noreturn, gnu::cold]] void ThrowMapEnumeratorStale();
[[noreturn, gnu::cold]] void ThrowMapEnumeratorOffEntry();
[[noreturn, gnu::cold]] void ThrowMapViewReadOnly();

/// Copies what `transform` makes of each pair into an array whose element type is not known.
template <class Pair, class Transform>
void CopyUntyped(const std::vector<Pair>& pairs, const UntypedArray& array, int index, const Transform& transform) {
    std::vector<Value> elements;
    elements.reserve(pairs.size());
    for (const Pair& pair : pairs) elements.push_back(Value::From(transform(pair)));
    array.Fill(index, elements, std::is_arithmetic_v<std::decay_t<decltype(transform(pairs[0]))>>);
}

}  // namespace detail

/// A walk in slot order that refuses to go on once the map has changed. A copy walks on by itself, and the built-in
/// cursor is not involved.
template <class K, class V>
class Map<K, V>::Enumerator {
public:
    /// As if disposed.
    Enumerator() = default;
    explicit Enumerator(const Ref<const Map>& map) : mMap(map), mStamp(map->mSlots.Generation()) {}

    bool MoveNext() {
        VerifyState();
        if (mNext == kEnded) return false;
        const int slot = mMap->mSlots.NextUsed(mNext);
        if (slot == Slots::NO_SLOT) {
            mNext = kEnded;
            return false;
        }
        mNext = slot + 1;
        std::exchange(mCurrent, Pair(mMap->mEntries[slot]));
        return true;
    }

    /// The last pair found, or defaults. Unlike the readers below it never raises.
    const Pair& Current() const { return mCurrent; }

    K CurrentKey() const { return VerifyCurrent().Key; }
    V CurrentValue() const { return VerifyCurrent().Value; }
    qv::Value UntypedCurrent() const { return qv::Value::From(VerifyCurrent()); }
    qv::Value Key() const { return qv::Value::From(CurrentKey()); }
    qv::Value Value() const { return qv::Value::From(CurrentValue()); }
    DictionaryEntry Entry() const { return {Key(), Value()}; }

    void Reset() {
        VerifyState();
        mNext = 0;
    }
    void Dispose() { mMap = nullptr; }

private:
    template <auto>
    friend class View;

    static constexpr int kEnded = -1;

    void VerifyState() const {
        if (mMap.IsEmpty()) detail::ThrowMapEnumeratorDisposed();
        if (mMap->mSlots.Generation() != mStamp) detail::ThrowMapEnumeratorStale();
    }
    const Pair& VerifyCurrent() const {
        VerifyState();
        if (mNext <= 0) detail::ThrowMapEnumeratorOffEntry();
        return mCurrent;
    }

    Ref<const Map> mMap;
    int mNext = 0;  // The slot at which the next step starts looking.
    unsigned mStamp = 0;
    Pair mCurrent;
};

/// `KeyCollection` and `ValueCollection`: one member of every pair, as a read-only collection that copies nothing.
template <class K, class V>
template <auto kMember>
class Map<K, V>::View final : public UntypedCollection {
public:
    using Element = std::decay_t<decltype(std::declval<Pair>().*kMember)>;

    class Enumerator {
    public:
        Enumerator() = default;
        explicit Enumerator(const Ref<const Map>& map) : mHost(map) {}

        bool MoveNext() { return mHost.MoveNext(); }
        /// The last element found, or the default; it never raises.
        const Element& Current() const { return mHost.Current().*kMember; }
        qv::Value UntypedCurrent() const { return qv::Value::From(mHost.VerifyCurrent().*kMember); }
        void Reset() { mHost.Reset(); }
        void Dispose() { mHost.Dispose(); }

    private:
        typename Map::Enumerator mHost;
    };

    explicit View(Ref<Map> mapContainer) : mMap(std::move(mapContainer)) {
        if (mMap.IsEmpty()) ThrowArgumentNull("mapContainer");
    }

    int Count() const override { return mMap->Count(); }
    Enumerator GetEnumerator() const { return Enumerator(mMap); }
    void CopyTo(const Ref<Array<Element>>& array, int index) const { mMap->CopyEach(array, index, Pick); }

    bool Contains(const Element& item) const {
        if constexpr (std::is_same_v<View, KeyCollection>) {
            return mMap->ContainsKey(item);
        } else {
            return mMap->ContainsValue(item);
        }
    }

    bool IsReadOnly() const { return true; }
    void Add(const Element&) { detail::ThrowMapViewReadOnly(); }
    bool Remove(const Element&) { detail::ThrowMapViewReadOnly(); }
    void Clear() { detail::ThrowMapViewReadOnly(); }

    void UntypedCopyTo(const UntypedArray& array, int index) const override {
        if (const auto typed = array.Of<Element>()) return CopyTo(typed, index);
        detail::CopyUntyped(mMap->Snapshot(), array, index, Pick);
    }
    Ref<UntypedEnumerator> GetUntypedEnumerator() const override {
        return New<BoxedEnumerator<Enumerator>>(GetEnumerator());
    }
    Ref<Object> SyncRoot() const override { return mMap; }

private:
    static Element Pick(const Pair& pair) { return pair.*kMember; }

    Ref<Map> mMap;
};

}  // namespace qv
