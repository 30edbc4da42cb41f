#include "base/value.h"

#include "base/format.h"
#include "base/unicode.h"

namespace qv {

bool Value::operator==(const Value& other) const {
    if (mKind != other.mKind) return false;
    if (mKind == Kind::Float) return DefaultEquals(As<float>(), other.As<float>());
    if (mKind == Kind::Double) return DefaultEquals(As<double>(), other.As<double>());
    return mBits == other.mBits && DefaultEquals(mObject, other.mObject);
}

int Value::GetHashCode() const {
    if (mKind == Kind::Float) return DefaultHash(As<float>());
    if (mKind == Kind::Double) return DefaultHash(As<double>());
    return mObject.IsEmpty() ? DefaultHash(mBits) : DefaultHash(mObject);
}

std::string Value::ToString() const {
    switch (mKind) {
        case Kind::Null: return {};
        case Kind::Bool: return As<bool>() ? "True" : "False";
        case Kind::Char: return ToUtf8(std::u16string(1, As<char16_t>()));
        case Kind::Text:
        case Kind::Record:
        case Kind::Reference: return mObject->ToString();
        default: return FormatValue(*this, {});
    }
}

}  // namespace qv
