#pragma once

#include <span>

#include "base/list.h"

namespace qv {

/// A repeated int32 field. A table has hundreds of thousands of these, nearly all short and never looked at, so the
/// first few elements lie in the message itself and the shared list is made only when it is needed.
class RepeatedInt32 {
public:
    const Ref<List<int>>& Shared() const;

    /// Good until the field next changes.
    std::span<const int> Span() const;

    void Add(int element) {
        if (mShared.IsEmpty() && mCount < kInlineCapacity) {
            mInline[mCount++] = element;
        } else {
            Shared()->Add(element);
        }
    }

private:
    static constexpr int kInlineCapacity = 5;

    // Once there, it alone holds the elements.
    mutable Ref<List<int>> mShared;
    int mCount = 0;
    int mInline[kInlineCapacity] = {};
};

}  // namespace qv
