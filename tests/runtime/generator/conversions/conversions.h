/*
 * Declares a class that converts to a number, a truth value, a reference and a Value; only the
 * truth value is marked explicit.
 */
#pragma once

#include "base/object.h"
#include "base/script.h"
#include "base/value.h"

namespace qv {

class QV_SCRIPT Converted final : public Object {};

/// What a conversion may give.
class QV_SCRIPT Gauge final : public Object {
public:
    Gauge() = default;

    operator int() const { return mValue; }
    explicit operator bool() const { return mValue != 0; }
    operator Ref<Converted>() const { return nullptr; }
    operator Value() const { return mValue; }

private:
    int mValue = 0;
};

}  // namespace qv
