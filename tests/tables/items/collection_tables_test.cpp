/*
 * Checks how the collection tables take a file that cannot be parsed, next to one that loads. The
 * shared tracker counts finished loads, which lets the test tell the two outcomes apart.
 */
#include "tables/items/collection_tables.h"

#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class RareCollection : public TableFixture {
protected:
    // The tracker is already set here, since default member initializers run before the
    // constructor's body.
    RareCollection() { tracker->IsStartCalculate = true; }

    Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
};

TEST_F(RareCollection, ABadFileIsRaisedAgainAndNeverCounted) {
    PutTableBytes("QIZHENCANGPINBOX", "\x0A\x05\x08");
    QiZhenCangPinBoxTableManager::Instance()->OnLoad("QiZhenCangPinBox");
    RunFrames();

    // No space may follow the equals sign, unlike the message of the forge table.
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(MatchesRegex("Exception:=[^ ].*")));
    EXPECT_EQ(log.TakeExceptions().size(), 1u);
    EXPECT_EQ(QiZhenCangPinBoxTableManager::Instance()->dic->Count(), 0);
    EXPECT_EQ(tracker->mHasLoadedNum, 0);
    EXPECT_FALSE(resources->GetLoadedRes(DataPath("Table/qizhencangpinbox.bytes"))->IsCanBeDelete);

    // The other collection tables load as usual, in the next frames.
    const auto pieces = LoadTable<QiZhenCangPinTableManager>("QIZHENCANGPIN", R"(
        rows { itemId: 4 xSize: 1 } rows { xSize: 2 } rows { itemId: 4 xSize: 3 })");
    // The failed file added nothing, so this is the first load counted.
    EXPECT_EQ(tracker->mHasLoadedNum, 1);
    EXPECT_EQ(pieces->Item(4)->xSize(), 1);
    // A row without itemId is stored under key 0.
    EXPECT_EQ(pieces->Item(0)->xSize(), 2);
    EXPECT_FALSE(resources->GetRes(DataPath("Table/qizhencangpin.bytes")));
}

}  // namespace
}  // namespace qv::test
