/*
 * Finds an NPC's row by id in the shared instance and picks one entry of its `models`.
 */
#include "tables/core/npc_tables.h"

#include "tables/int_lists.h"

namespace qv {

int NpcInfoTableManager::GetModelID(int id, int index) {
    const Ref<Row> npc = Instance()->Item(id);
    return npc ? EntryOrZero(npc->models(), index) : 0;
}

}  // namespace qv
