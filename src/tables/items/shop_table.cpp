/*
 * Picks the shop rows that a player, an NPC or the book shop is to show, and resolves their items
 * through `ItemTableManager`. Most queries walk the whole index and build a new list, while the
 * pair look-up goes through a dictionary that `IndexRow` fills during the load. The bag list alone
 * is cached, and `OnDealOver` drops it after each load. Queries that need item facts depend on the
 * item table being loaded as well.
 */
#include "tables/items/shop_table.h"

#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "tables/items/int_texts.h"
#include "tables/items/item_table.h"

namespace qv {
namespace {

constexpr int kBagShop = 0;
constexpr int kEveryCareer = 0;
constexpr int kEitherSex = 2;
constexpr int kBook = 3;
constexpr int kOpenEnded = 999;

// The type fills the upper 32 bits, so type 2 with item 5 gives 2 × 4294967296 + 5 = 8589934597.
// The shift is done on an unsigned value, which keeps it well defined for a negative type.
std::int64_t PairKey(int type, int itemId) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(type)) << 32) |
           static_cast<std::int64_t>(itemId);
}

Ref<TABLE::ITEM> ItemOf(int itemId) {
    Ref<TABLE::ITEM> item;
    ItemTableManager::Instance()->TryGetValue(itemId, item);
    return item;
}

/// "from#to", where an end that is 0 or not a number is open; any other text holds every level.
bool LevelWindowHolds(std::string_view window, int level) {
    const auto ends = Split(window, '#');
    if (ends.size() != 2) return true;
    const int from = TryParse<int>(ends[0]).value_or(0);
    const int to = TryParse<int>(ends[1]).value_or(0);
    // Both ends are inclusive: "10#20" holds levels 10 and 20 but not 21.
    return (from <= 0 || level >= from) && (to <= 0 || level <= to);
}

/// "from#to", the upper end left out unless it is 999; a text that is not two numbers holds every count.
bool MergeWindowHolds(std::string_view window, int count) {
    // Unlike in the level window, a piece that does not parse vanishes here, so "1#x" leaves one
    // number and sets no limit.
    const auto ends = NumbersBetween(window, u'#');
    if (ends->Count() != 2) return true;
    // "1#3" holds the counts 1 and 2, while "1#999" holds 1 and everything above it.
    return count >= (*ends)[0] && ((*ends)[1] == kOpenEnded || count < (*ends)[1]);
}

// Every condition must pass. Those on the row itself come first, so the item is looked up only for
// rows that are still in question; a `career` of 0 or below shuts nobody out.
bool ForThePlayer(const TABLE::SHOP& row, int combineTimes, int playerLevel, int playerSex, int career) {
    if (row.career() > 0 && row.career() != career) return false;
    if (!LevelWindowHolds(row.minShowLevel(), playerLevel)) return false;
    if (!MergeWindowHolds(row.openCombineTime(), combineTimes)) return false;
    const Ref<TABLE::ITEM> item = ItemOf(row.itemid());
    // A row whose item is not in the item table still passes, since there is no sex to compare.
    return !item || item->sex() == playerSex || item->sex() == kEitherSex;
}

/// None for an item without careers, which is for every career.
std::optional<int> FirstCareerOf(const TABLE::ITEM& book) {
    const Ref<TABLE::IntListJingHao>& careers = book.career();
    if (!careers || careers->list()->IsEmpty()) return std::nullopt;
    return (*careers->list())[0];
}

template <class T>
int Compare(T a, T b) {
    // Gives -1, 0 or 1. A plain subtraction could overflow for values that lie far apart.
    return (a > b) - (a < b);
}

}  // namespace

Ref<TABLE::SHOP> ShopTableManager::GetEntityByTypeAndItemID(int type, int itemId) const {
    return getEntityByTypeAndItemID->GetOrDefault(PairKey(type, itemId));
}

Ref<TABLE::SHOP> ShopTableManager::GetShopItem(std::uint32_t itemID) const {
    // Both sides are widened to 64 bits, so an `itemid` of -1 stays -1 and does not equal
    // 4294967295.
    return FirstRowWhere([&](const Row& row) { return std::int64_t{row.itemid()} == std::int64_t{itemID}; });
}

Ref<List<Ref<TABLE::SHOP>>> ShopTableManager::bagShopList() {
    // Built on the first call after a load and then shared, so a change that one caller makes to
    // the list is seen by the next.
    if (!mBagShopList) mBagShopList = RowsWhere([](const Row& row) { return row.type() == kBagShop; });
    return mBagShopList;
}

Ref<List<Ref<TABLE::SHOP>>> ShopTableManager::GetItemListByType(int type, int openServerDays, int CombineTimes,
                                                                int playerLevel, int playerSex, int career) const {
    auto goods = New<List<Ref<TABLE::SHOP>>>();
    for (const auto& entry : dic) {
        const Ref<TABLE::SHOP>& row = entry.Value;
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!row || row->type() != type || !ForThePlayer(*row, CombineTimes, playerLevel, playerSex, career)) continue;
        const int group = row->belong();
        // Rows outside a group are listed whatever their `openDay`; the day counts only among
        // substitutes.
        if (group == 0) {
            goods->Add(row);
            continue;
        }
        // Of a substitution group, the last row whose day has come stands at the place of the first.
        if (openServerDays < row->openDay()) continue;
        // With rows of group 4 that open on days 1 and 7, in that order, day 3 lists the first and
        // day 8 puts the second in its place.
        const int taken = goods->FindIndex([&](const Ref<TABLE::SHOP>& listed) { return listed->belong() == group; });
        if (taken >= 0) {
            (*goods)[taken] = row;
        } else {
            goods->Add(row);
        }
    }
    // Sorting comes after the substitution, so a substitute is ordered by its own `sort` and not
    // by that of the row it replaced.
    goods->Sort([](const Ref<TABLE::SHOP>& a, const Ref<TABLE::SHOP>& b) { return Compare(a->sort(), b->sort()); });
    return goods;
}

Ref<List<Ref<TABLE::SHOP>>> ShopTableManager::GetItemListNpc(int npcId) const {
    return RowsWhere([&](const Row& row) { return row.type() == npcId; });
}

Ref<List<Ref<TABLE::SHOP>>> ShopTableManager::GetItemListNpcByCareer(int npcId, int Career, int sex) const {
    return RowsWhere([&](const Row& row) {
        // Sex is taken from the shop row here, whereas `GetItemListByType` asks the item for it.
        return row.type() == npcId && (row.career() == kEveryCareer || row.career() == Career) &&
               (row.sex() == kEitherSex || row.sex() == sex);
    });
}

Ref<TABLE::ITEM> ShopTableManager::GetItemTb(const Ref<TABLE::SHOP>& shop) const {
    if (!shop) return nullptr;
    // A non-zero `itemId2` decides even if no such item exists; the result is then null, with no
    // second try by `itemid`.
    return ItemOf(shop->itemId2() != 0 ? shop->itemId2() : shop->itemid());
}

int ShopTableManager::GetShopFrequencyBuyItemId(int itemId) const {
    for (const auto& entry : dic) {
        // A null row that a script put in the index is passed over, as by the framework's scans.
        if (!entry.Value) continue;
        const TABLE::SHOP& row = *entry.Value;
        if ((row.itemId2() != 0 ? row.itemId2() : row.itemid()) != itemId) continue;
        // A row with neither limit does not end the search: if the first row of the item has 0 and
        // 0 and the second a `weekBuy` of 5, the answer is 5.
        if (row.frequency() > 0) return row.frequency();
        if (row.weekBuy() > 0) return row.weekBuy();
    }
    return 0;
}

Ref<List<Ref<TABLE::SHOP>>> ShopTableManager::GetBookShop(int type, int career, int bookShopId) const {
    auto books = RowsWhere([&](const Row& row) {
        if (row.type() != bookShopId) return false;
        const Ref<TABLE::ITEM> book = ItemOf(row.itemid());
        if (!book || book->type() != kBook) return false;
        if (type != 0 && book->subtype() != type) return false;
        const std::optional<int> first = FirstCareerOf(*book);
        // Only the first career of the list counts, so a book for careers 2 and 3 is offered to
        // career 2 alone. A leading 0 passes for everyone only when no sub-type is asked for.
        return !first || *first == career || (type == 0 && *first == kEveryCareer);
    });
    // The filter let through only rows whose item was found, so the comparison has item values to
    // order by.
    books->Sort([this](const Ref<TABLE::SHOP>& a, const Ref<TABLE::SHOP>& b) { return BookSkillSort(a, b); });
    return books;
}

int ShopTableManager::BookSkillSort(const Ref<TABLE::SHOP>& shop1, const Ref<TABLE::SHOP>& shop2) const {
    const Ref<TABLE::ITEM> a = ItemOf(shop1->itemid());
    const Ref<TABLE::ITEM> b = ItemOf(shop2->itemid());
    if (!a || !b) return 0;
    if (const int order = Compare(a->quality(), b->quality())) return order;
    if (const int order = Compare(a->subtype(), b->subtype())) return order;
    return Compare(a->id(), b->id());
}

Ref<List<int>> ShopTableManager::SplitStringToIntList(std::string_view str, char16_t split) const {
    return NumbersBetween(str, split);
}

void ShopTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    getEntityByTypeAndItemID->Set(PairKey(row->type(), row->itemid()), row);
}

void ShopTableManager::OnDealOver() {
    // A list made before the rows arrived would otherwise stay empty.
    mBagShopList = nullptr;
    // The base step comes last, so whatever asks for the bag list from there on gets one built
    // from the indexed rows.
    TableManager_Main::OnDealOver();
}

}  // namespace qv
