/*
 * Forwards each call to the one store that the world state holds and keeps no values here. The
 * setters pick the stored type, and the getters accept that type alone.
 */
#include "engine/world/preferences.h"

#include "engine/world/preference_store.h"
#include "engine/world/world_state.h"

namespace qv::engine {
namespace {

PreferenceStore& Store() {
    return *WorldState::Get().preferences;
}

template <class T>
T Get(std::string_view key, T fallback) {
    // get_if gives null for a null pointer as well as for another type, so an absent key and a
    // mismatch both end in the fallback. An int 3 read by GetFloat is not converted.
    const T* value = std::get_if<T>(Store().Find(key));
    return value ? *value : fallback;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    // Makes T std::string, the type that the variant holds.
    return Get(key, std::string(fallback));
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Store().Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return Store().Find(key) != nullptr;
}

void Preferences::Remove(std::string_view key) {
    Store().Remove(key);
}

void Preferences::Clear() {
    Store().Clear();
}

bool Preferences::Commit() {
    return Store().Commit();
}

}  // namespace qv::engine
