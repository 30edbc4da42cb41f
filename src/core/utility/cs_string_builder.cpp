/*
 * Assembles text in reusable builders: one shared builder, made on first use, and spares that go
 * through an object pool.
 */
#include "core/utility/cs_string_builder.h"

#include "base/unicode.h"
#include "core/pools/object_pool.h"

namespace qv {
namespace {

using Spares = Quorvane::Model::Pool::ObjectPool<TextBuilder>;

constexpr int kSharedCapacity = 1000;

}  // namespace

TextBuilder::TextBuilder(int capacity) {
    // Checked first, because reserve takes an unsigned size, as which -1 would be enormous.
    if (capacity < 0) ThrowArgumentOutOfRange("capacity");
    mText.reserve(capacity);
}

Ref<TextBuilder> TextBuilder::Append(std::string_view text) {
    mText += text;
    return this;
}

Ref<TextBuilder> TextBuilder::Clear() {
    mText.clear();
    return this;
}

int TextBuilder::Length() const {
    // Not the size in bytes: a character beyond U+FFFF counts as two.
    return Utf16Length(mText);
}

const Ref<TextBuilder>& CSStringBuilder::SB() {
    static const auto shared = New<TextBuilder>(kSharedCapacity);
    return shared;
}

Ref<TextBuilder> CSStringBuilder::Append(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                         std::string_view e, std::string_view f) {
    // Nothing is cleared here, so the pieces follow whatever the shared builder already holds.
    for (const std::string_view text : {a, b, c, d, e, f}) {
        if (!text.empty()) SB()->Append(text);
    }
    return SB();
}

Ref<TextBuilder> CSStringBuilder::Append(std::span<const Value> values) {
    for (const Value& value : values) SB()->Append(value);
    return SB();
}

Ref<TextBuilder> CSStringBuilder::GetSB() {
    return Spares::Get();
}

void CSStringBuilder::PutSB(TextBuilder& sb) {
    // Cleared on the way in, which is why GetSB can hand a spare out as empty.
    Spares::Release(sb.Clear());
}

}  // namespace qv
