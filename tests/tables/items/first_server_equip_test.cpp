/*
 * Tests the equipment tables whose rows apply to a range of merge counts, written as text such as
 * 3_7. GetEquips gathers the rows that fit a count and keeps the lists until another count is
 * asked for, so the order of calls matters in these tests. The recovery table also takes its item
 * texts apart and keeps the results for each row.
 */
#include <gmock/gmock.h>

#include "support/row_ids.h"
#include "support/table_fixture.h"
#include "tables/items/first_server_equip_tables.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Copies nested lists into plain vectors so that matchers can compare their contents; a null outer
// list must not be passed in.
std::vector<std::vector<int>> ListsOf(const Ref<List<Ref<List<int>>>>& lists) {
    std::vector<std::vector<int>> plain;
    for (const auto& list : *lists) plain.emplace_back(list->Span().begin(), list->Span().end());
    return plain;
}

using FirstServerEquip = TableFixture;

TEST_F(FirstServerEquip, ARowIsListedForTheMergeCountsOfItsRange) {
    // Both ends of a range count, so 5_5 fits 5 alone, while the reversed 7_3 fits nothing. Of
    // 2_4_9 the first two numbers are used, giving 2 to 4. Rows 5 to 8 share type 5, so its
    // absence below shows that none of them fits. If the a in a_9 were read as 0, that row would
    // fit every count tried.
    const auto recovery = LoadTable<FirstRcoveryEquipTableManager>("FIRSTRECOVERYEQUIP", R"(
        rows { id: 1 type: 1 combineTimes: "5_5" } rows { id: 2 type: 2 combineTimes: "3_7" }
        rows { id: 3 type: 3 combineTimes: "7_3" } rows { id: 4 type: 4 combineTimes: "2_4_9" }
        rows { id: 5 type: 5 combineTimes: "" } rows { id: 6 type: 5 combineTimes: "4" }
        rows { id: 7 type: 5 combineTimes: "a_9" } rows { id: 8 type: 5 combineTimes: "0_x" })");

    const auto listedFor = [&](int times) {
        std::vector<int> types;
        for (int type = 1; type <= 5; ++type) {
            // A type with no fitting row gives null, not an empty list, so the pointer alone
            // answers the question.
            if (recovery->GetEquips(type, times)) types.push_back(type);
        }
        return types;
    };
    EXPECT_THAT(listedFor(2), ElementsAre(4));
    EXPECT_THAT(listedFor(3), ElementsAre(2, 4));
    EXPECT_THAT(listedFor(4), ElementsAre(2, 4));
    EXPECT_THAT(listedFor(5), ElementsAre(1, 2));
    EXPECT_THAT(listedFor(7), ElementsAre(2));
    EXPECT_THAT(listedFor(8), IsEmpty());
}

TEST_F(FirstServerEquip, RecoveryListsAreTheManagersOwnAndRebuiltForAnotherCount) {
    const auto recovery = LoadTable<FirstRcoveryEquipTableManager>("FIRSTRECOVERYEQUIP", R"(
        rows { id: 5 type: 10 combineTimes: "1_9" } rows { id: 2 type: 10 combineTimes: "3_3" }
        rows { id: 5 type: 11 combineTimes: "1_9" })");

    const auto three = recovery->GetEquips(10, 3);
    EXPECT_THAT(IdsOf(three), ElementsAre(5, 2));
    // The same count gives the very same list object, so a caller that changes it changes what
    // later callers see.
    EXPECT_EQ(recovery->GetEquips(10, 3), three);
    EXPECT_THAT(IdsOf(recovery->GetEquips(10, 4)), ElementsAre(5));
    EXPECT_EQ(recovery->lastCount, 4);
    const auto again = recovery->GetEquips(10, 3);
    // Lists are kept for one count at a time: asking for 4 discarded those for 3. The old list is
    // still held here, so its address cannot be reused and the comparison means something.
    EXPECT_NE(again, three);
    EXPECT_THAT(IdsOf(again), ElementsAre(5, 2));
    // The row of type 11 repeats id 5 and never entered the index, from which these lists are
    // built.
    EXPECT_FALSE(recovery->GetEquips(11, 3));
    // A null row that a script puts in the index is passed over.
    recovery->dic->Set(9, nullptr);
    // Count 5 has not been asked for yet, which forces a rebuild that has to walk over the null
    // row.
    EXPECT_THAT(IdsOf(recovery->GetEquips(10, 5)), ElementsAre(5));
}

TEST_F(FirstServerEquip, FirstServerListsFollowTheEventTypeAndTheCount) {
    const auto firsts = FirstServerEquipTableManager::Instance();
    // An early call for count 3 must not be remembered as a finished result, because the same
    // count is asked for again once rows exist.
    EXPECT_FALSE(firsts->GetEquips(1, 10, 3, 0));
    EXPECT_TRUE(firsts->AllFirstExposureDic->IsEmpty());

    LoadTable<FirstServerEquipTableManager>("FIRSTSERVEREQUIP", R"(
        rows { id: 1 eventType: 1 type: 10 combineTimes: "1_5" } rows { id: 2 eventType: 2 type: 10 combineTimes: "1_5" }
        rows { id: 3 eventType: 1 type: 10 combineTimes: "6_9" } rows { id: 4 eventType: 0 type: 10 combineTimes: "1_9" }
        rows { id: 5 eventType: 3 type: 10 combineTimes: "1_9" })");

    const auto three = firsts->GetEquips(1, 10, 3, 1);
    EXPECT_THAT(IdsOf(three), ElementsAre(1));
    // The last argument differs and the list is still the same object, so it plays no part in the
    // choice here.
    EXPECT_EQ(firsts->GetEquips(1, 10, 3, 2), three);
    EXPECT_THAT(IdsOf(firsts->GetEquips(2, 10, 3, 1)), ElementsAre(2));
    // Rows of event types 3 and 0 are in the file with a fitting range, yet no list is made for
    // them.
    EXPECT_FALSE(firsts->GetEquips(3, 10, 3, 1));
    EXPECT_FALSE(firsts->GetEquips(0, 10, 3, 1));

    // Another merge count gets lists of its own.
    EXPECT_THAT(IdsOf(firsts->GetEquips(1, 10, 9, 1)), ElementsAre(3));
    EXPECT_FALSE(firsts->GetEquips(2, 10, 9, 1));
    EXPECT_THAT(IdsOf(firsts->GetEquips(1, 10, 3, 1)), ElementsAre(1));
    // A null row that a script puts in the index is passed over.
    firsts->dic->Set(9, nullptr);
    EXPECT_THAT(IdsOf(firsts->GetEquips(1, 10, 4, 1)), ElementsAre(1));
}

TEST_F(FirstServerEquip, ItemTextsComeApartOnceForEachRow) {
    const auto recovery = LoadTable<FirstRcoveryEquipTableManager>("FIRSTRECOVERYEQUIP", R"(
        rows { id: 1 itemId: "1001_2#1002_5" } rows { id: 2 itemId: "1001" }
        rows { id: 3 itemId: "1001_x#1002_5##x_4" } rows { id: 4 })");

    // Pieces are parted by # and their numbers by _, so the text gives two lists of two numbers.
    const auto data = recovery->GetItemIdDataList(recovery->Item(1));
    EXPECT_THAT(ListsOf(data), ElementsAre(ElementsAre(1001, 2), ElementsAre(1002, 5)));
    EXPECT_THAT(recovery->GetItemIdList(recovery->Item(1))->Span(), ElementsAre(1001, 1002));
    EXPECT_THAT(ListsOf(recovery->GetItemIdDataList(recovery->Item(2))), ElementsAre(ElementsAre(1001)));
    EXPECT_THAT(recovery->GetItemIdList(recovery->Item(2))->Span(), ElementsAre(1001));

    // A piece that is not all numbers is left out; the item list needs only the first.
    EXPECT_THAT(ListsOf(recovery->GetItemIdDataList(recovery->Item(3))), ElementsAre(ElementsAre(1002, 5)));
    EXPECT_THAT(recovery->GetItemIdList(recovery->Item(3))->Span(), ElementsAre(1001, 1002));
    // A row without a text gives an empty list, not null.
    EXPECT_THAT(ListsOf(recovery->GetItemIdDataList(recovery->Item(4))), IsEmpty());

    // The text is changed after its first use, and both getters still answer from the old one: the
    // results are kept and not worked out again.
    recovery->Item(1)->itemId("7");
    EXPECT_EQ(recovery->GetItemIdDataList(recovery->Item(1)), data);
    EXPECT_THAT(recovery->GetItemIdList(recovery->Item(1))->Span(), ElementsAre(1001, 1002));
}

}  // namespace
}  // namespace qv::test
