/*
 * Runs one script over the item-side tables: rows are stored as text, Load starts the loads,
 * frames are run, and Read reports one line for each group of look-ups. The rows are chosen so
 * that file order, repeated ids and missing fields show in the reported text.
 */
#include <gmock/gmock.h>

#include "support/table_script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class ItemScripts : public TableScriptFixture {
protected:
    ItemScripts() : TableScriptFixture("ItemTables") {}
};

TEST_F(ItemScripts, AScriptLoadsTheItemSideTablesAndReadsTheirLookUps) {
    // Item 5 stands before item 1, so the reported 5,1 shows file order, not id order.
    PutTable("ITEM", R"(rows { id: 5 quality: 3 PickUpType: 4 } rows { id: 1 name: "sword" quality: 4 PickUpType: 4 }
                        rows { id: 1 name: "late" PickUpType: 6 } rows { id: 2 })");
    PutTable("ITEMOPERATE", R"(rows { subType: 7 leftOperate: "use"
                                      itemType7_rightOperate7_batchUse7_bagSign4: 1233283 })");
    PutTable("MDROPITEMSSHOW", "rows { id: 1 groupId: 3 itemId: 10 } rows { id: 2 groupId: 3 itemId: 12 }");
    PutTable("EQUIPSUIT", R"(rows { suitId: 1 suitType: 2 suitName: "first" } rows { suitId: 2 suitType: 2 })");
    PutTable("GEM", R"(rows { id: 1 type: 1 costNum: 30 itemId: 500 } rows { id: 2 type: 2 level: 1 name: "ruby" })");
    // In the report, 9a2 has the second hp value, 3b- marks a row without hp, and the repeated id
    // 9 adds nothing.
    PutTable("SHENZHUAWAKE", R"(rows { id: 9 typeName: "a" hp { list: [1, 2] } } rows { id: 3 typeName: "b" }
                                rows { id: 9 typeName: "c" })");
    PutTable("FIRSTRECOVERYEQUIP", R"(rows { id: 5 type: 10 combineTimes: "1_9" itemId: "1001_2#1002_5" }
                                      rows { id: 2 type: 10 combineTimes: "3_3" })");
    PutTable("FIRSTSERVEREQUIP", R"(rows { id: 1 eventType: 1 type: 10 combineTimes: "1_5" }
                                    rows { id: 2 eventType: 2 type: 10 combineTimes: "3_4" })");

    Run("Load");
    // The files load while frames run, so Read has to wait for them.
    RunFrames();
    Run("Read");
    // 1233283 is 4 << 18 | 90 << 11 | 24 << 4 | 3.
    EXPECT_THAT(ScriptFixture::reports,
                ElementsAre("items sword '' picked 5,1 1 soul 7 rich 5,1 walk 5,1,2", "operate use 90 24 400007",
                            "drops 10,12 boss True", "suits True first False", "gems 30 1 ruby 1 1", "awake 9a2,3b-",
                            "recovery 5,2 same True pieces 1001,2,1002,5 items 1001,1002", "first 1 2 True"));
}

}  // namespace
}  // namespace qv::test
