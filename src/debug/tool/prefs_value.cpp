#include "debug/tool/prefs_value.h"

#include "engine/world/preferences.h"

namespace qv {

using engine::Preferences;

void PrefsValue::BeginUpdate() {
    ++mSave;
}

void PrefsValue::EndUpdate() {
    // An end without its begin leaves the depth at 0: below it, no later change would ever be committed.
    if (mSave > 0) --mSave;
    Save();
}

void PrefsValue::Save() {
    if (mSave == 0 && mDirty) Commit();
}

void PrefsValue::Commit() {
    Preferences::Commit();
    mDirty = false;
}

PrefsBool::PrefsBool(std::string_view key, bool defaultValue) : PrefsValueT(key) {
    mValue = Preferences::GetInt(mKey, defaultValue ? 1 : 0) != 0;
}

void PrefsBool::DoSet() {
    Preferences::SetInt(mKey, mValue ? 1 : 0);
}

PrefsFloat::PrefsFloat(std::string_view key, float defaultValue) : PrefsValueT(key) {
    mValue = Preferences::GetFloat(mKey, defaultValue);
}

void PrefsFloat::DoSet() {
    Preferences::SetFloat(mKey, mValue);
}

}  // namespace qv
