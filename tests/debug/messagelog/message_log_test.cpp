/*
 * Pins the exact text of the message log: captions, dumps, the two lists and the saved file.
 * Messages are built in memory and passed to Print, to LogMessage on a page, or through the
 * connection's protocol log that a page subscribes to while its box is ticked. The lists are
 * static and shared by the pages, so fixtures must clear them and untick the box between tests.
 * Saving is checked in a temporary home folder with the URL opener redirected into a list.
 */
#include <string>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/text.h"
#include "debug/messagelog/agreement_tools.h"
#include "debug/messagelog/debug_agreement_panel.h"
#include "debug/messagelog/log_probe.proto.h"
#include "engine/device/url_opener.h"
#include "network/cs_network.h"
#include "support/world_fixture.h"

namespace qv::Message::Agreement {
namespace {

using testing::StartsWith;

Ref<logprobe::Item> MakeItem(int level, std::string_view name) {
    auto item = New<logprobe::Item>();
    item->level(level);
    item->name(std::string(name));
    return item;
}

constexpr std::string_view kHeaderEnd = "\r\n{\n";

// The dump after its header line, which holds the time and ends in CR LF and a brace.
std::string Body(const std::string& dump) {
    // A dump without the header's end comes back whole, so a failed comparison shows the full
    // text.
    const std::size_t end = dump.find(kHeaderEnd);
    return end == std::string::npos ? dump : dump.substr(end + kHeaderEnd.size());
}

TEST(AgreementTools, CaptionsAreColouredByDirection) {
    struct Case {
        int type;
        const char* caption;
    };
    // 1 is received, 0 is sent, and any other number, such as 7, gives a red caption without a
    // side. The padding differs between "Server :" and "Client  :" and is part of the expected
    // text.
    for (const Case& c : {Case{1, "<color=#FFFF00>Server :     id: 12      msg: Bag</color>"},
                          Case{0, "<color=#00FF00>Client  :     id: 12      msg: Bag</color>"},
                          Case{7, "<color=#FF0000>id: 12      msg: Bag</color>"}}) {
        EXPECT_EQ(AgreementTools::GetLogString(c.type, 12, "Bag"), c.caption) << c.type;
    }
}

TEST(AgreementTools, ANestedRepeatedMessageDumpsWithItsItemsAndFieldsIndented) {
    auto bag = New<logprobe::Bag>();
    // A negative owner and, below, an empty name check that such values are printed as they are
    // and not left out.
    bag->owner(-7);
    bag->items()->Add(MakeItem(3, "屠龙刀"));
    bag->items()->Add(MakeItem(40, ""));

    const std::string dump = AgreementTools::Print(1, bag);
    EXPECT_THAT(dump, StartsWith("Receive Msg: logprobe.Bag "));
    // Only the shape of the time is matched, since its value changes with each run.
    EXPECT_THAT(dump,
                testing::MatchesRegex("Receive Msg: logprobe\\.Bag [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\r\n\\{\n.*"));
    // Fields stand at 3 spaces, list entries at 6 and the fields of an entry at 15. Line ends are
    // mixed: the count lines end in CR LF, the others in LF alone.
    EXPECT_EQ(Body(dump),
              "   owner:= -7\n"
              "   items.Count=2:\r\n   {\n"
              "      [1]logprobe.Item\n"
              "               level:= 3\n"
              "               name:= 屠龙刀\n"
              "      [2]logprobe.Item\n"
              "               level:= 40\n"
              "               name:= \n"
              "   }\n"
              "   codes.Count=0:\r\n   {\n"
              "   }\n"
              "   pouch:= \n"
              "   {\n"
              "   }\n"
              "}");
    EXPECT_THAT(AgreementTools::Print(0, bag), StartsWith("Send Msg: logprobe.Bag "));
    // A null message gives an empty string, without a header or braces.
    EXPECT_EQ(AgreementTools::Print(1, nullptr), "");
}

TEST(AgreementTools, ANestedMessageIsWalkedBetweenBracesAndAnAbsentOneLeavesThemEmpty) {
    auto bag = New<logprobe::Bag>();
    auto pouch = New<logprobe::Pouch>();
    pouch->codes()->Add(5);
    pouch->codes()->Add(-1);
    bag->pouch(pouch);

    const std::string body = Body(AgreementTools::Print(1, bag));
    // The fields of the nested message stand at 9 spaces, 6 more than the 3 of its parent, while
    // its braces stay at the parent's indentation. The absent best message still prints a pair of
    // braces.
    EXPECT_NE(body.find("   pouch:= logprobe.Pouch\n"
                        "   {\n"
                        "         codes.Count=2:\r\n         {\n"
                        "            [1]5\n"
                        "            [2]-1\n"
                        "         }\n"
                        "         best:= \n"
                        "         {\n"
                        "         }\n"
                        "   }\n"
                        "}"),
              std::string::npos)
        << body;
}

struct DebugAgreementPanelTest : testing::Test {
    // The order finishes with AddLog because clearing isStartLog changes nothing by itself: AddLog
    // is the step that applies the box to the subscription.
    void TearDown() override {
        page->Clear();
        page->isStartLog = false;
        page->AddLog();
    }
    Ref<DebugAgreementPanel> page = New<DebugAgreementPanel>();
};

TEST_F(DebugAgreementPanelTest, EachListKeepsItsLast100AndFrequentIdsGoApart) {
    // 101 messages with ids 200 to 300 are one more than a list holds, so id 200 falls out and 201
    // becomes the first.
    for (int i = 0; i < 101; ++i) {
        auto bag = New<logprobe::Bag>();
        bag->owner(i);
        page->LogMessage(1, 200 + i, bag);
    }
    // These two ids belong to the frequent list. The null message checks that a caption can still
    // be made, with "null" for the name and no content.
    page->LogMessage(1, 100101, nullptr);
    page->LogMessage(0, 100102, New<logprobe::Item>());

    ASSERT_EQ(DebugAgreementPanel::m_NodesNormal.size(), 100u);
    EXPECT_EQ(DebugAgreementPanel::m_NodesNormal.front()->message,
              "<color=#FFFF00>Server :     id: 201      msg: Bag</color>");
    // The newest message, owner 100, is at the back; new entries are appended and old ones leave
    // from the front.
    EXPECT_NE(DebugAgreementPanel::m_NodesNormal.back()->content.find("owner:= 100\n"), std::string::npos);
    ASSERT_EQ(DebugAgreementPanel::m_NodesFrequently.size(), 2u);
    EXPECT_EQ(DebugAgreementPanel::m_NodesFrequently[0]->message,
              "<color=#FFFF00>Server :     id: 100101      msg: null</color>");
    EXPECT_EQ(DebugAgreementPanel::m_NodesFrequently[0]->content, "");
    EXPECT_EQ(DebugAgreementPanel::m_NodesFrequently[1]->message,
              "<color=#00FF00>Client  :     id: 100102      msg: Item</color>");

    const std::string saved = DebugAgreementPanel::SavedText();
    // The normal list is saved first. The heading of the second part is expected even though it
    // follows the dump of a hundredth message, so the parts can be told apart in the file.
    EXPECT_THAT(saved, StartsWith("------------ Normal Msg -------------\nReceive Msg: logprobe.Bag"));
    EXPECT_NE(saved.find("}\n-------------------------------------\n---------- Frequently Msg -----------\n\nSend Msg: "
                         "logprobe.Item"),
              std::string::npos);

    // A node is selected before the lists are emptied, to see what becomes of the selection.
    page->selectNode(DebugAgreementPanel::m_NodesNormal.front());
    page->Clear();
    EXPECT_TRUE(DebugAgreementPanel::m_NodesNormal.empty());
    EXPECT_TRUE(DebugAgreementPanel::m_NodesFrequently.empty());
    // The selection outlives the lists: its node has left them, but the page still holds it.
    EXPECT_TRUE(page->selectNode());
}

struct SavingPageTest : test::WorldFixture {
    SavingPageTest() {
        // Keeps the test from opening a real program; the addresses are collected instead.
        engine::UrlOpener::redirect = [this](const std::string& url) { opened.push_back(url); };
    }
    // The redirect captures this fixture, so it must be gone before the fixture is.
    ~SavingPageTest() override { engine::UrlOpener::redirect = nullptr; }

    std::vector<std::string> opened;
    Ref<DebugAgreementPanel> page = New<DebugAgreementPanel>();
};

TEST_F(SavingPageTest, SaveWritesTheLogsAndOpensThemAndAFailedWriteReachesItsCaller) {
    page->Save();
    const std::vector<std::string> files = ListFolder(home / "data/DebugTool");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0], testing::MatchesRegex("Message_[0-9]{8}_[0-9]{6}\\.txt"));
    // The lists are empty here, so the file holds just the headings, yet it must match SavedText
    // to the byte.
    EXPECT_EQ(ReadFile(home / ("data/DebugTool/" + files[0])), DebugAgreementPanel::SavedText());
    EXPECT_EQ(opened.size(), 1u);

    // A file where the debug folder belongs: nothing can be written there.
    DeleteFolder(home / "data/DebugTool");
    // A plain file under the folder's name makes both creating the folder and writing into it
    // fail, whatever the user's rights.
    ReplaceFile(home / "data/DebugTool", "not a folder");
    EXPECT_ANY_THROW(page->Save());
    // The count stays at one, since a failed write throws before there is a file to open.
    EXPECT_EQ(opened.size(), 1u);
    // The folder that could not be made was said too.
    EXPECT_THAT(log.TakeExceptions(), testing::Contains(testing::HasSubstr("Cannot create")));
}

TEST_F(DebugAgreementPanelTest, TheBoxSubscribesThePageToTheConnectionsProtocolLogOnce) {
    // The flag stands for the tick in the box, and AddLog for the handler that the box runs.
    page->isStartLog = true;
    page->AddLog();
    // A script may run it again while the box stays ticked.
    page->AddLog();
    CSNetwork::LogMessage(0, 12, New<logprobe::Item>());
    // Unticking must remove the subscription completely. Had the second AddLog added another one,
    // message 13 would still be recorded.
    page->isStartLog = false;
    page->AddLog();
    CSNetwork::LogMessage(0, 13, New<logprobe::Item>());
    // One entry proves both points at once: message 12 was not recorded twice, and message 13 not
    // at all.
    ASSERT_EQ(DebugAgreementPanel::m_NodesNormal.size(), 1u);
    EXPECT_EQ(DebugAgreementPanel::m_NodesNormal.front()->message,
              "<color=#00FF00>Client  :     id: 12      msg: Item</color>");
}

// The window of a restart lets go of its pages without unticking them: the connection's log must not keep one alive
// to record every message into the lists that the next window's page shows.
TEST_F(DebugAgreementPanelTest, APageLetGoWhileTickedNeitherLivesOnNorRecords) {
    auto ticked = New<DebugAgreementPanel>();
    ticked->isStartLog = true;
    ticked->AddLog();
    // The weak reference shows whether the subscription holds the page after its last strong
    // reference is dropped.
    const Weak<DebugAgreementPanel> gone = ticked;
    ticked = nullptr;
    EXPECT_FALSE(gone);
    // The message is sent with a subscriber that no longer exists; it must be passed over, leaving
    // the shared list empty.
    CSNetwork::LogMessage(0, 12, New<logprobe::Item>());
    EXPECT_TRUE(DebugAgreementPanel::m_NodesNormal.empty());
}

}  // namespace
}  // namespace qv::Message::Agreement
