/*
 * Checks that delegate types nested in native classes keep their names and parameter shapes in
 * scripts, and that delegates of these types can be called from either side. A test typically lets
 * a script set handlers, calls them natively and then takes the reports. Since taking the reports
 * empties them, each expectation covers only what came after the one before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/login_records.h"
#include "platform/qu_dao_interface.h"
#include "support/script_fixture.h"
#include "tables/table_loader_main.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

class NamedDelegatesTest : public ScriptFixture {
protected:
    NamedDelegatesTest() : scripts(Load("NamedDelegates")) {}
    // The channel and the table loader are reached through static instances, so handlers that a
    // script gave them would last into the next test if they weren't cleared here.
    ~NamedDelegatesTest() override {
        QuDaoInterface::Instance()->Clear();
        TableLoaderMain::Instance(nullptr);
    }

    void Run(std::string_view method) { RunStatic(scripts, "NamedDelegates", method); }
    /// What the scripts reported since the last call.
    std::vector<std::string> Reports() { return std::exchange(reports, {}); }

    runtime::ScriptAssembly& scripts;
};

TEST_F(NamedDelegatesTest, ScriptsNameTheClientsDelegateTypesNestedInTheirClassesWithTheirShapes) {
    Run("Shapes");
    // These are names in the .NET form: a plus sign joins a nested type to its outer class, and a
    // backtick with a number tells how many type parameters a generic type has, as in List`1.
    EXPECT_THAT(
        Reports(),
        ElementsAre("QuDaoInterface+LoginSucHandler(LoginResult result) Void",
                    "QuDaoInterface+LoginMultiSucHandler(LoginInfo info) Void",
                    "QuDaoInterface+LoginServerSuc(LoginInfo info) Void",
                    "QuDaoInterface+delMovingFile(Single percent) Void",
                    "QuDaoInterface+delDownloadingAPK(Single percent) Void",
                    "QuDaoInterface+delCopySuccess(Int64 totalSize) Void", "YvVoiceMgr+CallBack(List`1 results) Void",
                    "ItemMove+OnReachToTarget() Void", "CSDataBase+OnLoadedCallBack(CSDataBase data) Void",
                    "CSValueTween+OnUpdateCallBack(CSValueTween it, Single value) Void",
                    "BagWrapContent+OnInitializeItem(SceneObject cell, Int32 index) Void",
                    "EnhancelScrollView+OnInitializeItem(EnhancelScrollViewItem cell) Void",
                    "TableLoaderMain+OnLoadAllTable() Void", "CSEventDelegate`1.OnLoaded(CSResource obj) Void"));
    Run("Generic");
    EXPECT_THAT(Reports(), ElementsAre("heard True", "count 1"));
}

TEST_F(NamedDelegatesTest, ADelegateOfANamedTypeRunsFromNativeCodeAndReadsBackAsItself) {
    Run("Channel");
    EXPECT_THAT(Reports(), ElementsAre("same True delMovingFile"));
    QuDaoInterface& channel = *QuDaoInterface::Instance();
    // The number doesn't fit in 32 bits, so the report also shows that it crosses at the full
    // width of the Int64 that delCopySuccess declares.
    channel.OnCopySuc(1234567890123);
    channel.OnMovingFile(0.5f);
    const auto info = New<LoginInfo>();
    info->userId = "7:u";
    channel.OnMultiLoginSuc(info);
    EXPECT_THAT(Reports(), ElementsAre("copied 1234567890123", "moving 0.5", "login 7:u"));

    int code = 0;
    // Now the call goes the other way: the script calls a native handler. The lambda holds the
    // local code by reference, so it may run only while this test's body does, and code is read as
    // soon as the script returns.
    channel.OnLoginSuc = [&](const Ref<LoginResult>& result) { code = result->code; };
    Run("CallNativeLogin");
    EXPECT_EQ(code, 3);
    EXPECT_THAT(Reports(), ElementsAre("native LoginSucHandler equal True"));
}

TEST_F(NamedDelegatesTest, AnEventOfANamedTypeAddsAndRemovesByEquality) {
    Run("Tables");
    TableLoaderMain::Instance()->onLoadAllTable();
    EXPECT_THAT(Reports(), ElementsAre("all loaded, by method 0"));
}

TEST_F(NamedDelegatesTest, ComponentsAndTweensCallTheirNamedCallbacks) {
    Run("Movers");
    EXPECT_THAT(Reports(), ElementsAre("kept True", "tween 5 True"));
    // The earlier lines have been taken, so the two expected below come from this frame and from
    // Gone together.
    RunFrames(1);
    Run("Gone");
    EXPECT_THAT(Reports(), ElementsAre("arrived", "item move gone True"));
}

TEST_F(NamedDelegatesTest, TheChannelsApplicationDataStartsNullAndTimerKindsAreNumbers) {
    RunStatic(scripts, "PlainValues", "Records");
    EXPECT_THAT(Reports(),
                ElementsAre("null TrueTrueTrueTrueTrue", "taken 2.1.0 [] True", "kept 2.1.0", "timer kinds 1 2"));
}

}  // namespace
}  // namespace qv::test
