/*
 * Holds the values in a map in memory, which the constructor fills from the file and Commit writes
 * back whole. Set, Remove and Clear change only the map and raise mChanged; Commit writes when it
 * is raised and lowers it after a successful write. An entry is stored as an object with one
 * member, whose name tells the type, so ToJson and FromJson must agree on those names.
 */
#include "engine/world/preference_store.h"

#include <charconv>

#include <fmt/core.h>

#include "base/file.h"
#include "base/json.h"
#include "engine/world/log.h"

namespace qv::engine {
namespace {

using Entry = PreferenceStore::Entry;

// A float is stored as a text, because JSON has no infinities and no NaN.
Ref<Json> ToJson(const Entry& entry) {
    Ref<Json> json = Json::NewObject();
    if (const auto* text = std::get_if<std::string>(&entry)) json->Set("text", *text);
    if (const auto* number = std::get_if<int>(&entry)) json->Set("int", *number);
    if (const auto* number = std::get_if<float>(&entry)) json->Set("float", fmt::format("{}", *number));
    return json;
}

Entry FromJson(const Json& json) {
    if (const Ref<Json> text = json.Find("text")) return text->AsString();
    if (const Ref<Json> number = json.Find("int")) return number->AsInt();

    const std::string digits = json.Item("float")->AsString();
    float number = 0;
    // from_chars ignores the locale and also reads the "inf" and "nan" that fmt writes.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) throw FormatError();
    return number;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : mPath(std::move(path)) {
    if (mPath.empty() || !FileExists(mPath)) return;
    try {
        const Ref<Json> stored = Json::Parse(ReadFile(mPath));
        for (const auto& [key, json] : stored->Members()) mEntries[key] = FromJson(*json);
    } catch (const Error& error) {
        // Drops what was read before the error, so a file counts whole or not at all. mChanged
        // stays false, so the file is not overwritten until a value changes.
        mEntries.clear();
        Log::Warning(fmt::format("The preferences in {} cannot be read and start empty: {}", mPath, error.Message()));
    }
}

// The pointer is into the map: it holds until that key is removed or the map is cleared, and a
// later Set shows through it.
const Entry* PreferenceStore::Find(std::string_view key) const {
    const auto found = mEntries.find(key);
    return found == mEntries.end() ? nullptr : &found->second;
}

void PreferenceStore::Set(std::string_view key, Entry entry) {
    // Equality includes the type: replacing int 1 with float 1 is a change.
    if (const Entry* old = Find(key); old && *old == entry) return;
    mEntries[std::string(key)] = std::move(entry);
    mChanged = true;
}

void PreferenceStore::Remove(std::string_view key) {
    mChanged |= mEntries.erase(std::string(key)) > 0;
}

void PreferenceStore::Clear() {
    mChanged |= !mEntries.empty();
    mEntries.clear();
}

bool PreferenceStore::Commit() {
    if (!mChanged || mPath.empty()) return true;
    const Ref<Json> stored = Json::NewObject();
    for (const auto& [key, entry] : mEntries) stored->Set(key, ToJson(entry));
    try {
        // Scripts keep account names and the like here.
        ReplaceFile(mPath, stored->Serialize(), File::Access::OwnerOnly);
    } catch (const Error& error) {
        Log::Error("The preferences were not saved: " + error.Message());
        return false;
    }
    mChanged = false;
    return true;
}

}  // namespace qv::engine
