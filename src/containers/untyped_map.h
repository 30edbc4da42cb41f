/*
 * Adapts a typed map to the untyped dictionary interface: arguments arrive as `Value`, are checked
 * and converted to `K` and `V`, and results are boxed again on the way out. Lookups and `Remove`
 * go through a type test that lets a foreign key count as absent, while `Add` and the setter go
 * through conversions that raise. The map is shared by reference, so a change made through either
 * face shows in the other. A small view of the same map for debuggers stands beside it.
 */
#pragma once

#include "containers/map_views.h"

namespace qv {

/// A `Map` for callers that know neither of its types. It checks and converts, and holds nothing but the map.
template <class K, class V>
class UntypedMap final : public UntypedDictionary {
    using Typed = Map<K, V>;
    using Pair = typename Typed::Pair;

public:
    explicit UntypedMap(Ref<Typed> map) : mMap(std::move(map)) {}

    int Count() const override { return mMap->Count(); }

    Value Item(const Value& key) const override {
        V value{};
        // The type test comes first, so a key of another type never reaches `As` or the map and
        // yields the same null value as a missing key.
        return key.Is<K>() && mMap->TryGetValue(key.As<K>(), value) ? Value::From(value) : Value();
    }
    void Item(const Value& key, const Value& value) override {
        // Converted in a statement of its own because C++ leaves the order of arguments within a
        // call open: if key and value are both misfits, the error names "key".
        const K typedKey = ToTKey(key);
        mMap->Item(typedKey, ToTValue(value));
    }
    void Add(const Value& key, const Value& value) override {
        const K typedKey = ToTKey(key);
        mMap->Add(typedKey, ToTValue(value));
    }
    // Unlike the `Item` getter, this raises for a null key, since `IsKey` does.
    bool Contains(const Value& key) const override { return IsKey(key) && mMap->ContainsKey(key.As<K>()); }
    void Remove(const Value& key) override {
        if (IsKey(key)) mMap->Remove(key.As<K>());
    }
    void Clear() override { mMap->Clear(); }

    Ref<UntypedCollection> Keys() const override { return mMap->Keys(); }
    Ref<UntypedCollection> Values() const override { return mMap->Values(); }
    // The map itself and not this wrapper, so that two wrappers of one map give their callers the
    // same object to lock.
    Ref<Object> SyncRoot() const override { return mMap; }

    /// Walks entries, where `GetUntypedEnumerator` walks the typed pairs.
    Ref<DictionaryEnumerator> GetEnumerator() const override { return New<ShimEnumerator>(*mMap); }
    Ref<UntypedEnumerator> GetUntypedEnumerator() const override {
        return New<BoxedEnumerator<typename Typed::Enumerator>>(mMap->GetEnumerator());
    }

    /// Into an array of pairs, of entries, or of references that can hold a pair.
    void UntypedCopyTo(const UntypedArray& array, int index) const override {
        // The two exact element types are tried first and written without erasure; an array of
        // anything else falls through to the untyped copy, which works from a snapshot of the
        // pairs.
        if (const auto pairs = array.Of<Pair>()) return mMap->CopyTo(pairs, index);
        if (const auto entries = array.Of<DictionaryEntry>()) return mMap->CopyEach(entries, index, EntryOf);
        detail::CopyUntyped(mMap->Snapshot(), array, index, [](const Pair& pair) { return pair; });
    }

private:
    class ShimEnumerator final : public DictionaryEnumerator {
    public:
        explicit ShimEnumerator(const Typed& map) : mHost(map.GetEnumerator()) {}

        bool MoveNext() override { return mHost.MoveNext(); }
        DictionaryEntry Entry() const override { return mHost.Entry(); }
        // Unlike `Entry`, these two never raise.
        qv::Value Key() const override { return qv::Value::From(mHost.Current().Key); }
        qv::Value Value() const override { return qv::Value::From(mHost.Current().Value); }
        void Reset() override { mHost.Reset(); }
        void Dispose() override { mHost.Dispose(); }

    private:
        typename Typed::Enumerator mHost;
    };

    static DictionaryEntry EntryOf(const Pair& pair) { return {Value::From(pair.Key), Value::From(pair.Value)}; }

    // Has three outcomes: null raises, a `K` gives true, anything else gives false. With `int`
    // keys, a string key makes `Contains` answer false and `Remove` do nothing.
    static bool IsKey(const Value& key) {
        if (key.IsNull()) ThrowArgumentNull("key");
        return key.Is<K>();
    }
    static K ToTKey(const Value& key) {
        // Needed before `Converted`, which would turn null into an empty `K` where `K` is a
        // reference kind and so let it in as a key.
        if (key.IsNull()) ThrowArgumentNull("key");
        return Converted<K>(key, "key");
    }
    // Has no null check of its own: null becomes an empty `V` for a reference kind such as a
    // string, and an argument error for a number.
    static V ToTValue(const Value& value) { return Converted<V>(value, "value"); }

    Ref<Typed> mMap;
};

/// What a debugger shows in place of a map's slots.
template <class K, class V>
class CollectionDebuggerView {
public:
    explicit CollectionDebuggerView(Ref<Map<K, V>> map) : mMap(std::move(map)) {}

    // A map of three pairs shows as "Count=3".
    std::string ToString() const { return "Count=" + std::to_string(mMap->Count()); }
    Ref<Array<KeyValuePair<K, V>>> Items() const { return mMap->ToArray(); }

private:
    Ref<Map<K, V>> mMap;
};

}  // namespace qv
