/*
 * Sends rows with distinct values through the item-side tables and checks that each column comes
 * back unchanged. A schema yields the text, protoc turns it into bytes, and the bytes are loaded
 * by a manager or, where there is none, parsed directly. The rows are then written out again and
 * compared as text and as bytes. Since protoc makes the expected bytes, a mistake shared by the
 * project's own reader and writer cannot hide itself.
 */
#include <type_traits>

#include <gmock/gmock.h>

#include "base/bytes.h"
#include "support/message_text.h"
#include "support/protoc.h"
#include "support/table_fixture.h"
#include "tables/items/appearance_tables.h"
#include "tables/items/box_tables.h"
#include "tables/items/collection_tables.h"
#include "tables/items/combine_new_table.h"
#include "tables/items/first_server_equip_tables.h"
#include "tables/items/item_kind_tables.h"
#include "tables/items/item_table.h"
#include "tables/items/mount_tables.h"
#include "tables/items/shop_table.h"
#include "tables/items/upgrade_tables.h"

namespace qv::test {
namespace {

// Carries a list of types as an empty value, so that ForEach can deduce them from an argument.
template <class... T>
struct Types {};

// clang-format off
using kManagers = Types<
    ItemTableManager, ItemLevelTableManager, ItemOperateTableManager, JiaoYiHangTypeTableManager, MarketTableManager,
    BoxTableManager, XingYunBoxTableManager, MDropItemsShowTableManager, EquipSuitTabManager, GemTableManager,
    GshengXingTableManager, GxiangQianTableManager, GxiangQianItemTableManager, FuHunTableManager,
    ShenZhuAwakeTableManager, FirstRcoveryEquipTableManager, FirstRecoveryEquipSuitTableManager,
    FirstServerEquipTableManager, CombineNewTableManager, ShopTableManager, ShenLuTableManager, WardrobeTableManager,
    FengWuZhiTableManager, Mount2TableManager, MountEffectTableManager, TitleTableManager, QiZhenCangPinTableManager,
    QiZhenCangPinBoxTableManager, QiZhenCangPinLinkTableManager, QiZhenCeExhibitionTableManager>;
// clang-format on
using kFilesWithoutManager = Types<TABLE::RECASTARRAY, TABLE::REFINETYPEARRAY>;

// The fold over the comma operator calls the check once for each type, in list order. Passing
// type_identity hands over the type without creating a manager or message.
template <class... T, class Check>
void ForEach(Types<T...>, const Check& check) {
    (check(std::type_identity<T>{}), ...);
}

/// A file of two rows in which no two values are alike, written by protoc.
struct DistinctFile {
    std::string name;  ///< Of the row message.
    std::string text;
    std::vector<std::uint8_t> bytes;
};

template <class File>
DistinctFile MakeDistinctFile() {
    const std::string fullName = New<File>()->ToString();  // TABLE.ITEMARRAY
    // Cuts the 6 characters of TABLE. from the front and the 5 of ARRAY from the end:
    // TABLE.ITEMARRAY has 15, which leaves the 4 of ITEM.
    DistinctFile file{fullName.substr(6, fullName.size() - 6 - 5)};
    int serial = 0;
    file.text = DistinctText(File::kSchema, serial);
    file.bytes = ProtocEncode(fullName, file.text);
    return file;
}

using ItemSideTables = TableFixture;

TEST_F(ItemSideTables, EveryColumnLoadsAndIsWrittenAgainAsProtocWroteIt) {
    int tables = 0;
    // The row file's type is taken from the manager's array member inside decltype, which is not
    // evaluated, so nothing is loaded by that line.
    ForEach(kManagers{}, [&]<class Manager>(std::type_identity<Manager>) {
        using File = std::remove_reference_t<decltype(*Manager::Instance()->array)>;
        const DistinctFile file = MakeDistinctFile<File>();
        SCOPED_TRACE(file.name);
        PutTableBytes(file.name, AsText(file.bytes));
        Manager::Instance()->OnLoad(file.name);
        RunFrames();

        // The file is rebuilt from the key index. The comparisons hold only if the index is walked
        // in file order and both rows have different keys; the count of 2 catches a dropped row
        // first.
        const auto again = New<File>();
        for (const auto& entry : Manager::Instance()->dic) again->rows()->Add(entry.Value);
        EXPECT_EQ(again->rows()->Count(), 2);
        EXPECT_EQ(TextOf(*again), file.text);
        EXPECT_EQ(Encode(*again), file.bytes);
        ++tables;
    });
    ForEach(kFilesWithoutManager{}, [&]<class File>(std::type_identity<File>) {
        const DistinctFile file = MakeDistinctFile<File>();
        SCOPED_TRACE(file.name);
        const auto parsed = Cast<File>(File::Parser()->ParseFrom(file.bytes));
        EXPECT_EQ(TextOf(*parsed), file.text);
        EXPECT_EQ(Encode(*parsed), file.bytes);
        ++tables;
    });
    // Thirty managers and two files without one. A new entry in either list has to raise this
    // number.
    EXPECT_EQ(tables, 32);
    // Loads report their failures in the log, so it must be empty as well.
    EXPECT_THAT(log.Messages(engine::LogType::Error), testing::IsEmpty());
}

}  // namespace
}  // namespace qv::test
