#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "tables/schema/activities.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT ActiveTableManager final
    : public TableManager_Main<TABLE::ACTIVEARRAY, TABLE::ACTIVE, ActiveTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The rewards of the daily activity value, in tiers.
class QV_SCRIPT ActiveRewardTableManager final
    : public TableManager_Main<TABLE::ACTIVEREWARDARRAY, TABLE::ACTIVEREWARD, ActiveRewardTableManager> {
public:
    /// The least `bonus` of a tier that the second pass of `GetActRewardTblByActNum` takes.
    static inline int activeRewardBonus = 110;
    /// The `type` of those tiers.
    static inline int activeRewardType = 1;

    /// Within the leading run of `type` 1, the tier before the first whose `bonus` is above the value (or that one, if
    /// it is the first row). Past the run, the last row of at least `activeRewardBonus` and of `activeRewardType`,
    /// looking neither at the run nor at the row that ends it. Null if there is none.
    Ref<TABLE::ACTIVEREWARD> GetActRewardTblByActNum(int actNum) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The opening activities, also by their event and sub-event.
class QV_SCRIPT OpenActivityTableManager final
    : public TableManager_Main<TABLE::OPENACTIVITYARRAY, TABLE::OPENACTIVITY, OpenActivityTableManager> {
public:
    /// The first row of the pair in the file, also one whose `id` was taken. Raises an error if there is none.
    Ref<TABLE::OPENACTIVITY> GetEntityByEventIdAndSmallId(int eventId, int smallId) const;
    /// The first row of the event; null if there is none.
    Ref<TABLE::OPENACTIVITY> GetTableValue(int eventid) const;
    Ref<TABLE::OPENACTIVITY> GetTableValueById(int activityId) const;

private:
    static std::uint64_t PairOf(int eventId, int smallId);

    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
    /// Only a row of the file enters the pair index, not one that a script hands to `AddTables`.
    void IndexRow(const Ref<Row>& row) override;

    std::unordered_map<std::uint64_t, Ref<Row>> mByEventIdAndSmallId;
};

/// The activities after a server merge.
class QV_SCRIPT CombineActivityTableManager final
    : public TableManager_Main<TABLE::COMBINEACTIVITYARRAY, TABLE::COMBINEACTIVITY, CombineActivityTableManager> {
public:
    /// The `name` of the first row of the type; empty if there is none.
    std::string GetTypeNameByType(int type) const;
    /// Null if there is none.
    Ref<TABLE::COMBINEACTIVITY> GetTableByTypeAndSubType(int type, int subType) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The permanent activities of each season.
class QV_SCRIPT ForeverActivityTableManger final
    : public TableManager_Main<TABLE::FOREVERACTIVITYARRAY, TABLE::FOREVERACTIVITY, ForeverActivityTableManger> {
public:
    /// A new list of the rows of the type and season.
    Ref<List<Ref<TABLE::FOREVERACTIVITY>>> GetMissionListByTypeSeason(int type, int season) const;
    /// The `activityParam` of the first row of the type, season and `sort`; 0 if there is none.
    std::int64_t GetQianByOrder(int type, int season, int order) const;
    /// The `award` of the row; 0 if there is none.
    int GetBoxId(int id) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT SpecialActivityTableManager final
    : public TableManager_Main<TABLE::SPECIALACTIVITYARRAY, TABLE::SPECIALACTIVITY, SpecialActivityTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
