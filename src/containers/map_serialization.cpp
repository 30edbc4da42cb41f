/*
 * Moves a map's saved form to and from named values without knowing the key and value types; `Map`
 * itself casts the comparer and the pairs.
 */
#include "containers/map_serialization.h"

namespace qv::detail {
namespace {

constexpr const char* kVersion = "Version";
constexpr const char* kComparer = "Comparer";
constexpr const char* kHashSize = "HashSize";
constexpr const char* kPairs = "KeyValuePairs";

// Null too is a wrong type here, where `As` would call it a null reference.
int IntOf(const Value& value) {
    if (!value.Is<int>()) ThrowInvalidCast();
    return value.As<int>();
}

}  // namespace

SavedMap SavedMap::ReadFrom(const SerializationInfo& info) {
    SavedMap saved;
    // If a name occurs twice, the last value wins. A missing name leaves the field's default, such
    // as a `hashSize` of 0.
    for (const auto& [name, value] : info.Values()) {
        if (name == kVersion) saved.version = IntOf(value);
        if (name == kComparer) saved.comparer = value;
        if (name == kHashSize) saved.hashSize = IntOf(value);
        if (name == kPairs) saved.pairs = value;
    }
    return saved;
}

void SavedMap::WriteTo(SerializationInfo& info) const {
    info.AddValue(kVersion, version);
    info.AddValue(kComparer, comparer);
    info.AddValue(kHashSize, hashSize);
    info.AddValue(kPairs, pairs);
}

}  // namespace qv::detail
