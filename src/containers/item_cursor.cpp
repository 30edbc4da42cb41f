/*
 * Raises the not-supported error behind every `Reset` of an `ItemCursor`.
 */
#include "containers/item_cursor.h"

namespace qv {

void ThrowCursorCannotReset() {
    throw NotSupportedError();
}

}  // namespace qv
