/*
 * Builds a new set at each call, so callers can change theirs without affecting one another.
 */
#include "debug/messagelog/frequent_ids.h"

namespace qv {

Ref<Set<int>> NewFrequentIds() {
    Ref<Set<int>> ids = New<Set<int>>();
    for (const int id : {100101, 100102, 108196, 102103, 238103, 238102, 102117, 105106, 105114, 102106, 105101, 105102,
                         101112, 102114}) {
        ids->Add(id);
    }
    return ids;
}

}  // namespace qv
