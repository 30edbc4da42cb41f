/*
 * Drives thirteen tables from a script: the test stores the table texts, runs Load, waits for the
 * files, then runs Read and compares the lines the script reported. The numbers in those lines
 * come from the rows set up here, so a changed row usually needs a changed line. The offset list
 * is set from C++ because it is not part of any table text.
 */
#include <gmock/gmock.h>

#include "support/table_script_fixture.h"
#include "tables/items/mount_tables.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class CommerceScripts : public TableScriptFixture {
protected:
    CommerceScripts() : TableScriptFixture("CommerceTables") {}

    // The offset lists are static and would otherwise stay visible to later tests in the same
    // process. The base class still has to do its own clean-up, hence the call at the end.
    void TearDown() override {
        MountEffectTableManager::mTanWenDic->Clear();
        TableScriptFixture::TearDown();
    }
};

TEST_F(CommerceScripts, AScriptLoadsTheTablesAndGetsTheirLookUpsWorkedResults) {
    PutTable("ITEM", R"(rows { id: 100 sex: 2 }
                        rows { id: 300 type: 3 subtype: 2 quality: 4 career { list: 1 } }
                        rows { id: 302 type: 3 subtype: 2 quality: 1 career { list: [1, 2] } })");
    // The row that makes item 71 repeats id 3, so the index drops it; item 70 is found with recipe
    // 3.
    PutTable("COMBINENEW",
             "rows { id: 3 generateItem: 70 } rows { id: 1 generateItem: 70 } rows { id: 3 generateItem: 71 }");
    PutTable("SHOP", R"(rows { id: 1 type: 5 itemid: 100 belong: 7 openDay: 1 sort: 5 }
                        rows { id: 2 type: 5 itemid: 100 belong: 7 openDay: 5 sort: 5 }
                        rows { id: 3 type: 5 itemid: 100 belong: 7 openDay: 3 sort: 5 }
                        rows { id: 4 type: 5 itemid: 100 sort: 1 minShowLevel: "10#50" }
                        rows { id: 5 type: 0 itemid: 300 weekBuy: 3 } rows { id: 6 type: 8 itemid: 300 }
                        rows { id: 7 type: 8 itemid: 302 } rows { id: 8 type: 0 itemid: 101 itemId2: 100 })");
    // Id 12 comes twice on purpose: the list by type reports 12,10,12, although the index holds
    // one row for it.
    PutTable("SHENLU", R"(rows { id: 12 type: 4 star: 1 GetShow: 1 wardrobeId { list: [7, 8] } }
                          rows { id: 10 type: 4 star: 1 } rows { id: 12 type: 4 star: 1 })");
    PutTable("WARDROBE", R"(rows { id: 1 type: 3 sex: 2 subtype: 1 model { list: [1001, 1002] } }
                            rows { id: 2 type: 3 sex: 1 activationType: 5 subtype: 1 })");
    PutTable("FENGWUZHI", R"(rows { id: 4 name: "ink" suitId: 6 })");
    // File order and sort order differ, so 7,3 and 3,7 show which one the script got. The third
    // row repeats id 7 and its model 52 never appears in the walk.
    PutTable("MOUNT2", "rows { id: 7 model: 50 sort: 2 } rows { id: 3 model: 51 sort: 1 } rows { id: 7 model: 52 }");
    PutTable("MOUNTEFFECT", R"(rows { id: 2 name: "glow" })");
    PutTable("TITLE", R"(rows { id: 2 name: "hero" hp: 500 critDamage: -7 hp17_pkDmg14: 8192050 })");
    PutTable("QIZHENCANGPIN", "rows { itemId: 4 ySize: 2 }");
    PutTable("QIZHENCANGPINBOX", "rows { id: 1 needLV: 30 hp { list: [5, 6] } }");
    PutTable("QIZHENCANGPINLINK", R"(rows { id: 5 subType: 2 linkItem: "a" })");
    PutTable("QIZHENCEEXHIBITION", "rows { id: 1 } rows { id: 2 }");
    // The script's offset 8,0,2 comes from the second piece, 1000 - 1000 and 1002 - 1000.
    MountEffectTableManager::mTanWenDic->Set(3, MountEffectTableManager::SetTaWenPosition("7#1010#990&8#1000#1002"));

    Run("Load");
    // Ten files load at a time.
    ASSERT_TRUE(RunUntil([] { return TableLoaderMain::Instance()->mHasLoadedNum == 13; }));
    // Read may start only once all thirteen files are counted, which takes more than one batch;
    // before that, some look-ups would find no rows.
    Run("Read");

    EXPECT_THAT(ScriptFixture::reports,
                ElementsAre("recipes True3 FalseTrue lists 00 False split 3,5",
                            "shop pair 4 item 1 shown 4,3 low 3 npc 1,2,3,4 bag 5,8 True tb 100 limit 3 books 7,6 -1",
                            "forge 12,10,12 replaced True1,2 shown 12 ward TrueFalseFalse",
                            "wardrobe 1,2 ids 1 model 1002,0 walk 1,2 chronicle ink6",
                            "mounts 7,3 sorted 3,7 walk 50,51 offset 8,0,2 absent 000 effect glow",
                            "title hero500 -7 held TrueFalse pieces 2 box 30 5,6 link a2 exhibition 2"));
}

}  // namespace
}  // namespace qv::test
