#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "base/type.h"

namespace qv {

/// A value for each class, in a table that outlives the scripts.
///
/// A restart makes the scripts' classes anew. Each then displaces its namesake, so that nothing of an earlier run is
/// handed out or piles up.
template <class V>
class TypeTable {
public:
    struct Entry {
        Ref<const Type> type;
        std::string fullName;
        V value{};
    };

    /// Good until the table next changes.
    Entry& FindOrAdd(const Type& type) {
        if (const auto found = mEntries.find(&type); found != mEntries.end()) return found->second;
        std::string fullName = type.FullName();
        std::erase_if(mEntries, [&](const auto& entry) { return entry.second.fullName == fullName; });
        return mEntries.emplace(&type, Entry{&type, std::move(fullName)}).first->second;
    }

    /// Removes the class's value; the default value if it has none.
    V Take(const Type& type) {
        auto node = mEntries.extract(&type);
        return node ? std::move(node.mapped().value) : V{};
    }

    /// Empties the table and then visits what it held.
    template <class Visit>
    void TakeAll(const Visit& visit) {
        for (auto& entry : std::exchange(mEntries, {})) visit(entry.second.value);
    }

private:
    std::unordered_map<const Type*, Entry> mEntries;
};

}  // namespace qv
