#pragma once

#include "base/object.h"

namespace qv {

/// What the generator must refuse: scripts cannot be given a raw pointer.
class QV_SCRIPT Unbindable final : public Object {
public:
    int Fine() const { return 1; }
    int* Raw() const { return nullptr; }
};

}  // namespace qv
