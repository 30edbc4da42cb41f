/*
 * Loads small text tables through the forge, wardrobe, mount and mount effect managers and checks
 * the look-ups built on their rows. Most tests follow one path: LoadTable feeds rows to a manager,
 * then its getters are compared with ids worked out by hand. A repeated id shows whether a look-up
 * reads the file's rows or the key index, which keeps the earlier row. Later loads show what is
 * started afresh and what is carried over. The offset lists of the mount effects are static, so
 * they are set directly and belong to no manager instance.
 */
#include <gmock/gmock.h>

#include "support/row_ids.h"
#include "support/table_fixture.h"
#include "tables/items/appearance_tables.h"
#include "tables/items/mount_tables.h"
#include "tables/table_control.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Appearance = TableFixture;

TEST_F(Appearance, ForgeRecipesOfStarOneAreListedByTypeForEachLoad) {
    const auto forge = LoadTable<ShenLuTableManager>("SHENLU", R"(
        rows { id: 12 type: 4 star: 1 GetShow: 1 } rows { id: 10 type: 4 star: 1 } rows { id: 11 type: 4 star: 2 GetShow: 1 }
        rows { id: 12 type: 4 star: 1 } rows { id: 13 type: 5 star: 1 GetShow: 1 })");

    // Both rows with id 12 are listed, since this list follows the file and not the index. Row 11
    // is left out because its star is 2.
    EXPECT_THAT(forge->ShenLuDic->GetOrDefault(4)->Span(), ElementsAre(12, 10, 12));
    EXPECT_THAT(forge->ShenLuDic->GetOrDefault(5)->Span(), ElementsAre(13));
    // Here GetShow decides and star does not: row 11 is in, row 10 is out, and 12 comes once, as
    // its second row has no GetShow.
    EXPECT_THAT(forge->GetUnlockedFashionId(4, 0)->Span(), ElementsAre(12, 11));
    EXPECT_THAT(forge->GetUnlockedFashionId(4, 1)->Span(), ElementsAre(12, 11));
    // The lists are of the file's rows: one that a script enters itself is in none of them.
    const auto entered = New<TABLE::SHENLU>();
    entered->id(14);
    entered->type(5);
    entered->star(1);
    forge->AddTables(entered->id(), entered);
    EXPECT_EQ(forge->Item(14), entered);
    EXPECT_THAT(forge->ShenLuDic->GetOrDefault(5)->Span(), ElementsAre(13));

    // A second load replaces the lists by type, so type 4 is gone and its look-up gives null, not
    // an empty list.
    LoadTable<ShenLuTableManager>("SHENLU", "rows { id: 20 type: 6 star: 1 }");
    EXPECT_THAT(forge->ShenLuDic->GetOrDefault(6)->Span(), ElementsAre(20));
    EXPECT_FALSE(forge->ShenLuDic->GetOrDefault(4));

    // A load that fails starts it afresh too, and the key index keeps its rows.
    PutTableBytes("SHENLU", "\x0A\x05\x08");
    forge->OnLoad("SHENLU");
    RunFrames();
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(testing::StartsWith("Exception:= ")));
    EXPECT_EQ(forge->ShenLuDic->Count(), 0);
    EXPECT_TRUE(forge->Item(20));
}

TEST_F(Appearance, AWardrobePieceIsUnlockedByAShownRecipeUpToTheId) {
    const auto forge = LoadTable<ShenLuTableManager>("SHENLU", R"(
        rows { id: 101 type: 4 GetShow: 1 wardrobeId { list: [7, 8] } }
        rows { id: 90 type: 4 GetShow: 0 wardrobeId { list: [7, 8] } }
        rows { id: 80 type: 4 GetShow: 1 } rows { id: 70 type: 4 GetShow: 1 wardrobeId { list: 9 } })");

    // Row 101 lies above the limit of 100, and row 90, which lies below it, has GetShow 0. At 101
    // the answer turns true, so the limit is inclusive.
    EXPECT_FALSE(forge->HasUnlockedWard(4, 0, 7, 100));
    EXPECT_TRUE(forge->HasUnlockedWard(4, 0, 7, 101));
    // The second argument is the position in wardrobeId: position 1 of row 101 holds 8.
    EXPECT_TRUE(forge->HasUnlockedWard(4, 1, 8, 200));
    EXPECT_FALSE(forge->HasUnlockedWard(5, 0, 7, 200));
    // Recipes with no entry for the sex make nothing.
    EXPECT_FALSE(forge->HasUnlockedWard(4, 2, 0, 200));
    EXPECT_FALSE(forge->HasUnlockedWard(4, -1, 0, 200));
    EXPECT_TRUE(forge->HasUnlockedWard(4, 0, 9, 70));

    // Among the shown recipes only row 60 has 7 at position 1, so a true answer needs the rows of
    // a later load to be taken in, even for a type that was asked about before.
    LoadTable<ShenLuTableManager>("SHENLU", "rows { id: 60 type: 4 GetShow: 1 wardrobeId { list: [3, 7] } }");
    EXPECT_TRUE(forge->HasUnlockedWard(4, 1, 7, 100));
}

TEST_F(Appearance, WardrobePiecesAreListedByTypeSexAndActivation) {
    const auto wardrobe = LoadTable<WardrobeTableManager>("WARDROBE", R"(
        rows { id: 1 type: 3 sex: 2 activationType: 0 subtype: 1 model { list: [1001, 1002] } }
        rows { id: 2 type: 3 sex: 1 activationType: 5 subtype: 1 }
        rows { id: 3 type: 3 sex: 0 activationType: 5 subtype: 1 }
        rows { id: 4 type: 3 sex: 1 activationType: 5 subtype: 2 } rows { id: 5 type: 4 sex: 1 subtype: 1 })");

    // Sex 2 in a row suits either sex, and activation 0 in the call lets every activation type
    // through. So row 1 (sex 2) and row 2 (activation 5) are both found, while row 3 has the wrong
    // sex.
    EXPECT_THAT(IdsOf(wardrobe->GetWardrobesByType(3, 1, 0, 1)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(wardrobe->GetWardrobesByType(3, 0, 0, 1)), ElementsAre(1, 3));
    EXPECT_THAT(IdsOf(wardrobe->GetWardrobesByType(3, 1, 5, 1)), ElementsAre(2));
    // The id look-up compares activation exactly, so 0 no longer means any: row 2 with activation
    // 5 drops out here, though the same arguments found it above.
    EXPECT_THAT(wardrobe->GetWardrobesIdsByType(3, 1, 0, 1)->Span(), ElementsAre(1));
    EXPECT_THAT(wardrobe->GetWardrobesIdsByType(3, 1, 5, 1)->Span(), ElementsAre(2));
    EXPECT_THAT(wardrobe->GetWardrobesIdsByType(3, 1, 5, 2)->Span(), ElementsAre(4));

    // Zero stands for no model: index 2 or -1 is outside the list of two, row 2 has no list, and
    // row 9 does not exist.
    for (const auto& [id, index, model] : {std::tuple(1, 0, 1001), std::tuple(1, 1, 1002), std::tuple(1, 2, 0),
                                           std::tuple(1, -1, 0), std::tuple(2, 0, 0), std::tuple(9, 0, 0)}) {
        EXPECT_EQ(wardrobe->GetModelID(id, index), model) << id << " at " << index;
    }
}

using Mounts = TableFixture;

TEST_F(Mounts, AMountIsFoundByItsModelAndAllIdsAreListed) {
    const auto mounts = Mount2TableManager::Instance();
    // Asking before the load must not fix an empty answer, as the same call has to give the ids
    // afterwards.
    EXPECT_THAT(mounts->GetAllMountId()->Span(), IsEmpty());

    LoadTable<Mount2TableManager>("MOUNT2", R"(rows { id: 7 model: 50 } rows { id: 3 model: 51 }
                                               rows { id: 5 model: 51 } rows { id: 7 model: 52 })");
    EXPECT_THAT(mounts->GetAllMountId()->Span(), ElementsAre(7, 3, 5));

    Ref<TABLE::MOUNT2> mount;
    // Rows 3 and 5 share model 51 and the earlier one wins. Model 52 belongs to a second row with
    // id 7, which the index dropped; the failed search also clears the row left in the out
    // argument.
    ASSERT_TRUE(mounts->GetMount(51, mount));
    EXPECT_EQ(mount->id(), 3);
    EXPECT_FALSE(mounts->GetMount(52, mount));
    EXPECT_FALSE(mount);
    // A null row that a script puts in the index is passed over.
    mounts->dic->Set(9, nullptr);
    EXPECT_THAT(mounts->GetAllMountId()->Span(), ElementsAre(7, 3, 5));
}

TEST_F(Mounts, PositionTextsBecomeOffsetsFromAThousand) {
    using Position = MountEffectTableManager::TaWenPosition;
    const auto parsed = [](std::string_view text) {
        std::vector<std::tuple<int, int, int>> offsets;
        const auto positions = MountEffectTableManager::SetTaWenPosition(text);
        for (const Position& at : *positions) offsets.emplace_back(at.id, at.x, at.y);
        return offsets;
    };
    using testing::FieldsAre;
    // Pieces are parted by & and fields by #, and 1000 is taken from both coordinates: 1010 gives
    // 10 and 990 gives -10.
    EXPECT_THAT(parsed("7#1010#990&8#1000#1000"), ElementsAre(FieldsAre(7, 10, -10), FieldsAre(8, 0, 0)));
    EXPECT_THAT(parsed(""), IsEmpty());
    // A piece needs three fields to count; a fourth is ignored, and empty pieces are skipped.
    EXPECT_THAT(parsed("5#1000"), IsEmpty());
    EXPECT_THAT(parsed("5#1003#997#9"), ElementsAre(FieldsAre(5, 3, -3)));
    EXPECT_THAT(parsed("&&5#1000#1000&"), ElementsAre(FieldsAre(5, 0, 0)));
    // A field that is no number, or too large for an int, reads as 0 and so becomes -1000. Spaces
    // and a leading plus are accepted.
    EXPECT_THAT(parsed("5#x# 1001 &+6#99999999999#-1"),
                ElementsAre(FieldsAre(5, -1000, 1), FieldsAre(6, -1000, -1001)));
}

TEST_F(Mounts, AMountsOffsetIsTheFirstOfItsListAndTheListsOutliveTheManager) {
    // Mount 7 is in the list twice. Its second entry would give -999 and -999, so the check below
    // can tell which one was taken.
    MountEffectTableManager::mTanWenDic->Set(3,
                                             MountEffectTableManager::SetTaWenPosition("7#1010#990&7#1#1&8#1000#1002"));
    const auto offset = [](int id, int mount) {
        const auto at = MountEffectTableManager::Instance()->GetTaWenPosition(id, mount);
        return std::tuple(at.id, at.x, at.y);
    };

    EXPECT_EQ(offset(3, 7), std::tuple(7, 10, -10));
    EXPECT_EQ(offset(3, 8), std::tuple(8, 0, 2));
    // An unknown mount and an unknown id both give a position of zeros, which a caller can tell
    // from a real one by its id of 0.
    EXPECT_EQ(offset(3, 9), std::tuple(0, 0, 0));
    EXPECT_EQ(offset(4, 7), std::tuple(0, 0, 0));

    // Row 3 is loaded before and after the managers are dropped; neither load may replace the list
    // stored under 3.
    LoadTable<MountEffectTableManager>("MOUNTEFFECT", "rows { id: 3 }");
    TableControl::Instance()->DestroyOnLoadTable();
    LoadTable<MountEffectTableManager>("MOUNTEFFECT", "rows { id: 3 }");
    EXPECT_EQ(offset(3, 8), std::tuple(8, 0, 2));
}

}  // namespace
}  // namespace qv::test
