/*
 * Checks that a container passed between native code and scripts stays one object, with writes
 * seen on both sides and lifetimes that follow whoever holds it. Tests that start from a native
 * container pass it through Call; those that live wholly in the script use RunStatic. Both read
 * the script's findings from reports. The lifetime tests also run Collect before asking again, so
 * the order of holding, dropping, collecting and reporting matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/list.h"
#include "containers/cs_better_queue.h"
#include "runtime/script_method.h"
#include "support/script_fixture.h"

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class FacesTest : public ScriptFixture {
protected:
    runtime::ScriptAssembly& faces = Load("Faces");

    // The number of arguments is part of the lookup, so the list must have as many items as the
    // script method has parameters.
    Value Call(std::string_view method, std::initializer_list<Value> arguments) {
        const auto found = runtime::ScriptMethod::FindStatic("FaceScripts", method, static_cast<int>(arguments.size()));
        return found.Invoke(std::span<const Value>(arguments.begin(), arguments.size()));
    }
};

TEST_F(FacesTest, AListIsSharedByIdentityAndWritesShowOnBothSides) {
    const Ref<List<int>> list = ListOf({1, 2, 3});
    // The same list goes in twice so that the script can compare its two arguments by identity.
    Call("Shared", {Value(list), Value(list)});
    // From 1,2,3 the script has overwritten the first item with 10 and appended 4.
    EXPECT_THAT(list->Span(), ElementsAre(10, 2, 3, 4));

    Call("Refill", {Value(list)});
    EXPECT_THAT(reports, ElementsAre("same True 1,2,3", "after 7,8 sum 15 evens 8"))
        << "The native split refilled the face that the script holds.";
    EXPECT_THAT(list->Span(), ElementsAre(7, 8));
}

TEST_F(FacesTest, AChangeDuringAWalkRaisesTheContainersOwnError) {
    RunStatic(faces, "FaceScripts", "Walks");
    EXPECT_THAT(reports, ElementsAre("list modified 3", "map out of sync"));
}

TEST_F(FacesTest, AMapKeyedByAScriptClassUsesItsEqualityAndWalksInSlotOrder) {
    RunStatic(faces, "FaceScripts", "Keyed");
    EXPECT_THAT(reports,
                ElementsAre("keys 3 True False 20", "walk efg=4,cd=20,xyz=3", "cursor efg:4,cd:20,xyz:3 second cd 20",
                            "keyed out of sync", "duplicate refused"));
}

TEST_F(FacesTest, AScriptsWriteToAQueuesBufferShowsInPop) {
    const auto queue = New<CSBetterQueue<int>>();
    queue->Push(1);
    queue->Push(2);
    Call("Queue", {Value(queue)});
    // The native side pushed 1, so 42 proves that the script wrote into the buffer Pop reads from.
    EXPECT_EQ(queue->Pop(), 42);
    EXPECT_EQ(queue->Pop(), 2);
    EXPECT_THAT(reports, ElementsAre("own 7 2 0 size 0"));
}

TEST_F(FacesTest, AScriptObjectWhoseListPointsBackAtItIsCollected) {
    // A baseline, not zero, so wrappers that already exist before the loop is made do not count.
    const int before = runtime::ScriptRuntime::WrapperCount();
    RunStatic(faces, "FaceScripts", "Loop");
    Collect();
    Collect();
    RunStatic(faces, "FaceScripts", "ReportLoop");
    EXPECT_THAT(reports, ElementsAre("looped alive False"));
    EXPECT_EQ(runtime::ScriptRuntime::WrapperCount(), before) << "The list went with its face.";
}

TEST_F(FacesTest, AScriptMadeContainerKeepsItsObjectsWhileNativeCodeHoldsIt) {
    // This Value is the native hold that must keep the script's objects alive through the
    // collections below.
    Value held = Call("Hand", {});
    Collect();
    Collect();
    Call("Back", {held});
    EXPECT_THAT(reports, ElementsAre("back True True alive True"));

    // Dropping the hold must come before collecting, or the objects would rightly survive.
    held = Value();
    Collect();
    Collect();
    RunStatic(faces, "FaceScripts", "ReportLoop");
    EXPECT_THAT(reports, ElementsAre("back True True alive True", "looped alive False"));
}

TEST_F(FacesTest, MisuseGivesTheScriptAnExceptionOfItsKind) {
    RunStatic(faces, "FaceScripts", "Misuse");
    // The seventh case raises nothing and reports "accepted".
    EXPECT_THAT(reports,
                ElementsAreArray({"ArgumentOutOfRangeException", "ArgumentOutOfRangeException", "KeyNotFoundException",
                                  "ArgumentNullException", "ArgumentNullException", "ArgumentNullException", "accepted",
                                  "ArgumentOutOfRangeException", "IndexOutOfRangeException", "OverflowException"}));
}

TEST_F(FacesTest, SetsDictionariesArraysRecordsAndNestedLists) {
    RunStatic(faces, "FaceScripts", "Others");
    // The bytes 1,0,0,255, lowest first, form 0xFF000001, which as a signed 32-bit number is
    // -16777215.
    EXPECT_THAT(reports, ElementsAre("set True False True True a,b", "dictionary 2 five True 5,6",
                                     "bytes 1,0,0,255 -16777215", "records 4 True False", "arrays a|b xy 1-two",
                                     "sorted 1,2,3 ccc,aa,b,d", "destroyed True False", "nested 2 1,2 True"));
}

}  // namespace
}  // namespace qv::test
