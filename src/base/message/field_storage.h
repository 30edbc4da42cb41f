#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/list.h"

// How generated messages keep the two kinds of field that would otherwise make up most of a table's memory.
namespace qv {

/// A string field. Most cells of a wide table are empty, and those cost only a pointer.
class TextField {
public:
    const std::string& Get() const;
    /// Null raises the argument-null error.
    void Set(std::optional<std::string>&& value);

private:
    std::unique_ptr<std::string> mText;
};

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
