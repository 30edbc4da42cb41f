#pragma once

#include "base/object.h"
#include "base/value.h"

namespace qv {

/// A handle on one static method, bound once by name and then run as often as needed with up to two arguments and
/// no look-up. A call shares the handle's one argument array, whose slots keep what the last call put there.
///
/// An error raised by the method reaches the caller. Running with more arguments than the method has parameters raises
/// the index error before anything runs.
class QV_SCRIPT IStaticMethod : public Object {
public:
    virtual void Run() = 0;
    QV_NATIVE virtual void Run(const Value& a) = 0;
    QV_NATIVE virtual void Run(const Value& a, const Value& b) = 0;
    /// Raise the null-reference error for a method that returns nothing, and the invalid-cast error for another type.
    QV_NATIVE virtual bool BoolRun() = 0;
    QV_NATIVE virtual bool BoolRun(const Value& a) = 0;
    QV_NATIVE virtual bool BoolRun(const Value& a, const Value& b) = 0;
    QV_NATIVE virtual int IntRun() = 0;
};

}  // namespace qv
