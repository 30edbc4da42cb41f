/*
 * Raises the errors with which map enumerators and views refuse a call.
 */
#include "containers/map_views.h"

namespace qv::detail {

void ThrowMapEnumeratorDisposed() {
    throw ObjectDisposedError();
}

void ThrowMapEnumeratorStale() {
    throw InvalidOperationError("out of sync");
}

// Reached while `mNext` is 0 (not started) or -1 (ended).
void ThrowMapEnumeratorOffEntry() {
    throw InvalidOperationError("Current is not valid");
}

void ThrowMapViewReadOnly() {
    throw NotSupportedError("this is a read-only collection");
}

}  // namespace qv::detail
