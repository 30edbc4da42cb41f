/*
 * Answers fashion and wardrobe queries by scanning the rows with a condition, and groups the
 * first-star recipes while their file loads. The small helpers hold the rules that the queries
 * share: reading a list by position, matching the sex, and reducing rows to ids.
 */
#include "tables/items/appearance_tables.h"

#include "base/error.h"
#include "tables/items/groups.h"

namespace qv {
namespace {

constexpr int kShown = 1;
constexpr int kEitherSex = 2;
constexpr int kAnyActivation = 0;

/// The entry at the position; none where the list has none.
std::optional<int> EntryAt(const Ref<TABLE::IntListJingHao>& list, int index) {
    // No entry is kept apart from an entry of 0. `HasUnlockedWard` needs that: asked for piece 0,
    // it must not match a recipe whose list is too short.
    if (!list || !InRange(index, list->list()->Count())) return std::nullopt;
    return (*list->list())[index];
}

bool ForTheSex(const TABLE::WARDROBE& piece, int sex) {
    // Asked for sex 0, this takes pieces of 0 and 2; asked for sex 2, only those of 2.
    return piece.sex() == sex || piece.sex() == kEitherSex;
}

template <class Row>
Ref<List<int>> IdsOf(const List<Ref<Row>>& rows) {
    auto ids = New<List<int>>(rows.Count());
    for (const Ref<Row>& row : rows) ids->Add(row->id());
    return ids;
}

}  // namespace

Ref<List<int>> ShenLuTableManager::GetUnlockedFashionId(int type, [[maybe_unused]] int sex) const {
    return IdsOf(*RowsWhere([&](const Row& row) { return row.type() == type && row.GetShow() == kShown; }));
}

bool ShenLuTableManager::HasUnlockedWard(int type, int sex, int wardId, int myId) const {
    // The sex serves as a position in `wardrobeId`, not as a value to compare. `myId` is an
    // inclusive bound on the recipe id: with 12, recipes 10 and 12 count and 13 does not.
    return FirstRowWhere([&](const Row& row) {
               return row.type() == type && row.GetShow() == kShown && EntryAt(row.wardrobeId(), sex) == wardId &&
                      row.id() <= myId;
           }) != nullptr;
}

void ShenLuTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    // Only the id is kept, so a reader of `ShenLuDic` has to fetch the row by it.
    if (row->star() == 1) AppendToGroup(*ShenLuDic, row->type(), row->id());
}

Ref<List<Ref<TABLE::WARDROBE>>> WardrobeTableManager::GetWardrobesByType(int type, int sex, int activationType,
                                                                         int subtype) const {
    return RowsWhere([&](const Row& piece) {
        return piece.type() == type && ForTheSex(piece, sex) && piece.subtype() == subtype &&
               (activationType == kAnyActivation || piece.activationType() == activationType);
    });
}

Ref<List<int>> WardrobeTableManager::GetWardrobesIdsByType(int type, int sex, int actionType, int subtype) const {
    return IdsOf(*RowsWhere([&](const Row& piece) {
        // There is no wildcard as in `GetWardrobesByType`: an `actionType` of 0 finds only the
        // pieces whose `activationType` is 0.
        return piece.type() == type && ForTheSex(piece, sex) && piece.activationType() == actionType &&
               piece.subtype() == subtype;
    }));
}

int WardrobeTableManager::GetModelID(int id, int index) const {
    const Ref<Row> piece = Item(id);
    // A stored 0 and a missing entry look the same to the caller.
    return piece ? EntryAt(piece->model(), index).value_or(0) : 0;
}

}  // namespace qv
