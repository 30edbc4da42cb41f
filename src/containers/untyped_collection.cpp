/*
 * Bodies that need no element type: a checked store into an array whose type is erased, the boxing
 * of a dictionary entry, and the raising of a type error.
 */
#include "containers/untyped_collection.h"

#include <exception>

#include "containers/map_slots.h"

namespace qv {

void UntypedArray::Fill(int index, std::span<const Value> elements, bool primitives) const {
    if (mArray.IsEmpty()) ThrowArgumentNull("array");
    detail::CheckCopyRoom(mLength, index, static_cast<int>(elements.size()));
    try {
        // Raised inside the `try`, so this refusal is nested in the argument error, while the null
        // and room checks above keep their own errors.
        if (!mStore || (primitives && !mHoldsAnything)) ThrowInvalidCast();
        for (const Value& element : elements) mStore(*mArray, index++, element);
    } catch (const Error&) {
        std::throw_with_nested(ArgumentError("Cannot copy source collection elements to destination array", "array"));
    }
}

Value DictionaryEnumerator::UntypedCurrent() const {
    return qv::Value::From(Entry());
}

void UntypedDictionary::ThrowNotOfType(const std::type_info& type, const char* argumentName) {
    throw ArgumentError("not of type: " + FullNameOf(type), argumentName);
}

}  // namespace qv
