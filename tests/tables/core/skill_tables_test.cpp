/*
 * Checks what the skill, direction, buff and spirit link tables make of their rows beyond the
 * index by id. The career lists of SkillTableManager are static and are filled from the rows of
 * the file, so they can hold a row that the index refused and can outlast the manager. Directions
 * have a second index by model and facing, and spirit links are searched row by row. Rows with
 * repeated keys show which of them wins in each place.
 */
#include "tables/core/skill_tables.h"

#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/core/buff_tables.h"
#include "tables/table_control.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using SkillTables = TableFixture;

/// The `sid`s of a career's list, or nothing if the career has none.
std::vector<int> SkillsOf(const Ref<SkillTableManager::SkillsByCareer>& byCareer, int career) {
    std::vector<int> sids;
    // Find gives a pointer to the stored list, hence the two stars below. A missing career and an
    // empty list both come out as an empty vector, so the tests do not tell them apart.
    if (const auto* skills = byCareer->Find(career)) {
        for (const auto& skill : **skills) sids.push_back(skill->sid());
    }
    return sids;
}

// Career 1 has the groups 10, 20 and 30 with the orders 5, 9 and 7, and a later row of group 10 with a higher order.
constexpr std::string_view kSkills = R"(
    rows { sid: 1 careettype: 1 groupid: 10 order: 5 autofightflag: 1 }
    rows { sid: 2 careettype: 1 groupid: 20 order: 9 autofightflag: 1 defaultSkill: 1 }
    rows { sid: 3 careettype: 1 groupid: 30 order: 7 autofightflag: 1 defaultSkill: 3 }
    rows { sid: 4 careettype: 1 groupid: 10 order: 99 autofightflag: 1 }
    rows { sid: 5 careettype: 1 groupid: 10 autofightflag: 1 defaultSkill: 2 }
    rows { sid: 6 careettype: 2 groupid: 10 autofightflag: 1 }
    rows { sid: 7 careettype: 3 autofightflag: 0 }
    rows { sid: 8 careettype: 3 autofightflag: -1 defaultSkill: 2 }
    rows { sid: 2 careettype: 4 groupid: 40 autofightflag: 1 })";

TEST_F(SkillTables, TheAutomaticFightListsTheFirstSkillOfEachGroupHighestOrderFirst) {
    const auto skills = LoadTable<SkillTableManager>("SKILL", kSkills);
    const auto& automatic = SkillTableManager::careerAutoReleaseSkillDic;
    const auto& atOnce = SkillTableManager::careerImmediatelyReleaseSkillDic;

    // Of group 10 only the first row, sid 1 with order 5, is taken; the order 99 of sid 4 does not
    // replace it. Orders 9, 7 and 5 then give the sids 2, 3 and 1.
    EXPECT_THAT(SkillsOf(automatic, 1), ElementsAre(2, 3, 1));
    // `defaultSkill: 2` sends sid 5 to this list instead, whereas 1 and 3 leave a skill in the
    // automatic one.
    EXPECT_THAT(SkillsOf(atOnce, 1), ElementsAre(5));
    EXPECT_THAT(SkillsOf(automatic, 2), ElementsAre(6));
    // The flags 0 and -1 both keep a skill out. Sid 8 has `defaultSkill: 2` and still is not in
    // the other list, so the flag counts for both.
    EXPECT_THAT(SkillsOf(automatic, 3), IsEmpty());
    EXPECT_THAT(SkillsOf(atOnce, 3), IsEmpty());
    // A row whose key was taken is listed all the same.
    EXPECT_THAT(SkillsOf(automatic, 4), ElementsAre(2));
    EXPECT_EQ(skills->Item(2)->careettype(), 1);

    const auto low = skills->Item(1);
    const auto high = skills->Item(2);
    // The skill with the lower order compares as the greater one, which puts the highest order at
    // the front.
    EXPECT_EQ(SkillTableManager::SortCompare(low, high), 1);
    EXPECT_EQ(SkillTableManager::SortCompare(high, low), -1);
    EXPECT_EQ(SkillTableManager::SortCompare(low, low), -1);
}

TEST_F(SkillTables, TheCareerListsOutliveTheManagerAndOnlyAFileThatParsesReplacesThem) {
    LoadTable<SkillTableManager>("SKILL", kSkills);
    TableControl::Instance()->DestroyOnLoadTable();
    EXPECT_THAT(SkillsOf(SkillTableManager::careerAutoReleaseSkillDic, 1), ElementsAre(2, 3, 1));

    // These bytes do not parse, so the load ends with a logged error before the lists are touched.
    PutTableBytes("SKILL", "\x0A\x05\x08");
    SkillTableManager::Instance()->OnLoad("SKILL");
    // OnLoad only starts the load; its outcome can be checked once the frames have run.
    RunFrames();
    EXPECT_THAT(SkillsOf(SkillTableManager::careerAutoReleaseSkillDic, 1), ElementsAre(2, 3, 1));
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(testing::StartsWith("Exception:= ")));

    LoadTable<SkillTableManager>("SKILL", "rows { sid: 9 careettype: 1 groupid: 10 autofightflag: 1 }");
    // A file that parses replaces the lists as a whole: nothing of the earlier skills is left, in
    // the other list either.
    EXPECT_THAT(SkillsOf(SkillTableManager::careerAutoReleaseSkillDic, 1), ElementsAre(9));
    EXPECT_THAT(SkillsOf(SkillTableManager::careerImmediatelyReleaseSkillDic, 1), IsEmpty());
}

TEST_F(SkillTables, DirectionsAreFoundByTheUnpackedIdAndByModelAndFacing) {
    // 107 is id 3, facing 5, anchored; so is 32875, whose higher bits do not count. -1 is id 1023, facing 15.
    const auto directions = LoadTable<SkillDirectionTableManager>("SKILLDIRECTION", R"(
        rows { modelID: 7 id10_fangxiang4_anchor1: 107 }
        rows { modelID: 7 id10_fangxiang4_anchor1: 32875 }
        rows { modelID: 7 id10_fangxiang4_anchor1: -1 }
        rows { modelID: 8 id10_fangxiang4_anchor1: 107 })");

    // 107 is 3 << 5 | 5 << 1 | 1, and 32875 is 32768 + 107, one bit above the fifteen in use. The
    // first three rows thus unpack to the ids 3, 3 and 1023, and the first row keeps id 3.
    const auto first = directions->Item(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(std::tuple(first->fangxiang(), first->anchor()), std::tuple(5, 1));
    EXPECT_EQ(directions->Item(1023)->fangxiang(), 15);

    // `modelDic` leads from the model to the facing and from there to the row. Here too the first
    // row of a pair stays, so the second one with facing 5 changes nothing.
    const auto& model7 = *(*directions->modelDic)[7];
    EXPECT_EQ(model7[5], first);
    EXPECT_EQ(model7[15], directions->Item(1023));
    // Its id was taken, yet it is the first of its model and facing.
    EXPECT_EQ((*(*directions->modelDic)[8])[5]->modelID(), 8);
}

TEST_F(SkillTables, ABuffIsNamedByItsFirstRowAndNeverByItsOtherName) {
    const auto buffs =
        LoadTable<BufferTableManager>("BUFFER", R"(rows { id: 1 name: "fast" } rows { id: 1 name: "slow" }
                                                               rows { id: 2 buff_name: "other" })");

    // The second row repeats id 1 and is ignored. Row 2 fills only `buff_name`, which is not read,
    // so it gives the same empty text as the unknown id 3.
    EXPECT_EQ(buffs->GetBuffName(1), "fast");
    EXPECT_EQ(buffs->GetBuffName(2), "");
    EXPECT_EQ(buffs->GetBuffName(3), "");
}

TEST_F(SkillTables, TheSpiritLinkIsFoundByStageAndKindAndAMissGivesTheLastRow) {
    // Both are asked before there are rows: with no last row to fall back on, the answer is null,
    // and the kind is 0.
    EXPECT_FALSE(SpiritLinkTableManager::GetTable(1, 2));
    EXPECT_EQ(SpiritLinkTableManager::GetActivateEquipType(2), 0);

    LoadTable<SpiritLinkTableManager>("SPIRITLINK", R"(
        rows { id: 1 stageLv: 1 equipType: 2 activateEquipType: 5 }
        rows { id: 2 stageLv: 2 equipType: 2 activateEquipType: 6 }
        rows { id: 3 stageLv: 2 equipType: 2 activateEquipType: 7 }
        rows { id: 4 stageLv: 9 equipType: 3 activateEquipType: 8 })");

    // Rows 2 and 3 both have stage 2 and kind 2; the first match ends the search.
    EXPECT_EQ(SpiritLinkTableManager::GetTable(2, 2)->id(), 2);
    // Stage 9 exists only with kind 3, so nothing matches and the last row, 4, is given.
    EXPECT_EQ(SpiritLinkTableManager::GetTable(9, 2)->id(), 4);
    // This look-up goes by `equipType` alone and takes the first match, row 1. Unlike GetTable it
    // gives 0 on a miss, not a value of the last row.
    EXPECT_EQ(SpiritLinkTableManager::GetActivateEquipType(2), 5);
    EXPECT_EQ(SpiritLinkTableManager::GetActivateEquipType(9), 0);
    // A null row that a script puts in the index is passed over: a miss gives the last row that is one.
    SpiritLinkTableManager::Instance()->dic->Set(9, nullptr);
    EXPECT_EQ(SpiritLinkTableManager::GetTable(9, 2)->id(), 4);
}

}  // namespace
}  // namespace qv::test
