/*
 * Runs the script class ContainerFaces against the containers that scripts can use, and compares
 * each line it reports with the expected text. One table-driven test covers the operations shared
 * by all kinds of element; the others each run one script method for a special rule, such as live
 * views, walks that have ended, or script objects kept alive by a list. The expected lines are
 * compared in order and in full, so the texts here and the script's output must change together.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class ContainerFacesTest : public ScriptFixture {
protected:
    // Loading is part of constructing the fixture, so each test starts with the assembly at hand
    // for RunStatic.
    runtime::ScriptAssembly& faces = Load("ContainerFaces");
};

// What each face reports over the items a < b < c of every kind: numbers, texts, a script's class and a record nested
// in a class. The items are named a, b and c whatever their kind; "-" is the default value. Every face reports the
// same over each kind: a record's container either is one that native code names, or keeps its records boxed.
struct FaceCase {
    // The first word of the reported line; the kind of element and a colon follow it.
    const char* face;
    // The rest of the line, the same for each kind. A "{}" in it stands for kBetterListLine.
    const char* line;
};

// From c, a, b: the walk, an index, searches, the sort, the reversal, then removals and insertions.
constexpr const char* kBetterListLine =
    "c,a,b [1]=a at(b)=2 has(a)=True find ab- all c,a|c range c,a||b sorted a,b,c reversed c,b,a removed TrueFalse "
    "inserted b,a,c cut b spare ac";

// The order of the rows is the order in which the script must report its faces.
const FaceCase kFaceCases[] = {
    {"List", "c,a,b [1]=a at(b)=2 has(a)=True sorted a,b,c reversed c,b,a removed True left c,a"},
    {"Array", "c,a,- at(a)=1 has(b)=False length 3"},
    {"CSBetterList", "{} doubled a,c,c,b,a,b"},
    // Its ring starts at slot 1, and the list operations count from the oldest item.
    {"CSBetterQueue", "popped b at 1 {}"},
    {"Set", "TrueTrueFalseTrue c,b has TrueFalse removed TrueFalse"},
    {"Dictionary", "1 True2 True walk c3,a1,b2 removed TrueFalse a,b values c,b absent - KeyNotFoundException"},
    {"Map",
     "1 True2 True walk c3,a1,b2 removed TrueFalse a,b values c,b absent - KeyNotFoundException cursor 3c,1b,4c at b1 "
     "index 0 holds True"},
    {"CSBetterDic",
     "a,b,c,- 20 3 covered a,a,c a stored a,c,b b find cb all a,b|a range c,b looked TruecFalse- TrueTrue dic 3c "
     "removed 2 1,2,0 a,b refused KeyNotFoundException KeyNotFoundException cleared 0- by kind 1 TrueFalse 0- find 0 "
     "keys a a"},
    {"MultiDictionary", "2 x=b,b,c,a y=a same TrueTrue TrueTrue recycled True c 2"},
};

// The inner order of the report: each face goes through these four kinds before the next face
// starts.
const char* const kKinds[] = {"int", "text", "class", "record"};

TEST_F(ContainerFacesTest, EveryFaceWalksIndexesSearchesSortsAndRemovesOverEveryKindOfElement) {
    RunStatic(faces, "ContainerFaces", "Faces");
    std::vector<std::string> expected;
    for (const FaceCase& face : kFaceCases) {
        std::string line = face.line;
        // Puts the shared list results in place of the mark, so the queue's line for int begins
        // "CSBetterQueue int: popped b at 1 c,a,b [1]=a". A line without the mark stays as it is.
        if (const auto mark = line.find("{}"); mark != std::string::npos) line.replace(mark, 2, kBetterListLine);
        for (const char* kind : kKinds) expected.push_back(fmt::format("{} {}: {}", face.face, kind, line));
    }
    // Nine faces by four kinds make 36 lines. The match fails on a missing, extra or misplaced
    // line, so a new row needs its script counterpart at the same place.
    EXPECT_THAT(reports, ElementsAreArray(expected));
}

TEST_F(ContainerFacesTest, TheClientsTablesOfANestedRecordReadBeforeTheScriptMakesOne) {
    RunStatic(faces, "ContainerFaces", "NestedRecords");
    // The eight pairs after the count are the steps to the neighbours of a cell, without 0,0.
    EXPECT_THAT(reports, ElementsAre("dirList 8 1,0 1,-1 0,-1 -1,-1 -1,0 -1,1 0,1 1,1 first 1,0",
                                     "dirMove 1,0 True 1,1 3", "own 4,5 1,0 1,-1 2"));
}

TEST_F(ContainerFacesTest, KeyAndValueViewsAreLive) {
    RunStatic(faces, "ContainerFaces", "LiveViews");
    // Exceptions are reported by type with the message in brackets, so the wording is checked too.
    // In "copied -,b,c,-" the outer places of the target array still hold the default value, which
    // shows that the copy wrote only the two in the middle.
    EXPECT_THAT(
        reports,
        ElementsAre("map views 3 a,b,c 1,2,3 True True False False", "stale InvalidOperationException(out of sync)",
                    "read-only NotSupportedException(this is a read-only collection) NotSupportedException(this is "
                    "a read-only collection) NotSupportedException(this is a read-only collection) 2",
                    "copied -,b,c,- ArgumentException(Destination array cannot hold the requested elements!) "
                    "ArgumentNullException(array)",
                    "dictionary views 1 7 True False"));
}

TEST_F(ContainerFacesTest, AMapIsMadeForACapacityAsACopyFromListsOrWithAComparerOfItsKeys) {
    RunStatic(faces, "ContainerFaces", "MapConstructors");
    // The copy repeats the order a1,d4,c3 of its source and adds e5 behind it. The comparer
    // decides which keys are equal: with it the map ends with the single pair 13b, while the plain
    // map keeps 13a and 3b apart.
    EXPECT_THAT(reports,
                ElementsAre("capacity a1,d4,c3 copy a1,d4,c3,e5 ArgumentOutOfRangeException(capacity)",
                            "from a dictionary 2two,1one True ArgumentNullException(mapContainer)",
                            "from lists y7,x8 Exception(Key of the number not equal to value of the number) "
                            "ArgumentException(An element with the same key already exists in the mapContainer.)",
                            "by a comparer Gold5 True 13b,7c TrueTrue 13b "
                            "ArgumentException(An element with the same key already exists in the mapContainer.) "
                            "plain 13a,3b ArgumentOutOfRangeException(capacity)",
                            "copy by a comparer a11,d4,c3 13a,23b "
                            "ArgumentException(An element with the same key already exists in the mapContainer.) "
                            "ArgumentNullException(mapContainer)"));
}

TEST_F(ContainerFacesTest, AMapTakesKeysOfEveryKindThatTheClientsMapsTakeAndItsEndedWalkKeepsTheLastPair) {
    RunStatic(faces, "ContainerFaces", "MapKeys");
    // The result of a step and the current item are printed without a space: "Falseb" is a step
    // that found nothing more, with b still current.
    EXPECT_THAT(reports, ElementsAre("null text TrueTrueTrueFalse",
                                     "keys seven 15 half a>z,b>y KeyNotFoundException(The key is not present.)",
                                     "ended by Falseb", "reset a Trueb InvalidOperationException(out of sync) b"));
}

TEST_F(ContainerFacesTest, AMapsWalksRefuseToGoOnOnceDisposedAndCheckTheirUntypedCurrent) {
    RunStatic(faces, "ContainerFaces", "MapWalks");
    // The untyped current throws this whenever the walk stands on no entry: before its first step,
    // after its end and after a reset.
    constexpr const char* kOffEntry = "InvalidOperationException(Current is not valid)";
    EXPECT_THAT(reports,
                ElementsAre(fmt::format("map walk {} [a, 1] disposed ObjectDisposedException ObjectDisposedException "
                                        "ObjectDisposedException a none",
                                        kOffEntry),
                            fmt::format("ended {0} reset {0} b again [a, 1] changed "
                                        "InvalidOperationException(out of sync)",
                                        kOffEntry),
                            fmt::format("views {0} {0} a1 disposed ObjectDisposedException ObjectDisposedException "
                                        "ObjectDisposedException a1",
                                        kOffEntry),
                            "foreach abab", "copy b Trueb [b, 2] False InvalidOperationException(out of sync)"));
}

TEST_F(ContainerFacesTest, TheWalksOfTheListsThatKeepTheirStorageStayEndedKeepTheirLastItemAndCannotBeReset) {
    RunStatic(faces, "ContainerFaces", "StorageWalks");
    // "Falsec" shows that the ended walk still gives c, and the c after the NotSupportedException
    // that the refused reset did not change that.
    EXPECT_THAT(reports, ElementsAre("list bc ended Falsec NotSupportedException c",
                                     "queue ended False2 NotSupportedException", "plain 0 True4"));
}

TEST_F(ContainerFacesTest, TheListsCheckNoCallbackOrSourceUpFrontAndAQueuesWrittenPushPositionWraps) {
    // A missing callback or source shows up as NullReferenceException at the point of use, not as
    // ArgumentNullException on entry.
    RunStatic(faces, "ContainerFaces", "UncheckedArguments");
    // A list of one item never calls its comparer.
    EXPECT_THAT(reports, ElementsAre("sort none NullReferenceException add NullReferenceException push "
                                     "NullReferenceException",
                                     "wrapped 1 9", "pair True"));
}

TEST_F(ContainerFacesTest, TheListsOfAMapOfListsKeepTheirScriptObjectsWhenMoreArrive) {
    RunStatic(faces, "ContainerFaces", "ManyObjects");
    // Three keys got every third object; the first list then got more of its own, the second went, the third got more.
    std::string k0 = "k0 t0,t3,t6,t9";
    // Items 12 to 39 add 28 to the first four, so this list ends with 32 objects, which makes it
    // grow well past its first size.
    for (int index = 12; index < 40; ++index) k0 += ",t" + std::to_string(index);
    std::string k2 = "k2 t2,t5,t8,t11";
    // The third list goes on from 40 to 59 and ends with 24 objects.
    for (int index = 40; index < 60; ++index) k2 += ",t" + std::to_string(index);
    // No line for k1 may appear, as its list was removed between the two fillings.
    EXPECT_THAT(reports, ElementsAre(k0, k2));
}

TEST_F(ContainerFacesTest, TheBetterDicsValueListFindsTheScriptsObjectsByTheirOwnEquality) {
    RunStatic(faces, "ContainerFaces", "EqualValues");
    // The value list goes from c,b,a to b,a when c is removed, and the later d lands at its end.
    EXPECT_THAT(reports, ElementsAre("covered c,b,a TrueTrue removed b,a True stored b,a,d True"));
}

TEST_F(ContainerFacesTest, AKeysEqualityThatChangesTheBetterDicUnderARemovalIsRefused) {
    // The equality of a key is script code that runs in the middle of the removal, so it can
    // change the very collection being searched. The removal must then end in an exception, not go
    // on over changed storage.
    RunStatic(faces, "ContainerFaces", "MeddlingKey");
    EXPECT_THAT(reports,
                ElementsAre("meddled InvalidOperationException(The collection changed while it was being walked.) 39 "
                            "True 1 39"));
}

TEST_F(ContainerFacesTest, AListThatTheMapOfListsDroppedKeepsTheScriptObjectsInIt) {
    // The script objects of a dropped list must outlive its removal from the map, since the list
    // can come back into use: the second line reports the reuse.
    RunStatic(faces, "ContainerFaces", "WaitingList");
    EXPECT_THAT(reports, ElementsAre("waiting 1 kept 40", "reused True z0", "cleared 1 a0 1"));
}

TEST_F(ContainerFacesTest, AListOfTheScriptsObjectsStoredInAMapOfListsKeepsGivingItsOwn) {
    RunStatic(faces, "ContainerFaces", "ForeignList");
    // The "-" in the middle is an empty place; it keeps its position, so m2 stays third in both
    // readings.
    EXPECT_THAT(reports, ElementsAre("stored m0,-,m2 m0,-,m2 x0", "shared x0 x0 o0,o1,o2 y39 p39"));
}

TEST_F(ContainerFacesTest, AStorageOfTheScriptsObjectsGivenToAListThatKeepsItsStorageKeepsGivingItsOwn) {
    RunStatic(faces, "ContainerFaces", "OwnStorage");
    // The same two objects, s0 and s1, must come back in order in each reading.
    EXPECT_THAT(reports, ElementsAre("storage s0s1 s0,s1 s0,s1"));
}

}  // namespace
}  // namespace qv::test
