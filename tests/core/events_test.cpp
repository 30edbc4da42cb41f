/*
 * Checks three ways to pass events to callbacks: a delegate list, numbered dispatchers reached
 * through handles, and a bus for script handlers. Callbacks note letters in a string, so one
 * comparison tells who ran, how often and in what order.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/events/cs_event_delegate.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/events/main_event_hanlder_manager.h"

namespace qv {
namespace {

class Events : public testing::Test {
protected:
    /// A callback of any shape that notes its letter.
    auto Note(char letter) {
        return [this, letter](const auto&...) { mCalls += letter; };
    }
    // Empties the record too, so a check covers just the calls since the last one.
    std::string TakeCalls() { return std::exchange(mCalls, {}); }

private:
    std::string mCalls;
};

TEST_F(Events, ADelegateCallsFrontEntriesLatestFirstAndThenTheOthersEarliestFirst) {
    using Delegate = CSEventDelegate<int>;
    const auto list = New<Delegate>();
    const Delegate::OnLoaded a = Note('A');
    list->AddCallBack(a);
    list->AddFrontCallBack(Note('B'));
    list->AddCallBack(Note('C'));
    list->AddCallBack(nullptr);
    // Plus adds at the front, even a callback already in the list, so A runs twice.
    EXPECT_EQ(*list + a, list);
    list->CallBack(0);
    EXPECT_EQ(TakeCalls(), "ABAC");

    // Minus takes out one entry, here the plain one; without the front one the result would be
    // BAC.
    EXPECT_EQ(*list - a, list);
    list->CallBack(0);
    EXPECT_EQ(TakeCalls(), "ABC");
}

TEST_F(Events, ADelegateFinishesItsRoundThoughACallbackEmptiesAndDropsIt) {
    auto list = New<CSEventDelegate<int>>();
    list->AddCallBack([&](int) {
        list->Clear();
        list->AddCallBack(Note('X'));
        // Drops the test's handle in mid-round. The list has to live until A is called, while X,
        // added during the round, does not run.
        list = nullptr;
    });
    list->AddCallBack(Note('A'));
    list->CallBack(0);
    EXPECT_EQ(TakeCalls(), "A");
}

TEST_F(Events, AHandleDropsItsOwnCallbacksButRemoveEventDropsEveryones) {
    const auto mine = New<MainEventHanlderManager>();
    const auto theirs = MainEventHanlderManager::Instance();
    const MainBaseEvent::Handler a = Note('A');
    const MainBaseEvent::Handler t = Note('T');
    const auto raise = [&] {
        mine->SendEvent(5);
        mine->SendEvent(7);
        return TakeCalls();
    };
    mine->AddEvent(5, a);
    mine->AddEvent(5, Note('B'));
    // Adding the same callback again through this handle changes nothing: A runs once and keeps
    // its place.
    mine->AddEvent(5, a);
    mine->AddEvent(7, Note('C'));
    theirs->AddEvent(5, t);
    EXPECT_EQ(raise(), "ABTC");

    mine->UnReg(5, a);
    EXPECT_EQ(raise(), "BTC");
    // Takes B, the handle's own callback. RemoveEvent below also takes T, which theirs added.
    mine->UnRegMsg(5);
    EXPECT_EQ(raise(), "TC");
    mine->RemoveEvent(5);
    EXPECT_EQ(raise(), "C");
    theirs->AddEvent(5, t);
    mine->UnRegAll();
    EXPECT_EQ(raise(), "T");
    // The dispatcher is shared and would otherwise keep a callback that points into the finished
    // fixture.
    theirs->UnRegAll();
}

TEST_F(Events, EachDispatcherHasItsOwnIds) {
    using Kind = MainEventHanlderManager::MainDispatchType;
    const auto redPoint = New<MainEventHanlderManager>(Kind::RedPoint);
    // Does not move the handle: R is still reached through another RedPoint handle.
    redPoint->SetEventType(Kind{9});
    redPoint->Reg(1, Note('R'));
    MainEventHanlderManager::Instance()->SendEvent(1);
    EXPECT_EQ(TakeCalls(), "");
    New<MainEventHanlderManager>(Kind::RedPoint)->SendEvent(1);
    EXPECT_EQ(TakeCalls(), "R");
    redPoint->UnRegAll();
}

TEST_F(Events, ANestedOrFailingRaiseNeitherRepeatsNorSkipsCallbacks) {
    const auto dispatcher = New<MainBaseEvent>();
    dispatcher->Reg(1, [&](std::uint32_t id, const Value& data) {
        if (data == "nest") dispatcher->ProcEvent(id);
        if (data == "fail") throw Error("failed");
        if (data == "leave") dispatcher->UnReg(id);
    });
    dispatcher->Reg(1, Note('A'));

    // The inner raise carries no data, so it does not nest again. It gives one A and the resumed
    // outer round the other.
    dispatcher->ProcEvent(1, "nest");
    EXPECT_EQ(TakeCalls(), "AA");
    EXPECT_THROW(dispatcher->ProcEvent(1, "fail"), Error);
    dispatcher->ProcEvent(1, "leave");
    dispatcher->ProcEvent(1);
    // The failed raise stops before A, the one that unregisters still reaches it, and the last
    // finds no callback.
    EXPECT_EQ(TakeCalls(), "A");
}

TEST_F(Events, AScriptHandlerIsHeldOnceAndMovesToTheEndWhenAddedAgain) {
    const auto bus = HotHanlderManager::Instance();
    const HotHanlderManager::Handler a = Note('A');
    bus->AddEvent(HEvent::Hot_BATTERY_CHANGED, a);
    bus->AddEvent(HEvent::Hot_BATTERY_CHANGED, [&](int number, const Value& data) {
        EXPECT_EQ(number, 22);
        EXPECT_EQ(data, Value(80));
        Note('B')();
        // Does not cut the round short: A still runs, after B because adding it again moved it to
        // the end. The second send finds nobody.
        bus->Clear();
    });
    bus->AddEvent(HEvent::Hot_BATTERY_CHANGED, a);

    bus->SendEvent(HEvent::H_Destroy);
    bus->SendEvent(HEvent::Hot_BATTERY_CHANGED, 80);
    bus->SendEvent(HEvent::Hot_BATTERY_CHANGED, 80);
    EXPECT_EQ(TakeCalls(), "BA");
}

}  // namespace
}  // namespace qv
