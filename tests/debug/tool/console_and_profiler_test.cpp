#include <gmock/gmock.h>
#include <sys/stat.h>

#include "base/file.h"
#include "debug/tool/debug_console_panel.h"
#include "debug/tool/debug_object_profiler_panel.h"
#include "engine/device/url_opener.h"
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
    ExportTest() {
        engine::UrlOpener::redirect = [this](const std::string& url) { opened.push_back(url); };
    }
    ~ExportTest() override { engine::UrlOpener::redirect = nullptr; }

    std::vector<std::string> Exports() const { return ListFolder(home / "data/DebugTool"); }

    std::vector<std::string> opened;
};

struct ConsoleTest : ExportTest {
    ConsoleTest() { console->OnPanelEnable(); }
    ~ConsoleTest() override { console->OnPanelDisable(); }

    std::vector<std::string> ShownMessages() {
        std::vector<std::string> messages;
        for (const int index : console->shown()) messages.push_back(console->nodes()[index].message);
        return messages;
    }

    Ref<DebugConsolePanel> console = New<DebugConsolePanel>();
};

TEST_F(ConsoleTest, MessagesAreCountedByKindAndListedByTheFiltersWithRepeatsCollapsed) {
    for (int repeat = 0; repeat < 3; ++repeat) Log::onMessage("broken", "at A", LogType::Error);
    Log::onMessage("broken", "at B", LogType::Exception);
    Log::onMessage("said", "", LogType::Log);
    Log::onMessage("careful", "", LogType::Warning);
    Log::onMessage("asserted", "", LogType::Assert);
    EXPECT_EQ(console->errorCount(), 5);
    EXPECT_EQ(console->infoCount(), 1);
    EXPECT_EQ(console->warningCount(), 1);
    EXPECT_THAT(ShownMessages(), ElementsAre("broken", "broken", "asserted"));

    console->m_InfoFilter = true;
    console->m_Collapse = false;
    EXPECT_THAT(ShownMessages(), ElementsAre("broken", "broken", "broken", "broken", "said", "asserted"));
    // A message that arrives while the list is shown joins it.
    Log::onMessage("said", "", LogType::Log);
    EXPECT_THAT(ShownMessages(), SizeIs(7));

    console->OnPanelDisable();
    Log::onMessage("unheard", "", LogType::Error);
    EXPECT_EQ(console->errorCount(), 5);
    console->OnPanelEnable();

    console->Clear();
    EXPECT_EQ(console->errorCount() + console->infoCount() + console->warningCount(), 0);
    EXPECT_THAT(ShownMessages(), IsEmpty());
    EXPECT_EQ(console->selected(), -1);
}

TEST_F(ConsoleTest, AScriptTracebackInTheMessageBecomesTheStack) {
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
    EXPECT_EQ(ReadFile(path), "first\nfirst\n");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_THAT(opened, ElementsAre(engine::UrlOpener::FileUrl(path)));
    EXPECT_THAT(opened[0], testing::StartsWith("file:///"));

    console->m_ErrorFilter = false;
    DeleteFolder(home / "data/DebugTool");
    console->Save();
    ASSERT_THAT(Exports(), SizeIs(1));
    EXPECT_EQ(ReadFile(home / ("data/DebugTool/" + Exports()[0])), "");
}

TEST_F(ConsoleTest, EnterRunsNothingAndEmptiesTheCommandLine) {
    console->Enter();
    console->m_Input = "print(1)";
    console->Enter();
    EXPECT_EQ(console->m_Input, "");
    EXPECT_THAT(console->nodes(), IsEmpty());
}

TEST(ObjectProfilerTest, DifferencesKeepChangedCountsAndNegateWhatIsGone) {
    const TimeSample older{
        10,
        5,
        500,
        {{"Texture", 3, 300, {{"a", "d", 2, 200}, {"b", "", 1, 100}}}, {"Mesh", 2, 200, {{"m", "4vs", 2, 200}}}}};
    const TimeSample newer{
        20, 4, 900, {{"Texture", 4, 900, {{"a", "d", 2, 400}, {"b", "", 1, 100}, {"c", "", 1, 400}}}}};
    const TimeSample difference = DebugObjectProfilerPanel::CompareTimeSample(older, newer);
    EXPECT_EQ(difference.time, 20);
    EXPECT_EQ(difference.count, -1);
    EXPECT_EQ(difference.size, 400);
    ASSERT_THAT(difference.typeSamples, SizeIs(2));
    // Ordered by the size of the change, whatever its sign.
    EXPECT_EQ(difference.typeSamples[0].type, "Texture");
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
    EXPECT_EQ(older.typeSamples[1].count, 2);
}

TEST_F(ExportTest, SnapshotsCountTheEnginesObjectsByClassAndCompareWithTheLastOne) {
    DebugObjectProfilerPanel profiler;
    const auto first = New<engine::Texture2D>(4, 4);
    first->Name("icon");
    profiler.TakeSample();
    ASSERT_THAT(profiler.timeSamples(), SizeIs(1));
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
    EXPECT_EQ(icons->count, 2);
    EXPECT_EQ(icons->desc, "RGBA32 4x4");
    EXPECT_EQ(profiler.m_SelecedTimeSample, 1);
    const TimeSample& change = profiler.compareTimeSamples()[1];
    EXPECT_EQ(change.count, 2);

    const std::string path = profiler.SaveTimeSample(change, true);
    EXPECT_THAT(path, testing::EndsWith("_Compare.md"));
    EXPECT_THAT(ReadFile(path), testing::StartsWith("### Total:2 Objects ("));
    EXPECT_THAT(ReadFile(path), testing::HasSubstr("| icon | RGBA32 4x4 | 1 |"));
    EXPECT_THAT(opened, SizeIs(1));
}

}  // namespace
}  // namespace qv
