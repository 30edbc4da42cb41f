#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace qv::engine {

/// What stands behind `Preferences`: the values and their file, a JSON object such as {"volume": {"float": "0.5"}}.
class PreferenceStore {
public:
    using Entry = std::variant<std::string, int, float>;

    /// A missing file starts empty, and so does a damaged one, with a line in the log. With no path nothing is stored.
    explicit PreferenceStore(std::string path);

    /// Null for an absent key.
    const Entry* Find(std::string_view key) const;
    void Set(std::string_view key, Entry entry);
    void Remove(std::string_view key);
    void Clear();
    bool Commit();

private:
    std::string mPath;
    std::map<std::string, Entry, std::less<>> mEntries;
    bool mChanged = false;
};

}  // namespace qv::engine
