#include <cstdlib>
#include <regex>

#include <gmock/gmock.h>

#include "base/file.h"
#include "engine/image/image.h"
#include "support/bundle_writer.h"
#include "support/process.h"
#include "support/temp_folder.h"

namespace qv::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A virtual display of its own, on the first free number, for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (!mServer.WaitForOutput("\n")) throw std::runtime_error("Xvfb did not start: " + mServer.Output());
        mName = ":" + std::string(Trimmed(mServer.Output()));
    }

    const std::string& Name() const { return mName; }

private:
    static std::string_view Trimmed(std::string_view text) { return text.substr(0, text.find('\n')); }

    // Its number comes on its own line; its warnings go elsewhere.
    test::Process mServer{
        {"/bin/sh", "-c", "exec /usr/bin/Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp 2>/dev/null"}};
    std::string mName;
};

std::string StoredAssembly() {
    std::string bytes = ReadFile(ExecutableFolder() + "/script/tests/window/UIHotResPanel.dll");
    std::swap(bytes.front(), bytes.back());
    return bytes;
}

// The program in a real window on a display server, clicked by the pointer as a player would.
TEST(RealWindowTest, APointerClickOnTheWindowReachesTheScriptsWhereItLanded) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.Name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");

    test::TempFolder folder;
    const std::string package = folder / "package";
    CreateFolder(package);
    test::WriteBundle(JoinPath(package, "Android/ui/uiclientloadpanel"), {{"UIHotResPanel.bytes", StoredAssembly()}},
                      50);
    test::Process client = test::Process::Client({"--package", package, "--home", folder / "home", "--size", "320x200",
                                                  "--frames", "3000", "--screenshot", folder / "last.png"});
    ASSERT_TRUE(client.WaitForOutput("waiting for a press")) << client.Output();

    test::Process pointer({"/usr/bin/xdotool", "search", "--sync", "--name", "Quorvane", "mousemove", "--window", "%1",
                           "40", "30", "click", "1"});
    EXPECT_EQ(pointer.Wait(), 0) << pointer.Output();
    ASSERT_EQ(client.Wait(), 0) << client.Output();

    // Scripts see screen pixels at the render resolution that screen adaptation chose, 1136 wide, from the bottom
    // left: 3.55 to a pixel of this window. 30 below its top edge is row 169 of 200 counted from the bottom.
    EXPECT_THAT(client.Output(), HasSubstr("Screen 320 x 200, interface root 1136 x 710"));
    EXPECT_THAT(client.Output(), HasSubstr("pressed at 142 599"));
    const auto picture = engine::Image::Decode(AsBytes(ReadFile(folder / "last.png")));
    const auto centre = picture.At(picture.Width() / 2, picture.Height() / 2);
    EXPECT_GT(centre.r, 180) << "the press painted the screen red";
    EXPECT_LT(centre.b, 60);

    // Without a sound card the client says so in one line, and the sound library's search for one says nothing.
    if (client.Output().find("There is no sound device: playing silently.") != std::string::npos) {
        EXPECT_THAT(client.Output(), Not(HasSubstr("ALSA lib "))) << client.Output();
        EXPECT_THAT(client.Output(), Not(HasSubstr("AL lib: "))) << client.Output();
    }
}

}  // namespace
}  // namespace qv::app
