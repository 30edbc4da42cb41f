/*
 * Elements are read from the inline array until the first `Shared` call builds a list from them.
 */
#include "base/message/repeated_int32.h"

namespace qv {

const Ref<List<int>>& RepeatedInt32::Shared() const {
    if (mShared.IsEmpty()) mShared = New<List<int>>(Span());
    return mShared;
}

std::span<const int> RepeatedInt32::Span() const {
    if (mShared.IsEmpty()) return std::span(mInline).first(mCount);
    return mShared->Span();
}

}  // namespace qv
