/*
 * Checks the border between native code and script classes that derive from native ones, in both
 * directions. A test runs a static method of the Adaptors assembly, which creates the script
 * object, then drives that object through its native type and compares the lines that the script
 * added to reports. The order of those lines is part of each check. Script methods that override
 * are expected to run from native calls, while those that merely share a native name are not.
 */
#include <chrono>
#include <functional>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "avatar/audio/cs_data_base.h"
#include "base/message/message.h"
#include "base/scope_exit.h"
#include "engine/world/scene_object.h"
#include "network/cs_network.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "runtime/script_method.h"
#include "runtime/script_runtime.h"
#include "runtime/script_thread.h"
#include "scripthost/script_runtime_register.h"
#include "support/script_fixture.h"
#include "support/tcp_peer.h"
#include "ui/lists/bag_wrap_content.h"
#include "ui/lists/enhancel_scroll_view.h"
#include "ui/lists/loop_rool_scroll_view.h"
#include "ui/screen/ui_base_main.h"
#include "widgets/center_on_child.h"
#include "widgets/drag_drop_item.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/table.h"
#include "widgets/wrap_content.h"

namespace qv::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// The assembly is loaded before the test body starts, so a test can call Run at once. Script
// objects are then reached by a returned reference or by the name of their scene object.
class AdaptorsTest : public ScriptFixture {
protected:
    AdaptorsTest() : assembly(Load("Adaptors")) {}

    void Run(std::string_view className, std::string_view method) { RunStatic(assembly, className, method); }

    // Comes from the domain that the test starts in. Tests that call Restart() load the assembly
    // again and use RunStatic on the result.
    runtime::ScriptAssembly& assembly;
};

TEST_F(AdaptorsTest, NativeCodeEncodesAndDecodesAScriptMessageClass) {
    // The bytes 96 01 carry seven bits each, lowest first: 22 + 1 * 128 = 150. The tags 08 and 12
    // are field 1 as a varint and field 2 as bytes with a length, here 02.
    Run("Messages", "RoundTrip");
    // Field 1 varint 150, field 2 the text "hi".
    EXPECT_THAT(reports, ElementsAre("encoded 08960112026869", "decoded True 150 hi new True"));
}

// A frame as the server writes it: the length with its header and the id, big-endian, then the payload.
std::string Frame(int id, std::string_view payload) {
    std::string frame;
    // The length counts its own four bytes and the four of the id. With id 21 and a payload of 9
    // bytes the frame starts 00 00 00 11 00 00 00 15.
    for (const std::uint32_t word : {static_cast<std::uint32_t>(payload.size() + 8), static_cast<std::uint32_t>(id)}) {
        // The cast keeps the low eight bits, so the shifts give the highest byte first on any
        // machine.
        for (const int shift : {24, 16, 8, 0}) frame += static_cast<char>(word >> shift);
    }
    return frame + std::string(payload);
}

// The parse thread runs the script's parser, as the game's start-up lets it.
thread_local std::unique_ptr<runtime::AttachedThread> gParseThread;

TEST_F(AdaptorsTest, TheConnectionReadsAndWritesAScriptMessageClass) {
    const Ref<CSNetwork> net = CSNetwork::Instance();
    std::vector<NetInfo> received;
    // The attachment is thread-local, so both hooks must run on the parse thread itself: one
    // creates it there and the other drops it there.
    CSNetwork::onParseThreadBegin = [] { gParseThread = std::make_unique<runtime::AttachedThread>(); };
    CSNetwork::onParseThreadEnd = [] { gParseThread.reset(); };
    // Runs for other messages too, so it filters by id. It refers to a local vector, which is
    // declared before the guard below and so outlives it.
    CSNetwork::mMonitorEvent = [&](const NetInfo& info) {
        if (info.msgId == 21) received.push_back(info);
    };
    // Also runs when an ASSERT leaves the test early. The connection and its thread are closed
    // first, while the hooks are still set, so that the thread can let go of its attachment as it
    // ends.
    const ScopeExit clear([&] {
        net->Close();
        net->CloseThread();
        CSNetwork::mMonitorEvent = {};
        CSNetwork::onParseThreadBegin = {};
        CSNetwork::onParseThreadEnd = {};
        HotNetInfoMsg::Clear();
    });
    Run("Messages", "Listen");
    TcpServer server;
    net->Connect(TcpServer::kHost, server.Port());
    TcpPeer peer(server.Accept());
    // Field 1 = 41, field 2 = "hello".
    const std::string payload = "\x08\x29\x12\x05hello";
    ASSERT_TRUE(peer.Send(Frame(21, payload)));
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The bytes travel through a real socket and another thread, so the wait is bounded by time
    // and not by a number of frames. Each round runs both a frame and the network's own update.
    while (received.empty() && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        Network::Instance()->Update();
    }
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].obj);
    const std::vector<std::uint8_t> encoded = Encode(*received[0].obj);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), payload) << "The script's message gives back what it read.";

    // The script gets the same record that the monitor received. It answers with message 22, whose
    // fields are one more than 41 and the text with an exclamation mark.
    runtime::ScriptMethod::FindStatic("Messages", "Answer", 1).Invoke(std::vector<Value>{Value::From(received[0])});
    EXPECT_THAT(reports, ElementsAre("received 41 hello"));
    const std::string answer = "\x08\x2a\x12\x06hello!";
    // The answer has 10 bytes and its frame 18, so exactly one frame is read.
    EXPECT_EQ(peer.Receive(8 + answer.size()), Frame(22, answer));
}

TEST_F(AdaptorsTest, AScriptMessageWithoutAnOperationRaisesNamingTheMethod) {
    Run("Messages", "Missing");
    // The text names the class, the method, the interface and the number of parameters, so a
    // script author can tell what the class lacks.
    EXPECT_THAT(reports, ElementsAre("can't find the method: Unsized.CalculateSize:IMessage, paramCount=0"));
}

TEST_F(AdaptorsTest, AScriptExceptionCrossesNativeCodeAsTheSameObject) {
    Run("Messages", "Crossing");
    // The identity check rules out a copy or a new exception with the same text.
    EXPECT_THAT(reports, ElementsAre("caught too long to tell same True"));
}

TEST_F(AdaptorsTest, NativeCodeMakesKeepsAndCallsAScriptObjectUntilItLetsGo) {
    Run("Effects", "Make");
    // Only the effect manager holds the player now.
    Collect();
    Collect();
    // Comes after two collections: a player that nothing held could be gone by now. The report
    // shows it found, its field still 7 and no finalizer run.
    Run("Effects", "Find");
    Run("Effects", "Recycle");
    Collect();
    Collect();
    // Recycling alone does not finalize: the count is still 0 in the line before. It becomes 1
    // only after the two collections that follow.
    Run("Effects", "Finalized");
    EXPECT_THAT(reports,
                ElementsAre("made 1 Glow", "kept True 7 finalized 0", "destroy 7 spark", "after base 0", "finalized 1"))
        << "Made by its constructor, kept with its fields while native code holds it, freed once that lets go.";
}

TEST_F(AdaptorsTest, NativeCodeReadsTheOverriddenPropertiesAndRunsTheStepsOfAScriptPanel) {
    // The script makes the panel and gives it back as its native type, so the calls below go
    // through the native interface alone.
    const Ref<UIBaseMain> board =
        runtime::ScriptMethod::FindStatic("Board", "Make", 0).Invoke({}).As<Ref<UIBaseMain>>();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->Cached());
    EXPECT_EQ(board->PanelLayerType(), UILayerType::Tips);
    EXPECT_TRUE(board->ShowGaussianBlur()) << "What the script leaves is the native base's.";
    board->Destroy();
    EXPECT_THAT(reports, ElementsAre("panel destroyed board"));
}

TEST_F(AdaptorsTest, NativeCodeReachesTheScriptsOverloadOfTheSameParametersAndTheScriptTheNativeOne) {
    // The reports show this as 2:5,five, which is the number of values and then the values.
    const std::vector<Value> data{Value(5), Value("five")};
    struct Case {
        const char* panelClass;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"Pages", {"pages 1", "pages 2 sub 3", "pages 4 data 2:5,five", "pages refresh 2:5,five"}},
        // The overloads that the class leaves are the native base's, which change nothing.
        {"DataPage", {"data page 4 data 2:5,five"}},
    };
    for (const Case& test : cases) {
        reports.clear();
        const Ref<UIBaseMain> panel =
            runtime::ScriptMethod::FindStatic(test.panelClass, "Make", 0).Invoke({}).As<Ref<UIBaseMain>>();
        ASSERT_TRUE(panel) << test.panelClass;
        // One name with three parameter lists: an index, two indexes, and an index with data. The
        // adaptor has to pick by the parameters, since the name alone would match them all.
        panel->SelectChildPanel(1);
        panel->SelectChildPanel(2, 3);
        panel->SelectChildPanel(4, data);
        panel->RefreshData(data);
        EXPECT_EQ(reports, test.reports) << test.panelClass;
    }
}

TEST_F(AdaptorsTest, AScriptDataObjectGetsNativeCodesCallbackAsADelegateThatReachesItBack) {
    const Ref<CSDataBase> loader =
        runtime::ScriptMethod::FindStatic("Loader", "Make", 0).Invoke({}).As<Ref<CSDataBase>>();
    ASSERT_TRUE(loader);
    std::vector<Ref<CSDataBase>> loaded;
    // The script receives the callback as a delegate and calls it with itself. The vector must
    // then hold the very object made above, not a second wrapper for it.
    loader->LoadResource("music", 3, [&](const Ref<CSDataBase>& data) { loaded.push_back(data); });
    EXPECT_THAT(reports, ElementsAre("load music 3 kept True"));
    EXPECT_THAT(loaded, ElementsAre(loader)) << "The script called the native callback with itself.";
}

template <class T>
Ref<T> ComponentOf(std::string_view name) {
    // Gives null both for a missing object and for one without such a component, so callers check
    // the result before they use it.
    const Ref<engine::SceneObject> owner = engine::SceneObject::Find(name);
    return owner ? owner->FindComponent<T>() : nullptr;
}

TEST_F(AdaptorsTest, NativeCodeRunsTheOverridesOfAScriptDataObjectAndOfItsHolderAsItDrivesAndEndsThem) {
    const Ref<CSDataBase> keeper =
        runtime::ScriptMethod::FindStatic("Keeper", "Make", 0).Invoke({}).As<Ref<CSDataBase>>();
    ASSERT_TRUE(keeper);
    // Calls through the interface take the path that native owners use.
    ICSComponentBase& driven = *keeper;
    driven.CSUpdate();
    driven.CSOnDestroy();
    const Value kept[] = {keeper};
    // The script's own calls must give the same two lines again, which is why the pair stands
    // twice in the reports.
    runtime::ScriptMethod::FindStatic("Keeper", "Call", 1).Invoke(kept);
    EXPECT_THAT(reports, ElementsAre("keeper update", "keeper destroy", "keeper update", "keeper destroy"));

    reports.clear();
    Run("Holder", "Start");
    const Ref<CSComponentBase> holder = ComponentOf<CSComponentBase>("holder");
    ASSERT_TRUE(holder && holder->Data());
    static_cast<ICSComponentBase&>(*holder).CSUpdate();
    // This form takes a flag and runs the override with it, then lets the data object remove its
    // events. The holder itself stays alive.
    holder->CSOnDestroy(false);
    EXPECT_THAT(reports, ElementsAre("holder update", "holder destroy False alive True", "keeper remove events"));

    reports.clear();
    // The form without parameters runs its own override first, which leads on to the other form
    // with True. The frame after it lets the destruction take effect, and that must add no further
    // line.
    static_cast<ICSComponentBase&>(*holder).CSOnDestroy();
    RunFrames(1);
    EXPECT_THAT(reports, ElementsAre("holder destroy", "holder destroy True alive True", "keeper remove events"))
        << "The holder's own teardown runs the override of each form once, and the data object's.";
    EXPECT_FALSE(engine::SceneObject::Find("holder"));
}

TEST_F(AdaptorsTest, NativeCodeRunsTheNativeOperationsOfScriptWidgetsAndListsWhoseMethodsShareTheirNames) {
    Run("Widgetry", "Start");
    const Ref<widgets::Table> rows = ComponentOf<widgets::Table>("rows");
    const Ref<widgets::ScrollView> scrolls = ComponentOf<widgets::ScrollView>("scrolls");
    const Ref<LoopRoolScrollViewItem> ring = ComponentOf<LoopRoolScrollViewItem>("ring");
    ASSERT_TRUE(rows && scrolls && ring);
    // The reference value comes from a plain component without a script class. The script's method
    // of that name gives -1, so the ring cell's result tells which of the two ran.
    const int nativeDepth =
        New<engine::SceneObject>("plain")->AttachComponent<LoopRoolScrollViewItem>()->SetSpriteDepth(4);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"table child list",
         [&] {
             std::vector<std::string> names;
             for (const Ref<engine::Transform>& child : rows->GetChildList()) names.push_back(child->Owner()->Name());
             EXPECT_THAT(names, ElementsAre("a", "b", "c"));
         }},
        {"table reposition", [&] { rows->Reposition(); }},
        {"slider", [] { ComponentOf<widgets::Slider>("slide")->ForceUpdate(); }},
        {"slider value", [] { ComponentOf<widgets::Slider>("slide")->Value(0.5f); }},
        {"centre on child", [] { ComponentOf<widgets::CenterOnChild>("centre")->Recenter(); }},
        {"scroll view reset", [&] { scrolls->ResetPosition(); }},
        {"scroll view scroll", [&] { scrolls->Scroll(1); }},
        {"drag and drop item", [] { ComponentOf<widgets::DragDropItem>("drags")->StartDragging(); }},
        {"wrap content", [] { ComponentOf<widgets::WrapContent>("wraps")->Wrap(); }},
        {"ring cell", [&] { EXPECT_EQ(ring->SetSpriteDepth(4), nativeDepth); }},
        {"bag cells", [] { ComponentOf<BagWrapContent>("bags")->UpdateItem(nullptr, 2); }},
    };
    // An empty report is the expected outcome: these names are not overrides, so a native call
    // must not end up in the script.
    for (const Case& test : cases) {
        reports.clear();
        test.call();
        EXPECT_THAT(reports, ElementsAre()) << test.what << ": the script's method of the same name stays out.";
    }
    reports.clear();
    Run("Widgetry", "Call");
    EXPECT_THAT(reports, ElementsAre("scrolls scroll 2", "ring depth 4", "ring gave -1"))
        << "A script's own call runs its method.";
}

TEST_F(AdaptorsTest, ARoutineWaitsForAScriptWaitable) {
    Run("Waiter", "Start");
    // Five frames are enough for a waitable that is ready after 3, and the single line shows that
    // the routine goes on just once.
    RunFrames(5);
    EXPECT_THAT(reports, ElementsAre("ready after 3"));
}

TEST_F(AdaptorsTest, AScriptComponentAnswersTheWidgetMessagesItHasMethodsFor) {
    Run("Clicky", "Start");
    const Ref<engine::SceneObject> clicky = engine::SceneObject::Find("clicky");
    ASSERT_TRUE(clicky);
    const Ref<engine::SceneObject> toggled = New<engine::SceneObject>("toggled");
    clicky->SendMessage("OnClick");
    clicky->SendMessage("OnPress", true);
    // A record has to be wrapped with Value::From, while the flag and the object are passed as
    // they are.
    clicky->SendMessage("OnDrag", Value::From(engine::Vector2{1.5f, -2}));
    clicky->SendMessage("OnToggleClick", toggled);
    // Not handled: a message it has no method for, and an argument that its method cannot take.
    clicky->SendMessage("OnHover", true);
    // A number is not converted to the flag that OnPress takes. The message is dropped without a
    // report, like the one before it.
    clicky->SendMessage("OnPress", 3);
    EXPECT_THAT(reports, ElementsAre("click", "press True", "drag 1.5 -2", "toggle toggled"));
}

TEST_F(AdaptorsTest, AScriptCarouselCellTakesTheDragAsOnDragAndReachesTheNativeDepthThroughItsBase) {
    Run("Cell", "Start");
    const Ref<EnhancelScrollViewItem> cell = engine::SceneObject::Find("cell")->FindComponent<EnhancelScrollViewItem>();
    ASSERT_TRUE(cell);
    // The depth that the native class alone gives. The script's override calls its base with 3,
    // reports that result and adds 100, so the cell must return this value plus 100.
    const int native = New<engine::SceneObject>("plain")->AttachComponent<EnhancelScrollViewItem>()->SetSpriteDepth(3);
    cell->Drag(1.5f, 2);
    EXPECT_EQ(cell->SetSpriteDepth(3), native + 100);
    EXPECT_THAT(reports, ElementsAre("on drag 1.5 2", "depth 3 gave " + std::to_string(native)));
}

TEST_F(AdaptorsTest, TheComponentLookUpsTakeAScriptClassAsItIs) {
    Run("LookUps", "Run");
    // The number counts the components created so far. It is 1 after the attach to an active
    // object, stays 1 after the attach to an inactive one, and becomes 2 when that one is
    // activated.
    EXPECT_THAT(reports, ElementsAre("active attach 1", "inactive attach 1", "activated 2", "base finds derived False",
                                     "first of two True", "none 0"))
        << "Created once, at the attach or at the first activation; found by exact class, first first; none is empty.";
}

TEST_F(AdaptorsTest, AScriptComponentWhoseNativeBaseScriptsMayNotExtendIsRefusedAtTheAttach) {
    Run("Stray", "Attach");
    // A plain script component in its place would be taken for the native class by every member that it inherits.
    EXPECT_THAT(reports, ElementsAre("Stray derives from CSLoopAudio, which scripts may not extend.", "components 1"))
        << "Only the transform is attached.";
}

TEST_F(AdaptorsTest, AScriptComponentThatOutlivesItsDomainStaysInertBesideTheNextDomainsComponents) {
    Run("Ticking", "Start");
    RunFrames(1);
    const Ref<engine::SceneObject> old = engine::SceneObject::Find("ticking");
    ASSERT_TRUE(old);
    // The next domain makes an object called ticking as well. After the rename, looking up that
    // name finds the new one.
    old->Name("old");
    // The native object survives through the reference held here, although its script side goes
    // with the old domain.
    Restart();
    RunStatic(Load("Adaptors"), "Ticking", "Start");
    RunFrames(1);
    engine::EngineObject::Destroy(old);
    engine::EngineObject::Destroy(engine::SceneObject::Find("ticking"));
    RunFrames(1);
    // One tick comes from the old component before the restart. The new one ticks once in its
    // first frame and once more in the frame of its destruction, followed by its single line as it
    // goes.
    EXPECT_THAT(reports, ElementsAre("tick ticking", "tick ticking", "tick ticking", "destroyed"))
        << "The old component calls nothing, also as it goes; the new one ticks until its frame ends.";
}

TEST_F(AdaptorsTest, ANativePoolDisposesAScriptObjectThroughItsOwnDispose) {
    Run("Spares", "Cycle");
    // The object was used 2 times before the pool took it back. The same object is then handed out
    // again with 0 uses, so its Dispose has reset it. A class without a Dispose can be pooled too.
    EXPECT_THAT(reports, ElementsAre("disposed after 2", "same again True uses 0", "without a dispose True"));
}

TEST_F(AdaptorsTest, ANativeListSortsScriptItemsByTheirOwnOrderOrTheScriptsComparison) {
    Run("Ranking", "Sort");
    EXPECT_THAT(reports, ElementsAre("own order 123", "script's comparison 321", "rank found same True equal False",
                                     "level 3 found True", "no order"))
        << "Without Equals an item is equal to itself alone; script items that have equality and no order stand level; "
           "objects of the class library without an order fail the sort.";
}

TEST_F(AdaptorsTest, EachNewDomainIsRegisteredAfreshSoThatItsScriptClassesGetTheirAdaptors) {
    ScriptRuntimeRegister& registry = *ScriptRuntimeRegister::Instance();
    registry.Init(runtime::ScriptRuntime::Generation());
    // A copy, so that it can be compared with the list that the registry holds after the second
    // Init.
    const std::vector<std::string> first = registry.Adaptors();
    EXPECT_THAT(first, Contains("Adapt_IMessage"));
    EXPECT_THAT(first, Contains("UIScrollViewAdapter"));
    EXPECT_THAT(first, Contains("UIBaseMainAdapter"));

    Restart();
    // Init has to follow the restart, because the generation tells it that the domain is new. The
    // equal lists show that nothing is entered twice or lost.
    registry.Init(runtime::ScriptRuntime::Generation());
    EXPECT_EQ(registry.appdomain, runtime::ScriptRuntime::Generation());
    EXPECT_EQ(registry.Adaptors(), first);
    // The classes of the new domain are found, not those of the old one.
    RunStatic(Load("Adaptors"), "Messages", "RoundTrip");
    EXPECT_THAT(reports, ElementsAre("encoded 08960112026869", "decoded True 150 hi new True"));
}

}  // namespace
}  // namespace qv::test
