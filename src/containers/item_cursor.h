#pragma once

#include "base/object.h"

namespace qv {

[[noreturn, gnu::cold]] void ThrowCursorCannotReset();

/// A single walk over a list, queue or ring, which it keeps alive. It detects no change: each step goes by what the
/// container holds at that moment.
template <class T>
class ItemCursor : public Object {
public:
    /// False at the end, and from then on even if the container grows.
    bool MoveNext() {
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

    /// Always raises the not-supported error.
    void Reset() { ThrowCursorCannotReset(); }

private:
    virtual bool Advance(T& next) = 0;

    T mCurrent{};
    bool mFinished = false;
};

}  // namespace qv
