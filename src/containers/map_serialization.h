#pragma once

#include <string>
#include <vector>

#include "base/array.h"
#include "base/value.h"
#include "containers/map.h"

namespace qv {

/// An object's saved form: named values in the order in which they were written.
class SerializationInfo : public Object {
public:
    struct NamedValue {
        std::string name;
        Value value;
    };

    void AddValue(std::string name, Value value) { mValues.push_back({std::move(name), std::move(value)}); }
    const std::vector<NamedValue>& Values() const { return mValues; }

private:
    std::vector<NamedValue> mValues;
};

namespace detail {

/// A map's saved form, as far as it can be told without the map's types.
struct SavedMap {
    /// Other names change nothing. Raises the invalid-cast error for a number that is not an `int`.
    static SavedMap ReadFrom(const SerializationInfo& info);
    void WriteTo(SerializationInfo& info) const;

    int version = 0;
    Value comparer;
    int hashSize = 0;
    Value pairs;
};

}  // namespace detail

template <class K, class V>
void Map<K, V>::GetObjectData(const Ref<SerializationInfo>& info) const {
    if (info.IsEmpty()) ThrowArgumentNull("info");
    const auto version = static_cast<int>(mSlots.Generation() + mVersionOffset);
    detail::SavedMap{version, Comparer(), mSlots.TableLength(), ToArray()}.WriteTo(*info);
}

template <class K, class V>
void Map<K, V>::OnDeserialization() {
    if (mSerializationInfo.IsEmpty()) return;
    const auto saved = detail::SavedMap::ReadFrom(*mSerializationInfo);
    const auto comparer = saved.comparer.template As<KeyComparer>();
    const auto pairs = saved.pairs.template As<Ref<Array<Pair>>>();

    Reset(std::max(saved.hashSize, Slots::INITIAL_SIZE));
    mComparer = comparer;
    if (!pairs.IsEmpty()) {
        for (Pair pair : pairs) Add(pair.Key, std::move(pair.Value));
    }
    mSerializationInfo = nullptr;
    // The whole rebuilding counts as one change.
    mVersionOffset = static_cast<unsigned>(saved.version) + 1 - mSlots.Generation();
}

}  // namespace qv
