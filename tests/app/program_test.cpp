/*
 * Runs the client as a separate headless process and judges it by its exit code, its output and
 * the files it leaves; the last test calls Home's installation directly instead. Each test has a
 * temporary folder of its own, with an empty package to begin with. Start puts the shared options
 * before the test's own, and ExpectRefusal builds on it for runs that must be turned down.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "app/home.h"
#include "base/file.h"
#include "engine/image/image.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace qv::app {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ProgramTest : public testing::Test {
protected:
    ProgramTest() { CreateFolder(package); }

    test::Process Start(std::vector<std::string> arguments) const {
        // A test's own options follow the shared ones, so it can give --package a second time, as
        // the absent-folder case does.
        arguments.insert(arguments.begin(), {"--package", package, "--home", home, "--headless"});
        return test::Process::Client(arguments);
    }

    void ExpectRefusal(const std::vector<std::string>& arguments, const std::string& reason) const {
        test::Process client = Start(arguments);
        // A refusal has its own exit code, 2, apart from the 1 of a run that failed. Counting
        // newlines holds the message to a single line.
        EXPECT_EQ(client.Wait(), 2) << reason;
        EXPECT_THAT(client.Output(), HasSubstr(reason));
        EXPECT_EQ(std::count(client.Output().begin(), client.Output().end(), '\n'), 1) << client.Output();
    }

    // Declared before the two paths, which are built from it during initialisation.
    test::TempFolder folder;
    std::string package = folder / "package";
    std::string home = folder / "home";
};

TEST_F(ProgramTest, RunsItsFramesAndSavesTheLast) {
    test::Process client =
        Start({"--size", "96x64", "--step", "1", "--frames", "3", "--screenshot", folder / "last.png"});
    // The empty package starts no scripts, so the run fails; its last frame is saved all the same.
    ASSERT_EQ(client.Wait(), 1) << client.Output();

    // The window's shape, at the render resolution that screen adaptation chose, to the pixel.
    const auto picture = engine::Image::Decode(AsBytes(ReadFile(folder / "last.png")));
    // 96 by 64 is 3 to 2, so the height must be two thirds of the width, give or take a pixel of
    // rounding.
    EXPECT_NEAR(picture.Width() * 2.0 / 3, picture.Height(), 1);
}

TEST_F(ProgramTest, EndsNormallyOnInterruptOrTermination) {
    for (const int signal : {SIGINT, SIGTERM}) {
        test::Process client = Start({"--size", "64x64"});
        // No frame count is given, so the run is left for the signal to end. Waiting for a first
        // line keeps the signal from going out before the program has begun to write.
        ASSERT_TRUE(client.WaitForOutput("\n"));
        client.Signal(signal);
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
}

TEST_F(ProgramTest, RefusesABadOptionOrSettingInOneLine) {
    ExpectRefusal({"--size", "640"}, "--size");
    ExpectRefusal({"--frames", "0"}, "--frames");
    ExpectRefusal({"--step", "nan"}, "--step");
    ExpectRefusal({"--package", folder / "absent"}, "--package");
    ExpectRefusal({"--fly"}, "--fly");

    for (const auto& [text, reason] : {std::pair{R"({"debugLog": 1})", "debugLog"},
                                       {R"({"logHots": ""})", "logHots"},
                                       {R"({"logHost": "file:///etc"})", "logHost"},
                                       {R"({"resourceHost": "http://res.example:99999"})", "resourceHost"},
                                       {R"({"ratioHost": "http://ratio host"})", "ratioHost"},
                                       {R"({"updateLogHost": "https://https://log"})", "updateLogHost"},
                                       {R"({"appVersionName": "new"})", "appVersionName"},
                                       {"{", "Not JSON"}}) {
        ReplaceFile(package + "/settings.json", text);
        ExpectRefusal({}, reason);
    }
}

TEST_F(ProgramTest, LeavesAFolderOfOtherFilesAlone) {
    ReplaceFile(home + "/data/thesis.txt", "precious");
    ExpectRefusal({}, home);
    // The exact listing also shows that the refused run added nothing of its own.
    EXPECT_THAT(ListFilesBelow(home), ElementsAre("data/thesis.txt"));
}

TEST_F(ProgramTest, InstallsThePackageOncePerVersionAndAfterARepair) {
    for (const char* name : {"ui/a", "ui/b", "ResourceList.bytes", "ResourceList.version", "settings.json"}) {
        ReplaceFile(JoinPath(package, name), "packaged");
    }
    const std::string data = Home(home).DataFolder();
    Home(home).Install(package, "1.0");
    // The resource lists and the settings are not copied, and a version marker is added.
    EXPECT_THAT(ListFilesBelow(data), ElementsAre(".installed-version", "ui/a", "ui/b"));

    ReplaceFile(data + "/ui/a", "updated");
    DeleteFile(data + "/ui/b");
    // The version is unchanged, so the updated file and the deletion both survive.
    Home(home).Install(package, "1.0");
    EXPECT_EQ(ReadFile(data + "/ui/a"), "updated");
    EXPECT_FALSE(FileExists(data + "/ui/b"));

    Home(home).Install(package, "1.1");
    EXPECT_EQ(ReadFile(data + "/ui/a"), "packaged");

    // The version marker lies in the data folder and goes with it, so the same version is
    // installed afresh.
    DeleteFolder(data);
    Home(home).Install(package, "1.1");
    EXPECT_TRUE(FileExists(data + "/ui/b"));
}

}  // namespace
}  // namespace qv::app
