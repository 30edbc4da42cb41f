#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fmt/core.h>
#include <linux/close_range.h>
#include <malloc.h>
#include <unistd.h>

#include "app/home.h"
#include "app/options.h"
#include "base/file.h"
#include "core/settings.h"
#include "debug/tool/debug_summary_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "engine/driver/driver.h"
#include "engine/driver/engine.h"
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "engine/world/time.h"
#include "game/cs_game.h"
#include "runtime/script_runtime.h"

// The script runtime keeps much of what it allocates until the process ends, and so does the system's message bus
// library, which a real window loads.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libmonosgen-2.0.so\nleak:libdbus-1.so";
}

namespace qv::app {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitBadUsage = 2;

std::atomic<bool> interrupted = false;

/// The first signal asks for the normal teardown; should that hang, a second one kills.
void HandleSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { interrupted = true; };
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

Settings ReadSettings(const std::string& package) {
    const std::string path = JoinPath(package, "settings.json");
    try {
        return FileExists(path) ? Settings::Parse(ReadFile(path)) : Settings();
    } catch (const Error& error) {
        throw InvalidDataError(fmt::format("{}: {}", path, error.Message()));
    }
}

/// Whether the run went well: one that was not interrupted fails if the scripts never started.
bool Play(const Options& options, const Home& home) {
    // Before any thread of ours starts: the runtime sets how threads are suspended.
    runtime::ScriptRuntime::StartProcess();
    DebugTool::managedHeapBytes = &runtime::ScriptRuntime::UsedHeapBytes;
    DebugSummaryProfilerPanel::managedHeapSize = &runtime::ScriptRuntime::HeapBytes;
    const Settings& settings = Settings::Current();
    home.Install(options.package, settings.appVersionName);

    engine::World world({.step = options.step,
                         .persistentFolder = home.DataFolder(),
                         .cacheFolder = home.CacheFolder(),
                         .packageFolder = options.package,
                         .version = settings.appVersionName,
                         .preferencesFile = home.PreferencesFile()});
    const engine::Engine engine(world, engine::WindowOptions{settings.appName, options.size, options.headless});
    if (!engine::Scenes::Load("FirstScene")) throw IoError("The folder 'assets' beside the program is incomplete.");

    while (true) {
        world.RunFrame();
        if (interrupted || engine::Application::IsQuitting() || engine::Time::FrameCount() == options.frames) break;
        world.WaitForNextFrame();
    }
    if (!options.screenshot.empty()) engine::Driver::SaveFrame(options.screenshot);
    return interrupted || !CSGame::startFailed;
}

/// Starts the program again in this process, with the arguments that it was started with, once the run's teardown is
/// done. Of what is still open, only the standard streams pass to the new program.
[[noreturn]] void StartAgain(std::span<const char* const> arguments) {
    std::vector<char*> words;
    words.reserve(arguments.size() + 1);
    for (const char* word : arguments) words.push_back(const_cast<char*>(word));
    words.push_back(nullptr);
    std::fflush(nullptr);
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execv("/proc/self/exe", words.data());
    throw IoError(fmt::format("The program did not start again: {}", std::strerror(errno)));
}

int Main(std::span<const char* const> arguments) {
    HandleSignals();
    int exitOnError = kExitBadUsage;
    try {
        const std::optional<Options> options = Options::Parse(arguments);
        if (!options) return 0;
        Settings::Current() = ReadSettings(options->package);
        const Home home(options->home);

        exitOnError = kExitFailure;
        const bool wentWell = Play(*options, home);
        // The channel asked for it, to start afresh after a repair. An interrupt asked for the end, and has it.
        if (engine::Application::IsRestarting() && !interrupted) StartAgain(arguments);
        return wentWell ? 0 : kExitFailure;
    } catch (const std::exception& error) {
        fmt::print(stderr, "quorvane: {}\n", error.what());
        return exitOnError;
    }
}

}  // namespace
}  // namespace qv::app

int main(int count, char** arguments) {
    // One allocation arena for every thread: with an arena per loading thread, the memory that the frames free is
    // spread over arenas that seldom give it back, and the client's resident size creeps up over a long session.
    mallopt(M_ARENA_MAX, 1);
    return qv::app::Main({arguments, static_cast<std::size_t>(count)});
}
