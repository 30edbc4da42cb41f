/*
 * Checks how table managers load, index and release their files and how the tracker counts the
 * loads. Two small managers stand in for real ones: Tips keeps the default handling of a bad file,
 * and Ranks raises the error. A test puts bytes or text rows in place, calls OnLoad and runs
 * frames, then looks at the index, the log and the tracker. The fixture's handler counts how often
 * the all-loaded event is told.
 */
#include <gmock/gmock.h>

#include "support/table_fixture.h"
#include "tables/schema/ranks.proto.h"
#include "tables/schema/texts.proto.h"
#include "tables/table_control.h"
#include "tables/table_loader_main.h"
#include "tables/table_manager_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class Tips final : public TableManager_Main<TABLE::CLIENTTIPSARRAY, TABLE::CLIENTTIPS, Tips> {
public:
    std::vector<std::string> processed;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
    // Runs for each row of the file as it is loaded, so a context of "bad" breaks the load in the
    // middle, after earlier rows are in place.
    void PostProcess(const Ref<Row>& row) override {
        if (row->context() == "bad") throw FormatError("bad row");
        processed.push_back(row->context());
    }
};

class Ranks final : public TableManager_Main<TABLE::RANKARRAY, TABLE::RANK, Ranks> {
    int KeyOf(const Row& row) const override { return row.id(); }
    // With Raise the error leaves the load and reaches the frame loop, and the table is not
    // counted as loaded.
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

constexpr std::string_view kTips = R"(rows { id: 5 context: "a" } rows { id: 2 context: "b" }
                                      rows { id: 9 context: "c" } rows { id: 2 context: "d" })";
// A row that announces five bytes and has one.
constexpr std::string_view kTruncated = "\x0A\x05\x08";

std::vector<int> KeysOf(const Tips& tips) {
    std::vector<int> keys;
    for (const auto walk = tips.GetEnumerator(); walk->MoveNext();) keys.push_back(walk->Current().Key);
    return keys;
}

class Tables : public TableFixture {
protected:
    Tables() {
        tracker->onLoadAllTable += [this] { ++allLoaded; };
        tracker->IsStartCalculate = true;
    }

    // Members are initialised before the constructor's body runs, so the tracker is there when the
    // handler is added.
    Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
    int allLoaded = 0;
};

TEST_F(Tables, IndexTheFirstRowOfEachKeyInFileOrderAndReleaseTheFile) {
    const auto tips = LoadTable<Tips>("CLIENTTIPS", kTips);

    EXPECT_THAT(KeysOf(*tips), ElementsAre(5, 2, 9));
    // The second row with key 2 is missing from the index but is still post-processed, hence the
    // "d".
    EXPECT_THAT(tips->processed, ElementsAre("a", "b", "c", "d"));
    Ref<TABLE::CLIENTTIPS> row;
    ASSERT_TRUE(tips->TryGetValue(2, row));
    EXPECT_EQ(row->context(), "b");
    // Row still holds the tip found above, so this also checks that a failed lookup resets it to
    // null.
    EXPECT_FALSE(tips->TryGetValue(3, row) || row);

    const auto large = tips->FindAll([](const Ref<TABLE::CLIENTTIPS>& tip) { return tip->id() > 2; });
    EXPECT_THAT(large->Span(), ElementsAre(tips->Item(5), tips->Item(9)));
    EXPECT_THROW(tips->FindAll(nullptr), ArgumentNullError);
    // A null row that a script puts in the index is the predicate's to judge, as any other row; the native scans,
    // whose tests take a row, pass over it as a missing one.
    tips->dic->Set(4, nullptr);
    EXPECT_THAT(tips->FindAll([](const Ref<TABLE::CLIENTTIPS>& tip) { return !tip; })->Span(), ElementsAre(nullptr));
    EXPECT_THAT(tips->RowsWhere([](const TABLE::CLIENTTIPS&) { return true; })->Span(),
                ElementsAre(tips->Item(5), tips->Item(2), tips->Item(9)));
    EXPECT_FALSE(tips->FirstRowWhere([](const TABLE::CLIENTTIPS& tip) { return tip.id() == 4; }));
    tips->dic->Remove(4);

    EXPECT_FALSE(tips->array);
    EXPECT_FALSE(resources->GetRes(DataPath("Table/clienttips.bytes")));

    // A second load adds to the index and does not replace it: key 5 keeps its old row, and 7 goes
    // to the end.
    LoadTable<Tips>("CLIENTTIPS", R"(rows { id: 7 } rows { id: 5 context: "new" })");
    EXPECT_THAT(KeysOf(*tips), ElementsAre(5, 2, 9, 7));
    EXPECT_EQ(tips->Item(5)->context(), "a");
}

TEST_F(Tables, RowsAreSharedAndOutliveTheirManager) {
    const auto tips = LoadTable<Tips>("CLIENTTIPS", kTips);
    const auto held = tips->Item(9);
    held->context("changed");
    EXPECT_EQ(tips->Item(9)->context(), "changed");
    const auto walk = tips->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    // One walk has moved and one has not, because both must notice that the index was destroyed
    // beneath them.
    const auto unstarted = tips->GetEnumerator();

    TableControl::Instance()->DestroyOnLoadTable();

    EXPECT_EQ(held->context(), "changed");
    EXPECT_THROW(walk->MoveNext(), InvalidOperationError);
    EXPECT_THROW(unstarted->MoveNext(), InvalidOperationError) << "a walk that had not started reads no freed row";
    // After the destroy, Instance() makes a new, empty manager, while the old one lives on through
    // the reference held here.
    EXPECT_NE(Tips::Instance(), tips);
    EXPECT_THAT(KeysOf(*Tips::Instance()), IsEmpty());
}

TEST_F(Tables, ABadFileIsLoggedAndCountedAndKeepsTheRowsBeforeTheFailure) {
    engine::Log::Enabled(false);  // As in a build without the debug flag: the failure is written all the same.
    PutTableBytes("CLIENTTIPS", kTruncated);
    Tips::Instance()->OnLoad("ClientTips");
    RunFrames();
    EXPECT_THAT(KeysOf(*Tips::Instance()), IsEmpty());
    EXPECT_EQ(allLoaded, 1);

    const auto tips = LoadTable<Tips>("CLIENTTIPS", R"(rows { id: 1 } rows { id: 2 context: "bad" } rows { id: 3 })");
    // Row 2 is indexed before its post-processing throws, so it stays; row 3 is never reached.
    EXPECT_THAT(KeysOf(*tips), ElementsAre(1, 2));
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ElementsAre(MatchesRegex("Exception:= Invalid message.+ \\(the table file \"clienttips.bytes\"\\)"),
                            "Exception:= bad row (the table file \"clienttips.bytes\")"));
}

TEST_F(Tables, AMissingFileIsNamedOnceWithWhereItWasLookedForAndNeverCounted) {
    PutTableBytes("CLIENTTIPS", kTips);
    Tips::Instance()->OnLoad("ClientTip");  // Misspelt.
    // The second request checks that the same missing file is not warned about again.
    Tips::Instance()->OnLoad("ClientTip");
    RunFrames(2);

    EXPECT_THAT(KeysOf(*Tips::Instance()), IsEmpty());
    EXPECT_EQ(allLoaded, 0);
    EXPECT_THAT(log.Messages(engine::LogType::Warning),
                ElementsAre("There is no resource 'Table/clienttip.bytes' (asked for as 'clienttip.bytes'): it is not "
                            "in " +
                            DataPath("Table/clienttip.bytes") + " and the resource list does not name it."));
}

TEST_F(Tables, ARaisingManagerIsNotCountedAndTheNextFrameGoesOn) {
    PutTableBytes("RANK", kTruncated);
    PutTableBytes("CLIENTTIPS", "");
    Ranks::Instance()->OnLoad("RANK");
    Tips::Instance()->OnLoad("CLIENTTIPS");

    // The error from the rank table ends this frame's work, so the tips, asked for second, are not
    // counted until the frames below. Progress then stands at one table of two.
    RunFrames();
    EXPECT_THAT(log.Messages(engine::LogType::Error), ElementsAre(MatchesRegex("Exception:=[^ ].*")));
    EXPECT_EQ(log.TakeExceptions().size(), 1u);
    EXPECT_EQ(tracker->CurLoadProgress(), 0);

    RunFrames(2);
    EXPECT_EQ(tracker->CurLoadProgress(), 0.5f);
    EXPECT_EQ(allLoaded, 0);
    // The raise skips the release, so the resource stays loaded and unmarked.
    EXPECT_FALSE(resources->GetLoadedRes(DataPath("Table/rank.bytes"))->IsCanBeDelete);
}

TEST_F(Tables, TheTrackerCountsTheScriptsStepsAndTellsOnce) {
    tracker->MaxNum(2);
    // No table has been asked for yet, so progress reads 1 although two script steps are
    // outstanding.
    EXPECT_EQ(tracker->CurLoadProgress(), 1);

    LoadTable<Tips>("CLIENTTIPS", kTips);
    // One table is done, out of one table and two steps. CurNum(2) then adds the steps, making 3
    // of 3.
    EXPECT_EQ(tracker->CurLoadProgress(), 1.0f / 3);
    tracker->CurNum(2);
    tracker->ChecLoadedkProgress();
    EXPECT_TRUE(tracker->IsLoadedAll());
    // The check only updates the state; the handlers are told when the next table completes.
    EXPECT_EQ(allLoaded, 0);

    LoadTable<Ranks>("RANK", "rows { id: 1 }");
    EXPECT_EQ(allLoaded, 1);
    EXPECT_EQ(tracker->MaxLoadNum(), 0);

    tracker->IsStartCalculate = true;
    LoadTable<Ranks>("RANK", "rows { id: 2 }");
    // Handlers are dropped once told, so a second round of loading does not reach the old one.
    EXPECT_EQ(allLoaded, 1);
}

TEST_F(Tables, AnAllLoadedHandlerThatAsksAgainForTheTableJustLoadedIsToldOnce) {
    int told = 0;
    tracker->onLoadAllTable += [&] {
        if (++told > 3) return;  // Ends what would otherwise go round until the stack ran out.
        tracker->IsStartCalculate = true;
        // This load completes inside the handler that is being told. The tracker must not announce
        // that completion to the same handlers, or they would call each other without end.
        Tips::Instance()->OnLoad("CLIENTTIPS");  // Still loaded, so it completes at once.
    };

    LoadTable<Tips>("CLIENTTIPS", kTips);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(allLoaded, 1);
    EXPECT_FALSE(tracker->onLoadAllTable);
    EXPECT_EQ(tracker->MaxLoadNum(), 0);
}

TEST_F(Tables, ThePreLoadSetIsToldApartFromTheRest) {
    // The set is keyed by the file's name in lower case with its extension, not by the name given
    // to OnLoad.
    tracker->preLoadTables->Add("clienttips.bytes", "");
    int preLoaded = 0;
    tracker->OnPreLoadTable += [&] {
        ++preLoaded;
        Tips::Instance()->OnLoad("CLIENTTIPS");  // Still loaded, so it completes at once.
    };

    LoadTable<Ranks>("RANK", "");
    EXPECT_EQ(preLoaded, 0);
    LoadTable<Tips>("CLIENTTIPS", kTips);
    EXPECT_EQ(preLoaded, 1);
    EXPECT_TRUE(tracker->preLoadTables->IsEmpty());
    EXPECT_EQ(tracker->MaxLoadNum(), 2);
    // The one counted is the rank table. The tips, even when the handler asks for them again, are
    // counted with the pre-load set, which is emptied only after the handler has run.
    EXPECT_EQ(tracker->mHasLoadedNum, 1);
}

TEST_F(Tables, WhatAPreLoadHandlerPutsInTheSetIsEmptiedOnceItHasRun) {
    tracker->IsStartCalculate = false;
    tracker->preLoadTables->Add("clienttips.bytes", "");
    tracker->OnPreLoadTable += [&] {
        // These names go in while the set is being told, and are cleared with it when the handler
        // returns.
        tracker->preLoadTables->Add("rank.bytes", "");
        tracker->preLoadTables->Add("clienttips.bytes", "");
        Tips::Instance()->OnLoad("CLIENTTIPS");  // Still loaded, so it completes at once, as one of that set.
    };

    LoadTable<Tips>("CLIENTTIPS", kTips);
    EXPECT_TRUE(tracker->preLoadTables->IsEmpty());
    EXPECT_EQ(tracker->mPreLoadedNum, 0);
    LoadTable<Ranks>("RANK", "rows { id: 1 }");
    // The handler had put the rank table in the set, yet it counts as ordinary here, because the
    // set was emptied.
    EXPECT_EQ(tracker->mHasLoadedNum, 1);

    // And the next set that the scripts name is told when its one table completes.
    int preLoaded = 0;
    tracker->preLoadTables->Add("rank.bytes", "");
    tracker->OnPreLoadTable += [&] { ++preLoaded; };
    LoadTable<Ranks>("RANK", "rows { id: 1 }");
    EXPECT_EQ(preLoaded, 1);
}

TEST_F(Tables, WithThePreLoadSetTakenAwayEveryTableCountsAsOrdinaryAndIsReleased) {
    tracker->preLoadTables = nullptr;  // As a script may set it.
    int preLoaded = 0;
    tracker->OnPreLoadTable += [&] { ++preLoaded; };

    LoadTable<Tips>("CLIENTTIPS", kTips);
    EXPECT_EQ(preLoaded, 1) << "no set is as an empty one";
    EXPECT_EQ(allLoaded, 1);
    EXPECT_FALSE(resources->GetRes(DataPath("Table/clienttips.bytes")));
    // The load does not put a new set in place of the null, so later loads have to cope with it
    // too.
    EXPECT_FALSE(tracker->preLoadTables);
}

}  // namespace
}  // namespace qv::test
