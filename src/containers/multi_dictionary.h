#pragma once

#include "base/array.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/queue.h"
#include "base/value.h"
#include "containers/untyped_collection.h"

namespace qv {

namespace detail {

[[noreturn, gnu::cold]] void ThrowMultiDictionaryModified();
[[noreturn, gnu::cold]] void ThrowEnumeratorNeverMade(const std::type_info& type);

}  // namespace detail

/// Maps each key to a list of values, and walks the keys in the order in which they got their first.
///
/// The lists that it hands out are its own. A removed key's list is emptied and serves the next new key, so do not keep
/// one across a removal. A null key raises the argument-null error "key".
template <class K, class V>
class MultiDictionary : public Object {
public:
    using ValueList = Ref<List<V>>;
    using Pair = KeyValuePair<K, ValueList>;

    class Enumerator;

    /// The number of keys.
    int Count() const { return mLists->Count(); }
    /// The entries themselves. A key that is added or removed there is not added to or removed from the walk.
    const Ref<Dictionary<K, ValueList>>& GetDictionary() const { return mLists; }

    /// Null for an absent key.
    ValueList Item(const K& k) const { return mLists->GetOrDefault(k); }
    bool ContainsKey(const K& k) const { return mLists->ContainsKey(k); }
    bool Contains(const K& k, const V& v) const {
        const ValueList list = Item(k);
        return list && list->Contains(v);
    }

    /// A copy, with no elements for an absent key.
    Ref<Array<V>> GetAll(const K& k) const {
        const ValueList list = Item(k);
        return list ? New<Array<V>>(list->Span()) : New<Array<V>>();
    }

    void Add(K k, V v) {
        ValueList list = Item(k);
        if (!list) {
            list = FetchList();
            mLists->Set(k, list);
            mKeys.Add(std::move(k));
        }
        list->Add(std::move(v));
        ++mVersion;
    }

    /// Removes the first equal value, and the key with its last value.
    bool Remove(K k, const V& v) {
        ++mVersion;
        const ValueList list = Item(k);
        if (!list || !list->Remove(v)) return false;
        if (list->IsEmpty()) Remove(std::move(k));
        return true;
    }

    /// Removes the key with all its values.
    bool Remove(K k) {
        ++mVersion;
        const ValueList list = Item(k);
        mKeys.Remove(k);
        const bool removed = mLists->Remove(k);
        // Last, so that an equality that raises cannot leave a list both stored and queued.
        RecycleList(list);
        return removed;
    }

    /// Drops the lists, queued ones too. An open walk is not refused afterwards: it just ends.
    void Clear() {
        mLists->Clear();
        mKeys.Clear();
        mRecycled.Clear();
    }

    /// An empty list: the one that was recycled first, or a new one.
    ValueList FetchList() {
        if (mRecycled.IsEmpty()) return New<List<V>>();
        ValueList list = mRecycled.Dequeue();
        list->Clear();
        return list;
    }

    /// Null changes nothing.
    void RecycleList(ValueList list) {
        if (!list) return;
        list->Clear();
        mRecycled.Enqueue(std::move(list));
    }

    Enumerator GetEnumerator() const { return Enumerator(this); }
    /// The same walk as an object, with the pair both typed and untyped.
    Ref<BoxedEnumerator<Enumerator>> GetUntypedEnumerator() const {
        return New<BoxedEnumerator<Enumerator>>(GetEnumerator());
    }

private:
    const Ref<Dictionary<K, ValueList>> mLists = New<Dictionary<K, ValueList>>();
    Queue<ValueList> mRecycled;
    List<K> mKeys;
    unsigned mVersion = 0;
};

/// A walk that refuses to go on after any `Add` or `Remove`, even one that removed nothing. A copy walks on by itself.
template <class K, class V>
class MultiDictionary<K, V>::Enumerator {
public:
    /// Refuses to step.
    Enumerator() = default;
    explicit Enumerator(const Ref<const MultiDictionary>& dictionary)
        : mOwner(dictionary), mVersion(dictionary->mVersion) {}

    bool MoveNext() {
        VerifyState();
        if (mIndex >= mOwner->mKeys.Count()) {
            mCurrent = {};
            return false;
        }
        const K key = mOwner->mKeys[mIndex];
        mCurrent = {key, mOwner->Item(key)};
        ++mIndex;
        return true;
    }

    /// Defaults before the first step and after the last.
    const Pair& Current() const { return mCurrent; }
    Value UntypedCurrent() const { return Value::From(mCurrent); }

    void Reset() {
        VerifyState();
        mIndex = 0;
    }
    /// The enumerator stays usable.
    void Dispose() {}

private:
    void VerifyState() const {
        if (mOwner.IsEmpty()) detail::ThrowEnumeratorNeverMade(typeid(Enumerator));
        if (mOwner->mVersion != mVersion) detail::ThrowMultiDictionaryModified();
    }

    Ref<const MultiDictionary> mOwner;
    int mIndex = 0;
    unsigned mVersion = 0;
    Pair mCurrent;
};

}  // namespace qv
