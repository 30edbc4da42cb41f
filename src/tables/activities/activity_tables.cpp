/*
 * Answers look-ups over the activity tables, chiefly by scanning the rows in order, so that row
 * order decides between duplicates. The opening activities also keep a hash index by event and
 * sub-event, filled as each row of the file is indexed. A missing row gives null, 0 or an empty
 * text, except in the pair look-up, which raises an error.
 */
#include "tables/activities/activity_tables.h"

#include <fmt/format.h>

namespace qv {

Ref<TABLE::ACTIVEREWARD> ActiveRewardTableManager::GetActRewardTblByActNum(int actNum) const {
    constexpr int kTiered = 1;
    // Both loops share this iterator, so the second goes on from where the first stopped.
    auto next = dic->begin();
    // The leading run of tiers; the row that ends it is not looked at again. A null row that a script put in the index
    // is passed over in both passes, as by the framework's scans.
    Ref<Row> previous;
    for (; next != std::default_sentinel; ++next) {
        const Ref<Row>& row = (*next).Value;
        if (!row) continue;
        if (row->type() != kTiered) {
            // `break` skips the loop's own increment; without this step the second pass would test
            // the row that ends the run too.
            ++next;
            break;
        }
        // With tiers of 20, 50 and 80, a value of 60 stops at 80 and gives 50, while a value of 10
        // stops at 20 and, with no tier before it, gives 20.
        if (row->bonus() > actNum) return previous ? previous : row;
        previous = row;
    }
    Ref<Row> last;
    for (; next != std::default_sentinel; ++next) {
        const Ref<Row>& row = (*next).Value;
        // `actNum` plays no part here; each match replaces the one before it, so the last stands.
        if (row && row->bonus() >= activeRewardBonus && row->type() == activeRewardType) last = row;
    }
    return last;
}

std::uint64_t OpenActivityTableManager::PairOf(int eventId, int smallId) {
    // The event fills the high 32 bits and the sub-event the low 32: 3 and 5 give
    // 0x0000000300000005. The cast to 32 unsigned bits keeps a negative sub-event from spreading
    // its sign into the event's half.
    return std::uint64_t{static_cast<std::uint32_t>(eventId)} << 32 | static_cast<std::uint32_t>(smallId);
}

Ref<TABLE::OPENACTIVITY> OpenActivityTableManager::GetEntityByEventIdAndSmallId(int eventId, int smallId) const {
    const auto found = mByEventIdAndSmallId.find(PairOf(eventId, smallId));
    if (found == mByEventIdAndSmallId.end()) {
        throw Error(fmt::format("can not get key:[{0},{1}] in OpenActivityTableManager!", eventId, smallId));
    }
    return found->second;
}

Ref<TABLE::OPENACTIVITY> OpenActivityTableManager::GetTableValue(int eventid) const {
    return FirstRowWhere([&](const Row& row) { return row.eventId() == eventid; });
}

Ref<TABLE::OPENACTIVITY> OpenActivityTableManager::GetTableValueById(int activityId) const {
    return FirstRowWhere([&](const Row& row) { return row.id() == activityId; });
}

void OpenActivityTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    // `try_emplace` keeps an entry that is already there, so a later row of the same pair does not
    // replace the first. The row must not be null, as its fields are read here.
    mByEventIdAndSmallId.try_emplace(PairOf(row->eventId(), row->smallId()), row);
}

std::string CombineActivityTableManager::GetTypeNameByType(int type) const {
    const Ref<Row> row = FirstRowWhere([&](const Row& candidate) { return candidate.type() == type; });
    return row ? row->name() : "";
}

Ref<TABLE::COMBINEACTIVITY> CombineActivityTableManager::GetTableByTypeAndSubType(int type, int subType) const {
    return FirstRowWhere([&](const Row& row) { return row.type() == type && row.subType() == subType; });
}

Ref<List<Ref<TABLE::FOREVERACTIVITY>>> ForeverActivityTableManger::GetMissionListByTypeSeason(int type,
                                                                                              int season) const {
    return RowsWhere([&](const Row& row) { return row.type() == type && row.seasonId() == season; });
}

std::int64_t ForeverActivityTableManger::GetQianByOrder(int type, int season, int order) const {
    const Ref<Row> row = FirstRowWhere([&](const Row& candidate) {
        return candidate.type() == type && candidate.seasonId() == season && candidate.sort() == order;
    });
    return row ? row->activityParam() : 0;
}

int ForeverActivityTableManger::GetBoxId(int id) const {
    const Ref<Row> row = FirstRowWhere([&](const Row& candidate) { return candidate.id() == id; });
    return row ? row->award() : 0;
}

}  // namespace qv
