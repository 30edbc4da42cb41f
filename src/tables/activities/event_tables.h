#pragma once

#include "tables/schema/activities.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The scheduled events. Scripts set `startTime` and `endTime` of the rows they are given, and later look-ups see it.
class QV_SCRIPT EventTableTableManager final
    : public TableManager_Main<TABLE::EVENTTABLEARRAY, TABLE::EVENTTABLE, EventTableTableManager> {
public:
    /// The first of the events 4001, 6001 and 20020 whose `mapID` names the map as a whole number; null if none does.
    Ref<TABLE::EVENTTABLE> GetEVENTTABLE(int mapID) const;
    /// The event's `combineDay`; 1 if there is no such event or it is not a number.
    int GetCombineDay(int id) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The bosses of a new server, by the range of server merges in their `combineTimes`: "from_to", ends included.
///
/// Each look-up refills and returns the same list, which the next call of it empties.
class QV_SCRIPT FirstServerKillBossTableManager final
    : public TableManager_Main<TABLE::FIRSTSERVERKILLBOSSARRAY, TABLE::FIRSTSERVERKILLBOSS,
                               FirstServerKillBossTableManager> {
public:
    Ref<List<int>> maps = New<List<int>>();
    Ref<List<Ref<TABLE::FIRSTSERVERKILLBOSS>>> bossInfo = New<List<Ref<TABLE::FIRSTSERVERKILLBOSS>>>();

    /// The bosses of the map type whose range holds `combine`, in `bossInfo`.
    Ref<List<Ref<TABLE::FIRSTSERVERKILLBOSS>>> GetTableByCombineTimes(int type, int combine);
    /// Each map type of a boss whose range holds `combine`, once, in `maps`.
    Ref<List<int>> GetMapTypes(int combine);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The quiz.
class QV_SCRIPT AnswerTableManager final
    : public TableManager_Main<TABLE::ANSWERARRAY, TABLE::ANSWER, AnswerTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
