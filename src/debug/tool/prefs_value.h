#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/object.h"

namespace qv {

/// A stored preference of the debug tool, read once when it is made and written through on each change. Changes
/// commit the store at once, or, inside `BeginUpdate` and `EndUpdate`, once at the end of the outermost batch.
class QV_SCRIPT PrefsValue : public Object {
public:
    static void BeginUpdate();
    static void EndUpdate();
    /// Commits what is pending, unless a batch is open.
    static void Save();

protected:
    PrefsValue() = default;
    ~PrefsValue() override = default;

    static void MarkDirty() { mDirty = true; }

private:
    static void Commit();

    static inline int mSave = 0;
    static inline bool mDirty = false;
};

/// One key and its cached value.
template <class T>
class QV_SCRIPT PrefsValueT : public PrefsValue {
public:
    PrefsValueT(const PrefsValueT&) = delete;
    PrefsValueT& operator=(const PrefsValueT&) = delete;

    QV_PROPERTY const std::string& key() const { return mKey; }
    operator T() const { return mValue; }
    /// The cached value, which the conversion also gives, in scripts as here.
    QV_PROPERTY T value() const { return mValue; }

    /// An unchanged value writes nothing.
    void Set(T value) {
        if (Same(value, mValue)) return;
        mValue = value;
        DoSet();
        MarkDirty();
        Save();
    }

protected:
    explicit PrefsValueT(std::string_view key) : mKey(key) {}
    ~PrefsValueT() override = default;

    virtual void DoSet() = 0;

    std::string mKey;
    T mValue{};

private:
    // A float that is no number equals itself here, so a position that is none is not written and committed again
    // on every event.
    static bool Same(T a, T b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a) && std::isnan(b)) return true;
        }
        return a == b;
    }
};

/// Stored as the integer 1 or 0; any other integer reads as true.
class QV_SCRIPT PrefsBool final : public PrefsValueT<bool> {
public:
    PrefsBool(std::string_view key, bool defaultValue);

private:
    void DoSet() override;
};

class QV_SCRIPT PrefsFloat final : public PrefsValueT<float> {
public:
    PrefsFloat(std::string_view key, float defaultValue);

private:
    void DoSet() override;
};

}  // namespace qv
