/*
 * Drives the console and object profiler pages directly, without the debug tool's own window: log
 * messages are raised through Log::onMessage, and snapshots are taken of live objects or written
 * by hand as TimeSample values. The fixtures build on each other: ExportTest records opened URLs,
 * and ConsoleTest adds a console that is enabled for the length of a test. Exports land in
 * data/DebugTool under the fixture's home folder, where the tests read them back.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "base/file.h"
#include "debug/tool/debug_console_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "engine/device/url_opener.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "support/world_fixture.h"

namespace qv {
namespace {

using engine::Log;
using engine::LogType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Sample = DebugObjectProfilerPanel::Sample;
using TypeSample = DebugObjectProfilerPanel::TypeSample;
using TimeSample = DebugObjectProfilerPanel::TimeSample;

// Exports are opened through the desktop; here the URL is only written down.
struct ExportTest : test::WorldFixture {
    // The hook is static and captures this fixture, so the destructor has to clear it; left in
    // place, a later opening would call into a destroyed object.
    ExportTest() {
        engine::UrlOpener::redirect = [this](const std::string& url) { opened.push_back(url); };
    }
    ~ExportTest() override { engine::UrlOpener::redirect = nullptr; }

    std::vector<std::string> Exports() const { return ListFolder(home / "data/DebugTool"); }

    std::vector<std::string> opened;
};

struct ConsoleTest : ExportTest {
    // The console member is built before this body runs, and the base before both, so the URL hook
    // stands for as long as the console listens.
    ConsoleTest() { console->OnPanelEnable(); }
    ~ConsoleTest() override { console->OnPanelDisable(); }

    std::vector<std::string> ShownMessages() {
        std::vector<std::string> messages;
        // The shown list holds indices into the nodes, not messages, so each one is looked up.
        for (const int index : console->shown()) messages.push_back(console->nodes()[index].message);
        return messages;
    }

    Ref<DebugConsolePanel> console = New<DebugConsolePanel>();
};

TEST_F(ConsoleTest, MessagesAreCountedByKindAndListedByTheFiltersWithRepeatsCollapsed) {
    // The three errors share message and stack and collapse into one row; the exception has the
    // same message but another stack, so it keeps its own. The error count takes in errors,
    // exceptions and asserts and ignores collapsing: 3 + 1 + 1 = 5.
    for (int repeat = 0; repeat < 3; ++repeat) Log::onMessage("broken", "at A", LogType::Error);
    Log::onMessage("broken", "at B", LogType::Exception);
    Log::onMessage("said", "", LogType::Log);
    Log::onMessage("careful", "", LogType::Warning);
    Log::onMessage("asserted", "", LogType::Assert);
    EXPECT_EQ(console->errorCount(), 5);
    EXPECT_EQ(console->infoCount(), 1);
    EXPECT_EQ(console->warningCount(), 1);
    EXPECT_THAT(ShownMessages(), ElementsAre("broken", "broken", "asserted"));

    // The filters are plain fields, and the list follows them without a further call. Uncollapsed
    // it has 3 errors, the exception, the info and the assert, in order of arrival; the warning
    // stays hidden.
    console->m_InfoFilter = true;
    console->m_Collapse = false;
    EXPECT_THAT(ShownMessages(), ElementsAre("broken", "broken", "broken", "broken", "said", "asserted"));
    // A message that arrives while the list is shown joins it.
    Log::onMessage("said", "", LogType::Log);
    EXPECT_THAT(ShownMessages(), SizeIs(7));

    // A disabled page keeps its counts but hears nothing new.
    console->OnPanelDisable();
    Log::onMessage("unheard", "", LogType::Error);
    EXPECT_EQ(console->errorCount(), 5);
    console->OnPanelEnable();

    console->Clear();
    EXPECT_EQ(console->errorCount() + console->infoCount() + console->warningCount(), 0);
    EXPECT_THAT(ShownMessages(), IsEmpty());
    EXPECT_EQ(console->selected(), -1);
}

// Scripts may call both at any time, and the same page may stand at two places of the tree, each enabled with it.
TEST_F(ConsoleTest, APageEnabledTwiceHearsEachMessageOnceAndOneDisableLetsGoOfIt) {
    // The fixture has already enabled the console, so this count includes its listener and the
    // second enable must not add another.
    const int listeners = Log::onMessage.Count();
    console->OnPanelEnable();
    EXPECT_EQ(Log::onMessage.Count(), listeners);
    Log::onMessage("broken", "", LogType::Error);
    EXPECT_EQ(console->errorCount(), 1);
    EXPECT_THAT(console->nodes(), SizeIs(1));

    console->OnPanelDisable();
    EXPECT_EQ(Log::onMessage.Count(), listeners - 1);
    Log::onMessage("unheard", "", LogType::Error);
    EXPECT_EQ(console->errorCount(), 1);
}

// As a script may leave it, or a window that was never shown when it goes: enabled, and never disabled.
TEST_F(ConsoleTest, APageLetGoWhileEnabledIsNotKeptAliveByTheLog) {
    auto listening = New<DebugConsolePanel>();
    listening->OnPanelEnable();
    const Weak<DebugConsolePanel> gone = listening;
    // This drops the last strong reference. The page goes only if its subscription to the log does
    // not own it.
    listening = nullptr;
    EXPECT_FALSE(gone);
    // Raising a message afterwards shows that the log copes with the listener being gone, while
    // the fixture's console still hears it.
    Log::onMessage("after", "", LogType::Error);
    EXPECT_EQ(console->errorCount(), 1);
}

TEST_F(ConsoleTest, AScriptTracebackInTheMessageBecomesTheStack) {
    // The text is split where the traceback starts: what comes before stays the message, and the
    // rest replaces the native stack.
    Log::onMessage("bad call\nstack traceback:\n\tmain.lua:3", "native stack", LogType::Error);
    ASSERT_THAT(console->nodes(), SizeIs(1));
    EXPECT_EQ(console->nodes()[0].message, "bad call");
    EXPECT_EQ(console->nodes()[0].stackTrace, "stack traceback:\n\tmain.lua:3");
    EXPECT_EQ(DebugConsolePanel::GetLogString(console->nodes()[0]), "<color=#FF0000>bad call</color>");
}

TEST_F(ConsoleTest, SaveWritesTheFilteredMessagesForTheOwnerAloneAndOpensTheFile) {
    Log::onMessage("first", "s", LogType::Error);
    Log::onMessage("info", "", LogType::Log);
    Log::onMessage("first", "s", LogType::Error);
    console->Save();
    const std::vector<std::string> files = Exports();
    ASSERT_THAT(files, SizeIs(1));
    EXPECT_THAT(files[0], testing::MatchesRegex("Console_[0-9]{8}_[0-9]{6}\\.txt"));
    const std::string path = home / ("data/DebugTool/" + files[0]);
    // Both repeats are written, although the list collapses them by default; the info message is
    // held back by its filter.
    EXPECT_EQ(ReadFile(path), "first\nfirst\n");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the file type bits, leaving read and write for the owner and nothing for
    // others.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_THAT(opened, ElementsAre(engine::UrlOpener::FileUrl(path)));
    EXPECT_THAT(opened[0], testing::StartsWith("file:///"));

    console->m_ErrorFilter = false;
    // With the folder gone, Save has to create it again, and the single file found afterwards must
    // be the new one. It is written even though no message passes the filters.
    DeleteFolder(home / "data/DebugTool");
    console->Save();
    ASSERT_THAT(Exports(), SizeIs(1));
    EXPECT_EQ(ReadFile(home / ("data/DebugTool/" + Exports()[0])), "");
}

TEST_F(ConsoleTest, EnterRunsNothingAndEmptiesTheCommandLine) {
    // Entering an empty command line comes first, as it must be harmless too.
    console->Enter();
    console->m_Input = "print(1)";
    console->Enter();
    EXPECT_EQ(console->m_Input, "");
    EXPECT_THAT(console->nodes(), IsEmpty());
}

TEST(ObjectProfilerTest, DifferencesKeepChangedCountsAndNegateWhatIsGone) {
    // The braces read time, count, size and types; a type reads name, count, size and samples; a
    // sample reads name, description, count and size.
    const TimeSample older{
        10,
        5,
        500,
        {{"Texture", 3, 300, {{"a", "d", 2, 200}, {"b", "", 1, 100}}}, {"Mesh", 2, 200, {{"m", "4vs", 2, 200}}}}};
    const TimeSample newer{
        20, 4, 900, {{"Texture", 4, 900, {{"a", "d", 2, 400}, {"b", "", 1, 100}, {"c", "", 1, 400}}}}};
    const TimeSample difference = DebugObjectProfilerPanel::CompareTimeSample(older, newer);
    // The time is the newer snapshot's own, while count and size are newer minus older: 4 - 5 = -1
    // and 900 - 500 = 400.
    EXPECT_EQ(difference.time, 20);
    EXPECT_EQ(difference.count, -1);
    EXPECT_EQ(difference.size, 400);
    ASSERT_THAT(difference.typeSamples, SizeIs(2));
    // Ordered by the size of the change, whatever its sign.
    EXPECT_EQ(difference.typeSamples[0].type, "Texture");
    // The type's total still includes the growth of "a", which has no entry: 200 for "a" and 400
    // for "c".
    EXPECT_EQ(difference.typeSamples[0].size, 600);
    // "a" grew but kept its count, so it is left out.
    ASSERT_THAT(difference.typeSamples[0].samples, SizeIs(1));
    EXPECT_EQ(difference.typeSamples[0].samples[0].name, "c");
    const TypeSample& gone = difference.typeSamples[1];
    EXPECT_EQ(gone.type, "Mesh");
    EXPECT_EQ(gone.count, -2);
    EXPECT_EQ(gone.size, -200);
    ASSERT_THAT(gone.samples, SizeIs(1));
    EXPECT_EQ(gone.samples[0].count, -2);
    // The input must stay as it was, so the negation may not be done in place.
    EXPECT_EQ(older.typeSamples[1].count, 2);
}

TEST_F(ExportTest, SnapshotsCountTheEnginesObjectsByClassAndCompareWithTheLastOne) {
    DebugObjectProfilerPanel profiler;
    const auto first = New<engine::Texture2D>(4, 4);
    first->Name("icon");
    profiler.TakeSample();
    ASSERT_THAT(profiler.timeSamples(), SizeIs(1));
    // The first snapshot has none before it, so its comparison counts everything in it.
    EXPECT_EQ(profiler.compareTimeSamples()[0].count, profiler.timeSamples()[0].count);

    const auto second = New<engine::Texture2D>(4, 4);
    second->Name("icon");
    const auto third = New<engine::Texture2D>(8, 2);
    third->Name("other");
    RunFor(2);
    profiler.TakeSample();
    const TimeSample& latest = profiler.timeSamples()[1];
    EXPECT_EQ(latest.time, 2);
    const auto textures = std::find_if(latest.typeSamples.begin(), latest.typeSamples.end(),
                                       [](const TypeSample& type) { return type.type.ends_with("Texture2D"); });
    ASSERT_NE(textures, latest.typeSamples.end());
    EXPECT_EQ(DebugObjectProfilerPanel::ShortName(textures->type), "Texture2D");
    const auto icons = std::find_if(textures->samples.begin(), textures->samples.end(),
                                    [](const Sample& sample) { return sample.name == "icon"; });
    ASSERT_NE(icons, textures->samples.end());
    // Textures with equal name and description share one entry, so both icons are counted
    // together.
    EXPECT_EQ(icons->count, 2);
    EXPECT_EQ(icons->desc, "RGBA32 4x4");
    // Taking a snapshot also selects it.
    EXPECT_EQ(profiler.m_SelecedTimeSample, 1);
    const TimeSample& change = profiler.compareTimeSamples()[1];
    EXPECT_EQ(change.count, 2);

    const std::string path = profiler.SaveTimeSample(change, true);
    EXPECT_THAT(path, testing::EndsWith("_Compare.md"));
    EXPECT_THAT(ReadFile(path), testing::StartsWith("### Total:2 Objects ("));
    // The row shows 1, not 2: the comparison holds only the icon added since the first snapshot.
    EXPECT_THAT(ReadFile(path), testing::HasSubstr("| icon | RGBA32 4x4 | 1 |"));
    EXPECT_THAT(opened, SizeIs(1));
}

// What a script may pass: counts and sizes at the ends of their ranges, whose differences wrap as the scripts' own do.
TEST(ObjectProfilerTest, DifferencesAtTheEndsOfTheRangesWrap) {
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr std::int64_t kLeastSize = std::numeric_limits<std::int64_t>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr std::int64_t kMostSize = std::numeric_limits<std::int64_t>::max();
    const TimeSample older{0,
                           1,
                           1,
                           {{"Texture", 1, 1, {{"a", "", 1, 1}, {"b", "", kLeast, kLeastSize}}},
                            {"Mesh", kLeast, kLeastSize, {{"m", "", kLeast, kLeastSize}}}}};
    const TimeSample newer{0, kLeast, kLeastSize, {{"Texture", kLeast, kLeastSize, {{"a", "", kLeast, kLeastSize}}}}};
    const TimeSample difference = DebugObjectProfilerPanel::CompareTimeSample(older, newer);
    // One below the least value wraps to the greatest: -2147483648 - 1 gives 2147483647, and the
    // 64-bit size does the same.
    EXPECT_EQ(difference.count, kMost);
    EXPECT_EQ(difference.size, kMostSize);
    ASSERT_THAT(difference.typeSamples, SizeIs(2));
    // Types and samples are told apart by name, so the test does not depend on how changes of such
    // sizes are ordered.
    for (const TypeSample& type : difference.typeSamples) {
        SCOPED_TRACE(type.type);
        ASSERT_THAT(type.samples, testing::Not(IsEmpty()));
        if (type.type == "Texture") {
            EXPECT_EQ(type.count, kMost);
            EXPECT_EQ(type.size, kMostSize);
            ASSERT_THAT(type.samples, SizeIs(2));
            for (const Sample& sample : type.samples) {
                // "b" is only in the older snapshot, so it is negated, and the least value negated
                // wraps to itself.
                EXPECT_EQ(sample.count, sample.name == "a" ? kMost : kLeast) << sample.name;
                EXPECT_EQ(sample.size, sample.name == "a" ? kMostSize : kLeastSize) << sample.name;
            }
        } else {
            EXPECT_EQ(type.count, kLeast);
            EXPECT_EQ(type.size, kLeastSize);
            EXPECT_EQ(type.samples[0].count, kLeast);
            EXPECT_EQ(type.samples[0].size, kLeastSize);
        }
    }
}

/// Draws the page in a window of its own on each GUI event.
class ProfilerHost final : public engine::Component {
public:
    Ref<DebugObjectProfilerPanel> page = New<DebugObjectProfilerPanel>();

private:
    void OnGui() override {
        engine::Gui::Window(
            1, {0, 0, 900, 640}, [this] { page->OnPanelGUI(); }, "host");
    }
};

TEST_F(ExportTest, AScriptsPageFarPastTheLastOfASelectedTypeShowsNoEntryAndComesBackToTheLast) {
    TakeDriverInput();
    engine::Gui::Start();
    const Ref<ProfilerHost> host = MakeComponent<ProfilerHost>();
    const auto texture = New<engine::Texture2D>(4, 4);
    texture->Name("icon");
    host->page->TakeSample();
    const std::vector<TypeSample>& types = host->page->timeSamples()[0].typeSamples;
    const auto textures = std::find_if(types.begin(), types.end(),
                                       [](const TypeSample& type) { return type.type.ends_with("Texture2D"); });
    ASSERT_NE(textures, types.end());
    // The selection is the full type name as the snapshot has it, not the short one.
    host->page->m_SelectedType = textures->type;
    // Entries from the page times 100 on: far past the int range, for the largest page.
    for (const int page : {std::numeric_limits<int>::max(), 42949673, std::numeric_limits<int>::min()}) {
        // The middle page is chosen for its product: 42949673 * 100 = 4294967300, which cut to 32
        // bits is 4 and would pass for an ordinary entry.
        host->page->m_SelectPage = page;
        RunFrames();
        EXPECT_EQ(host->page->m_SelectPage, 0) << page;
    }
}

}  // namespace
}  // namespace qv
