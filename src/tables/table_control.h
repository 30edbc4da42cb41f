#pragma once

#include <vector>

#include "base/disposable.h"
#include "core/singleton.h"

namespace qv {

/// Remembers every table manager that has started loading, so that the scripts can unload them all.
class QV_SCRIPT TableControl final : public Singleton<TableControl> {
public:
    /// Raises the invalid-cast error for an object that is not disposable.
    void Add(const Ref<Object>& manager);
    /// Disposes them, once for each load, and forgets them.
    void DestroyOnLoadTable();

private:
    std::vector<Ref<IDisposable>> mManagers;
};

}  // namespace qv
