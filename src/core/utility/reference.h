#pragma once

#include "base/numbers.h"
#include "base/object.h"

namespace qv {

/// A count of users. It has no bearing on the object's own lifetime.
class QV_SCRIPT Reference : public Object {
public:
    int Count = 0;

    void Retain() { Count = WrappingAdd(Count, 1); }
    /// The count may go below zero.
    void Release() { Count = WrappingSubtract(Count, 1); }
    QV_PROPERTY bool UnUsed() const { return Count <= 0; }
};

}  // namespace qv
