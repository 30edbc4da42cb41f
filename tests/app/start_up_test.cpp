/*
 * Starts the client on a package with one start-up bundle and reads its log to see whether the
 * scripts began, counted seconds, restarted and were torn down. PutBundle writes the bundle, and
 * Run then plays a fixed number of frames and hands back the output, so the bundle must be in
 * place first. Package and home lie in the test's own temporary folder and keep their contents
 * between runs within one test.
 */
#include <optional>
#include <regex>

#include <gmock/gmock.h>

#include "base/file.h"
#include "support/bundle_writer.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace qv::app {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kBundle = "Android/ui/uiclientloadpanel";
constexpr int kPrefix = 50;

/// The build's game assembly of that test folder, with its first and last byte exchanged as the start-up bundle stores
/// it.
std::string StoredAssembly(std::string_view folder = "") {
    std::string bytes = ReadFile(JoinPath(JoinPath(ExecutableFolder() + "/script/tests", folder), "UIHotResPanel.dll"));
    std::swap(bytes.front(), bytes.back());
    return bytes;
}

// Gives the frame numbers in the order of the log. A frame that logged two seconds would appear
// twice, so the size of the result counts seconds, not frames.
std::vector<int> FramesOfSeconds(const std::string& output) {
    static const std::regex line("second at frame (\\d+)");
    std::vector<int> frames;
    for (auto match = std::sregex_iterator(output.begin(), output.end(), line); match != std::sregex_iterator();
         ++match) {
        frames.push_back(std::stoi((*match)[1]));
    }
    return frames;
}

class StartUpTest : public testing::Test {
protected:
    StartUpTest() { CreateFolder(package); }

    /// Runs 30 short frames and gives what was logged. The program must end with that code.
    std::string Run(int exitCode = 0) const {
        test::Process client = test::Process::Client(
            {"--package", package, "--home", home, "--headless", "--frames", "30", "--step", "0.01"});
        EXPECT_EQ(client.Wait(), exitCode) << client.Output();
        return client.Output();
    }

    void PutBundle(const std::string& asset) const {
        test::WriteBundle(JoinPath(package, kBundle), {{"UIHotResPanel.bytes", asset}}, kPrefix);
    }

    test::TempFolder folder;
    std::string package = folder / "package";
    std::string home = folder / "home";
};

TEST_F(StartUpTest, StartsTheScriptsOnceAndDrivesThemToTheirTeardown) {
    PutBundle(StoredAssembly());
    const std::string output = Run();

    EXPECT_THAT(output, HasSubstr("InIt: managers True True"));
    // Equal first and last positions mean at most one occurrence. Both are npos when there is
    // none, which is why presence is checked separately.
    EXPECT_EQ(output.find("InIt:"), output.rfind("InIt:")) << output;
    EXPECT_EQ(output.find("OnDestroy"), output.rfind("OnDestroy")) << output;
    EXPECT_THAT(output, HasSubstr("OnDestroy"));

    // A 3.5 s frame pays out one second in itself and in each of the next two frames, and keeps the half.
    const std::vector<int> frames = FramesOfSeconds(output);
    ASSERT_EQ(frames.size(), 3U) << output;
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[0] + 2);
}

TEST_F(StartUpTest, AnUnusableBundleStopsStartUpWithALineAndTheRunFailsOnceItsFramesAreDone) {
    const std::string bundle = folder / "whole";
    // This intact bundle is written outside the package, only to be cut in half for the truncated
    // case.
    test::WriteBundle(bundle, {{"UIHotResPanel.bytes", StoredAssembly()}}, kPrefix);
    const std::string whole = ReadFile(bundle);

    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* line;
    };
    // The last case has no file here because PutBundle writes its bundle further down: the bundle
    // is well formed, and only the asset inside is no assembly.
    for (const Case& each : {Case{"missing", std::nullopt, "启动版本不存在"},
                             Case{"truncated", whole.substr(0, whole.size() / 2), "gave no bytes"},
                             Case{"no assembly", std::nullopt, "did not start"}}) {
        SCOPED_TRACE(each.name);
        DeleteFolder(package);
        CreateFolder(package);
        // Home goes too, so nothing stored by one case can serve the next.
        DeleteFolder(home);
        if (each.file) ReplaceFile(JoinPath(package, kBundle), *each.file);
        if (std::string_view(each.name) == "no assembly") PutBundle("MZ, but no assembly at all");

        const std::string output = Run(1);
        EXPECT_THAT(output, HasSubstr(each.line));
        EXPECT_THAT(output, HasSubstr("UIHotResPanel.bytes"));
        EXPECT_THAT(output, Not(HasSubstr("InIt:")));
    }
}

TEST_F(StartUpTest, ARestartThatTheChannelAsksForEndsTheRunAndStartsTheProgramAgainWithItsArguments) {
    PutBundle(StoredAssembly("restart"));
    const std::string output = Run();

    // The second run has the first one's folders, so it finds what the first one stored, and its frames.
    const std::size_t first = output.find("InIt: after a restart False");
    // Each search starts where the one before it matched. A failed search gives npos, from which
    // the next finds nothing either, so checking the last one covers all three.
    const std::size_t teardown = output.find("OnDestroy", first);
    const std::size_t second = output.find("InIt: after a restart True", teardown);
    ASSERT_NE(second, std::string::npos) << output;
    // No other start lies between the two, and none follows the second; the + 1 steps past the
    // match itself.
    EXPECT_EQ(output.find("InIt:", first + 1), second) << output;
    EXPECT_EQ(output.find("InIt:", second + 1), std::string::npos) << output;
    EXPECT_NE(output.find("OnDestroy", second), std::string::npos) << output;
}

}  // namespace
}  // namespace qv::app
