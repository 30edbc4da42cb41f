/*
 * Picks the unlock, self-improvement and item-source rows that fit a query. For a category,
 * `GetDic` and `GetList` walk the index, keep the rows whose `id` passes `Match`, and test each
 * with the row form of `Enable`, which chooses a rule by `type`. The category form of `Enable`
 * builds the whole `GetDic` result just to see whether it is empty. `GetOpenModeList` differs from
 * the other look-ups in that it also rewrites the `tips` of the rows it visits.
 */
#include "tables/activities/guide_tables.h"

#include "base/numbers.h"
#include "base/sort.h"
#include "base/text.h"

namespace qv {
namespace {

// The "#" is looked for first, so a `herald` without one is never parsed: "1#30" counts, "2#30"
// and "1" do not.
bool IsHeralded(const TABLE::FUNCOPEN& row) {
    constexpr int kHeralded = 1;
    return Contains(row.herald(), "#") && Parse<int>(Split(row.herald(), '#')[0]) == kHeralded;
}

// An `id` of 131077 is 2 * 65536 + 5, so its category is 2.
int CategoryOf(int id) {
    return id >> 16;
}

bool IsWithinLevel(const TABLE::BIANQIANG& row, int level) {
    return level < 0 || row.level() <= level;
}

// `type` 2: a row that applies from its `openDay` on, or for the `effect` days from it.
bool IsWithinDays(const TABLE::BIANQIANG& row, int day) {
    constexpr int kFromOpenDay = 1;
    constexpr int kForSomeDays = 2;
    // An empty `effect` rules the row out for both subtypes, though only the second reads its
    // value.
    if (row.effect().empty()) return false;
    if (row.subtype() == kForSomeDays) {
        if (day < 0) return true;
        // An `openDay` of 3 with an `effect` of "5" covers days 3 to 7, as 3 + 5 = 8 is the first
        // day outside. The `effect` is parsed only once `openDay` has come.
        return row.openDay() <= day && WrappingAdd(row.openDay(), Parse<int>(row.effect())) > day;
    }
    return row.subtype() == kFromOpenDay && (day < 0 || row.openDay() <= day);
}

// `type` 4: days, the contest, a range of levels and the realm.
bool IsOpenFor(const TABLE::BIANQIANG& row, int day, int level, int reinLevel, bool isContestComplete) {
    constexpr int kHiddenAfterContest = 15;
    if (day >= 0 && row.openDay() > day) return false;
    if (row.uniqueId() == kHiddenAfterContest && isContestComplete) return false;
    if (level >= 0 && row.level() > level) return false;
    // A `closeLevel` of 30 still admits level 30 and shuts out 31; one below 1 sets no upper
    // limit. An unknown level needs no test of its own, since no `closeLevel` of 1 or more is
    // below it.
    if (row.closeLevel() >= 1 && row.closeLevel() < level) return false;
    return reinLevel < 0 || row.reinLv() <= reinLevel;
}

}  // namespace

Ref<List<Ref<TABLE::FUNCOPEN>>> FuncOpenTableManager::GetOpenModeList() const {
    auto heralded = New<List<Ref<Row>>>();
    for (const auto& entry : dic) {
        const Ref<Row>& row = entry.Value;
        if (!row) continue;  // Put in the index by a script: passed over, as by the framework's scans.
        if (IsHeralded(*row)) heralded->Add(row);
        // Replaces a backslash followed by "n" with one line feed, so a repeated call finds
        // nothing left to change.
        if (!row->tips().empty()) row->tips(ReplaceAll(row->tips(), "\\n", "\n"));
    }
    SafeSort(heralded->Span(), [](const Ref<Row>& a, const Ref<Row>& b) { return a->level() < b->level(); });
    return heralded;
}

Ref<TABLE::FUNCOPEN> FuncOpenTableManager::GetMainDataByFunctionIdTab(int functionId, std::uint32_t tab) const {
    return FirstRowWhere([&](const Row& row) {
        // The sign is tested before the cast, since a `tab` of -1 would otherwise become
        // 4294967295 and match that value.
        return row.functionId() == functionId && row.tab() >= 0 && static_cast<std::uint32_t>(row.tab()) == tab;
    });
}

bool BianQiangTableManager::Match(int id, int category) const {
    return CategoryOf(id) == category;
}

bool BianQiangTableManager::Enable(int category, int day, int level, int reinLevel) const {
    return GetDic(category, day, level, reinLevel, false)->Count() > 0;
}

bool BianQiangTableManager::Enable(const Ref<TABLE::BIANQIANG>& table, int day, int level, int reinLevel,
                                   bool isContestComplete) const {
    enum Rule { kOnItsDay = 1, kWithinDays = 2, kAlways = 3, kOpen = 4 };
    if (!table) return false;
    switch (table->type()) {
        // An `openDay` of 0 fits any day; any other must equal `day` exactly.
        case kOnItsDay: return (table->openDay() == 0 || table->openDay() == day) && IsWithinLevel(*table, level);
        case kWithinDays: return IsWithinDays(*table, day) && IsWithinLevel(*table, level);
        case kAlways: return true;
        case kOpen: return IsOpenFor(*table, day, level, reinLevel, isContestComplete);
        default: return false;
    }
}

Ref<Dictionary<int, Ref<List<Ref<TABLE::BIANQIANG>>>>> BianQiangTableManager::GetDic(int category, int day, int level,
                                                                                     int reinLevel,
                                                                                     bool isContestComplete) const {
    auto bySubtype = New<Dictionary<int, Ref<List<Ref<Row>>>>>();
    for (const auto& entry : dic) {
        const Ref<Row>& row = entry.Value;
        // The category is tested before the rule, so a malformed `effect` in another category
        // raises no error here.
        if (!row || !Match(row->id(), category) || !Enable(row, day, level, reinLevel, isContestComplete)) continue;
        Ref<List<Ref<Row>>>& rows = bySubtype->GetOrAdd(row->subtype());
        // `rows` refers to the dictionary's own entry, so assigning the new list also stores it
        // there for later rows of the subtype.
        if (!rows) rows = New<List<Ref<Row>>>();
        rows->Add(row);
    }
    return bySubtype;
}

Ref<List<Ref<TABLE::BIANQIANG>>> BianQiangTableManager::GetList(int category, int day, int level, int reinLevel) const {
    auto rows = New<List<Ref<Row>>>();
    for (const auto& entry : dic) {
        if (entry.Value && Match(entry.Value->id(), category) && Enable(entry.Value, day, level, reinLevel, false)) {
            rows->Add(entry.Value);
        }
    }
    return rows;
}

Ref<List<Ref<TABLE::GETWAY>>> GetWayTableManager::GetMissionWays() const {
    return RowsWhere([](const Row& row) { return row.type() >= 8 && row.type() <= 15; });
}

}  // namespace qv
