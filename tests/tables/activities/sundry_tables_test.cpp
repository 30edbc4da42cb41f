/*
 * Checks how text columns are encoded, split into numbers, lists, sets and dictionaries, and
 * altered while they load, and which GM rows are indexed. The SUNDRY look-ups are static: they
 * take the id of a row and parse its text with the separators given or with '#'. They differ in
 * how they treat a part that is no number: the arrays put 0 in its place, while the lists, sets
 * and dictionaries of ints leave it out. An id without a row gives 0 or null, depending on the
 * look-up.
 */
#include "tables/activities/sundry_tables.h"

#include <gmock/gmock.h>

#include "base/bytes.h"
#include "support/protoc.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using SundryTables = TableFixture;

// Copies the entries into pairs in the order the dictionary yields them, so that ElementsAre and
// Pair can match them.
template <class K, class V>
std::vector<std::pair<K, V>> EntriesOf(const Ref<Dictionary<K, V>>& entries) {
    std::vector<std::pair<K, V>> pairs;
    for (const auto& entry : entries) pairs.emplace_back(entry.Key, entry.Value);
    return pairs;
}

TEST_F(SundryTables, AMailRowIsTheBytesOfItsSetColumns) {
    // 0A 07 opens a row of seven bytes. 08 0E is column 1 with the value 7, which zigzag encoding
    // writes as 14, and 42 03 is column 8 with three letters. The empty row is just 0A 00 and
    // loads under id 0.
    EXPECT_EQ(ProtocEncode("TABLE.MAILARRAY", R"(rows { id: 7 items: "abc" } rows {})"),
              (std::vector<std::uint8_t>{0x0A, 0x07, 0x08, 0x0E, 0x42, 0x03, 0x61, 0x62, 0x63, 0x0A, 0x00}));
    const auto mails = LoadTable<MailTableManager>("MAIL", R"(rows { id: 7 items: "abc" } rows {})");
    EXPECT_EQ(mails->Item(7)->items(), "abc");
    EXPECT_EQ(mails->Item(0)->items(), "");
}

TEST_F(SundryTables, AValueIsReadAsANumberAListASetOrADictionary) {
    LoadTable<SundryTableManager>("SUNDRY", R"(
        rows { id: 1 effect_name: "3" } rows { id: 2 }
        rows { id: 3 effect_name: "1##2" } rows { id: 4 effect_name: " 1.5#x#-2 " }
        rows { id: 5 effect_name: "1:2|3:4" } rows { id: 6 effect_name: "1:2|1:5" }
        rows { id: 7 effect_name: "1:2:3|x:1|4" } rows { id: 8 effect_name: "5:|6:a" }
        rows { id: 9 effect_name: "4,4, 9,z" })");

    EXPECT_EQ(SundryTableManager::GetSundryValue(1), 3);
    // "1##2" as a whole is no number and gives 0, the same as an unknown id, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(SundryTableManager::GetSundryValue(3), 0);
    EXPECT_EQ(SundryTableManager::GetSundryValue(99), 0);
    EXPECT_THAT(SundryTableManager::GetArrayValue(1)->Span(), ElementsAre(3));
    // The gap between the two signs keeps its place as a 0, so later numbers do not move up;
    // GetListValue below drops it.
    EXPECT_THAT(SundryTableManager::GetArrayValue(3)->Span(), ElementsAre(1, 0, 2));
    EXPECT_THAT(SundryTableManager::GetFloatArrayValue(4)->Span(), ElementsAre(1.5f, 0, -2));
    EXPECT_THAT(SundryTableManager::GetListValue(3, u'#')->Span(), ElementsAre(1, 2));
    EXPECT_THAT(SundryTableManager::GetListValue(9, u',')->Span(), ElementsAre(4, 4, 9));
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntIntDic(5, u'|', u':')), ElementsAre(Pair(1, 2), Pair(3, 4)));
    // Key 1 occurs twice, and the second entry throws instead of being skipped or replacing the
    // first.
    EXPECT_THROW(SundryTableManager::GetIntIntDic(6, u'|', u':'), ArgumentError);
    // A pair needs exactly two parts and a number as its key: "1:2:3" has three parts, "x" is no
    // number and "4" has no value.
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntIntDic(7, u'|', u':')), IsEmpty());
    // Text values may be empty or letters. The int version below drops both pairs.
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntStringDic(8, u'|', u':')), ElementsAre(Pair(5, ""), Pair(6, "a")));
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntIntDic(8, u'|', u':')), IsEmpty());
    const auto set = SundryTableManager::SplitToHashSetInt(9, u',');
    EXPECT_EQ(set->Count(), 2);
    EXPECT_TRUE(set->Contains(4) && set->Contains(9));

    // An empty value, and none at all.
    EXPECT_EQ(SundryTableManager::GetSundryValue(2), 0);
    // Splitting an empty text leaves one empty part, which the arrays turn into 0 and the list
    // leaves out.
    EXPECT_THAT(SundryTableManager::GetArrayValue(2)->Span(), ElementsAre(0));
    EXPECT_THAT(SundryTableManager::GetFloatArrayValue(2)->Span(), ElementsAre(0));
    EXPECT_THAT(SundryTableManager::GetListValue(2, u'#')->Span(), IsEmpty());
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntStringDic(2, u'|', u':')), IsEmpty());
    EXPECT_THAT(EntriesOf(SundryTableManager::GetIntIntDic(2, u'|', u':')), IsEmpty());
    // For an empty text the set is null, whereas the list and the dictionaries are empty.
    EXPECT_FALSE(SundryTableManager::SplitToHashSetInt(2, u','));
    EXPECT_FALSE(SundryTableManager::GetArrayValue(99));
    EXPECT_FALSE(SundryTableManager::GetFloatArrayValue(99));
    EXPECT_FALSE(SundryTableManager::GetListValue(99, u'#'));
    EXPECT_FALSE(SundryTableManager::GetIntStringDic(99, u'|', u':'));
    EXPECT_FALSE(SundryTableManager::GetIntIntDic(99, u'|', u':'));
    EXPECT_FALSE(SundryTableManager::SplitToHashSetInt(99, u','));
}

TEST_F(SundryTables, ASeparatorMayBeAnyCharacter) {
    LoadTable<SundryTableManager>("SUNDRY", R"(rows { id: 1 effect_name: "1，2，x" })");
    // The separator is a full-width comma, one char16_t but three bytes in UTF-8, so the text has
    // to be split by characters and not by bytes.
    EXPECT_THAT(SundryTableManager::GetListValue(1, u'，')->Span(), ElementsAre(1, 2));
}

TEST_F(SundryTables, ReferenceTextsGetTheirLineFeedsAsTheyLoad) {
    EXPECT_EQ(ReferenceTableManager::GetContent(1), "");
    // The text format undoes one level of doubled backslashes, so the column holds a backslash
    // followed by n. Loading turns that pair into a line feed, even after another backslash, and
    // leaves backslash and t alone.
    LoadTable<ReferenceTableManager>("REFERENCE", R"(rows { id: 1 content: "a\\nb\\tc\\\\n" } rows { id: 1 })");
    EXPECT_EQ(ReferenceTableManager::GetContent(1), "a\nb\\tc\\\n");
    EXPECT_EQ(ReferenceTableManager::GetContent(2), "");
}

TEST_F(SundryTables, OnlyTheGmCommandsThatAreShownAreIndexed) {
    // A row whose Show is not 0, be it 1 or -1, takes no key, so the second row of id 1 is entered
    // although a hidden one precedes it.
    const auto commands = LoadTable<GMTableManager>(
        "GM", R"(rows { id: 1 gm: "hidden" Show: 1 } rows { id: 1 gm: "shown" } rows { id: 2 Show: -1 })");
    Ref<TABLE::GM> command;
    ASSERT_TRUE(commands->TryGetValue(1, command));
    EXPECT_EQ(command->gm(), "shown");
    EXPECT_FALSE(commands->TryGetValue(2, command));
    EXPECT_EQ(commands->Dic()->Count(), 1);
}

}  // namespace
}  // namespace qv::test
