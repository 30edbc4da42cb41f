/*
 * Collects managers as disposables and disposes them in the order they were added.
 */
#include "tables/table_control.h"

namespace qv {

void TableControl::Add(const Ref<Object>& manager) {
    if (manager) mManagers.push_back(Cast<IDisposable>(manager));
}

void TableControl::DestroyOnLoadTable() {
    // The list is emptied first, so a manager added during the disposal waits for the next call.
    for (const Ref<IDisposable>& manager : std::exchange(mManagers, {})) manager->Dispose();
}

}  // namespace qv
