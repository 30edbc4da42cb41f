#include "base/message/field_storage.h"

namespace qv {

const std::string& TextField::Get() const {
    static const std::string kEmpty;
    return mText ? *mText : kEmpty;
}

void TextField::Set(std::optional<std::string>&& value) {
    if (!value) ThrowArgumentNull("value");
    // The old string stays where it is, for whoever still refers to it.
    if (!mText) mText = std::make_unique<std::string>();
    *mText = std::move(*value);
}

const Ref<List<int>>& RepeatedInt32::Shared() const {
    if (mShared.IsEmpty()) mShared = New<List<int>>(Span());
    return mShared;
}

std::span<const int> RepeatedInt32::Span() const {
    if (mShared.IsEmpty()) return std::span(mInline).first(mCount);
    return mShared->Span();
}

}  // namespace qv
