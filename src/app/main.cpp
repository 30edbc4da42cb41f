#include <atomic>
#include <csignal>

#include <fmt/core.h>
#include <malloc.h>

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

void Play(const Options& options, const Home& home) {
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
        Play(*options, home);
        return 0;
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
