#pragma once

#include "base/object.h"

namespace qv {

class QV_SCRIPT IWeaponData {
public:
    virtual ~IWeaponData() = default;

    /// A weapon's local z in motion `m`, direction `d` and frame `f`; 0 to leave it as it is.
    virtual int Frame(int m, int d, int f) const = 0;
};

/// When a player's weapon swings behind the body: in running and in the two main attacks, for the first eight frames.
class QV_SCRIPT WeaponData final : public Object, public IWeaponData {
public:
    int Frame(int m, int d, int f) const override;
};

}  // namespace qv
