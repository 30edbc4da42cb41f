#pragma once

#include "containers/untyped_collection.h"

namespace qv {

[[noreturn, gnu::cold]] void ThrowCursorCannotReset();

/// A single walk over a list, queue or ring, which it keeps alive. It detects no change: each step goes by what the
/// container holds at that moment.
template <class T>
class ItemCursor : public UntypedEnumerator {
public:
    /// False at the end, and from then on even if the container grows.
    bool MoveNext() final {
        T next{};
        if (mFinished || !Advance(next)) {
            mFinished = true;
            return false;
        }
        std::swap(mCurrent, next);
        return true;
    }

    /// The item last yielded; the default value before the first.
    T Current() const { return mCurrent; }
    /// The same as an untyped value: a number or a record is a copy.
    Value UntypedCurrent() const final { return Value::From(mCurrent); }

    /// Always raises the not-supported error.
    void Reset() final { ThrowCursorCannotReset(); }
    /// Changes nothing.
    void Dispose() final {}

private:
    virtual bool Advance(T& next) = 0;

    T mCurrent{};
    bool mFinished = false;
};

}  // namespace qv
