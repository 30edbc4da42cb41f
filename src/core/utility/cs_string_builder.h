#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/value.h"

namespace qv {

/// A text that is put together piece by piece, and keeps its storage when it is cleared.
class QV_SCRIPT TextBuilder final : public Object {
public:
    explicit TextBuilder(int capacity = 0);

    // Each gives this builder back.
    Ref<TextBuilder> Append(std::string_view text);
    /// The value's text; nothing for null.
    Ref<TextBuilder> Append(const Value& value) { return Append(std::string_view(value.ToString())); }
    Ref<TextBuilder> Clear();

    /// In UTF-16 code units.
    QV_PROPERTY int Length() const;
    std::string ToString() const override { return mText; }

private:
    std::string mText;
};

/// The shared builder, whose content lasts until its next user clears it, and a pool of others. Main thread only.
class QV_SCRIPT CSStringBuilder {
public:
    CSStringBuilder() = delete;

    QV_PROPERTY static const Ref<TextBuilder>& SB();
    static void Clear() { SB()->Clear(); }
    static std::string ToString() { return SB()->ToString(); }

    // Both give the shared builder.
    static Ref<TextBuilder> Append(std::string_view a, std::string_view b = "", std::string_view c = "",
                                   std::string_view d = "", std::string_view e = "", std::string_view f = "");
    static Ref<TextBuilder> Append(std::span<const Value> values);

    /// An empty builder: the spare that came back last, or else a new one.
    static Ref<TextBuilder> GetSB();
    static void PutSB(TextBuilder& sb);
};

}  // namespace qv
