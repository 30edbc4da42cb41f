// The whole client: the program's start-up with the sample's package and scripts, served by the sample's own servers
// on loopback, a crowd of avatars on screen, and a tour across the map while the terrain streams.
#include <algorithm>
#include <chrono>
#include <limits>

#include <fcntl.h>
#include <fmt/core.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/home.h"
#include "app/options.h"
#include "avatar/control/controller.h"
#include "avatar/control/controller_manager.h"
#include "base/file.h"
#include "base/numbers.h"
#include "base/path.h"
#include "base/text.h"
#include "core/settings.h"
#include "debug/tool/debug_summary_profiler_panel.h"
#include "debug/tool/debug_tool.h"
#include "engine/driver/engine.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/world/application.h"
#include "engine/world/scenes.h"
#include "engine/world/transform.h"
#include "game/cs_game.h"
#include "game/cs_game_state.h"
#include "network/schema/move.proto.h"
#include "runtime/script_runtime.h"
#include "scene/grid/cs_cell.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/cs_terrain.h"
#include "scripthost/i_static_method.h"
#include "support/process.h"
#include "support/ratio.h"
#include "support/temp_folder.h"

namespace qv::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMilliseconds = 1000.0 / 60;
constexpr int kScreenWidth = 1136;
constexpr int kScreenHeight = 640;
/// The game server moves each of its avatars a cell every half second; the crowd is told as often.
constexpr int kFramesBetweenMoves = 30;
/// Enough for every avatar's atlases to load and the pools to fill.
constexpr int kWarmUpFrames = 240;
/// The crowd's frames are measured in blocks that do the same work: in each, every avatar walks a cell.
constexpr int kFramesInABlock = kFramesBetweenMoves;
constexpr int kBlocks = 60;
/// Frames at each stop of the tour across the map.
constexpr int kFramesAtStop = 20;
/// Times round the tour's route, each on another core.
constexpr int kTours = 3;
/// On the wall clock: the hot update downloads the whole list from the resource server.
constexpr auto kLongestWait = std::chrono::seconds(120);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The processor time of the calling thread: on a loaded machine it tells the host's own work from waiting for a core.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The value below which that share of the samples lies.
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

/// The median of each block of so many samples, the last block perhaps shorter.
std::vector<double> BlockMedians(const std::vector<double>& samples, std::size_t perBlock) {
    std::vector<double> medians;
    for (std::size_t start = 0; start < samples.size(); start += perBlock) {
        const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(start);
        medians.push_back(
            Percentile({begin, begin + static_cast<std::ptrdiff_t>(std::min(perBlock, samples.size() - start))}, 0.5));
    }
    return medians;
}

/// How much slower the slowest of blocks of the same work ran than the fastest, by their medians.
double Slowing(const std::vector<double>& medians) {
    if (medians.empty()) return 1;
    const auto [fastest, slowest] = std::ranges::minmax_element(medians);
    return *fastest > 0 ? *slowest / *fastest : 1;
}

/// The cores that the calling thread may run on, one after the other for each block of work, so that the blocks
/// meet the machine's cores as they are, each slowed or not.
class Cores {
public:
    Cores() {
        CPU_ZERO(&mAllowed);
        if (sched_getaffinity(0, sizeof mAllowed, &mAllowed) != 0) return;
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &mAllowed)) mCores.push_back(core);
        }
    }
    ~Cores() { sched_setaffinity(0, sizeof mAllowed, &mAllowed); }
    Cores(const Cores&) = delete;
    Cores& operator=(const Cores&) = delete;

    /// Moves the calling thread to the next core.
    void Next() {
        if (mCores.empty()) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(mCores[mNext++ % mCores.size()], &one);
        sched_setaffinity(0, sizeof one, &one);
    }

private:
    cpu_set_t mAllowed;
    std::vector<int> mCores;
    std::size_t mNext = 0;
};

/// The most that the process has had resident, in mebibytes.
double PeakResidentMegabytes() {
    const std::string status = ReadFile("/proc/self/status");
    for (const std::string_view line : Split(status, '\n')) {
        if (line.starts_with("VmHWM:")) return Parse<double>(Trim(Split(line.substr(6), "kB").front())) / 1024;
    }
    return 0;
}

/// `serve.py`: the sample's two servers for the crowd's package, until this ends its standard input.
class ServedSample {
public:
    ServedSample(const std::string& package, const std::string& logs) {
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw IoError("No pipe for the servers.");
        const std::string script = JoinPath(QV_SOURCE_FOLDER, "benchmarks/client/serve.py");
        std::vector<std::string> words{
            QV_PYTHON,   "-B",    script,   "--source", QV_SOURCE_FOLDER, "--packed", QV_PACKED_CROWD,
            "--package", package, "--logs", logs};
        std::vector<char*> arguments;
        arguments.reserve(words.size() + 1);
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int failure = posix_spawn(&mId, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        mInput = input[1];
        std::string said;
        char buffer[256];
        for (ssize_t count; failure == 0 && said.find("ready") == std::string::npos &&
                            (count = TEMP_FAILURE_RETRY(read(output[0], buffer, sizeof buffer))) > 0;) {
            said.append(buffer, count);
        }
        close(output[0]);
        if (said.find("ready") == std::string::npos) {
            Stop();
            throw IoError("The sample's servers did not start.");
        }
    }

    ~ServedSample() { Stop(); }
    ServedSample(const ServedSample&) = delete;
    ServedSample& operator=(const ServedSample&) = delete;

private:
    void Stop() {
        if (mInput >= 0) close(std::exchange(mInput, -1));
        if (mId != 0) waitpid(std::exchange(mId, 0), nullptr, 0);
    }

    pid_t mId = 0;
    int mInput = -1;
};

/// Stands in for the scripts' "Update" and notes when it is first run.
class FirstRun final : public IStaticMethod {
public:
    explicit FirstRun(Ref<IStaticMethod> method) : mMethod(std::move(method)) {}

    void Run() override {
        if (!at) at = Clock::now();
        mMethod->Run();
    }
    void Run(const Value& a) override { mMethod->Run(a); }
    void Run(const Value& a, const Value& b) override { mMethod->Run(a, b); }
    bool BoolRun() override { return mMethod->BoolRun(); }
    bool BoolRun(const Value& a) override { return mMethod->BoolRun(a); }
    bool BoolRun(const Value& a, const Value& b) override { return mMethod->BoolRun(a, b); }
    int IntRun() override { return mMethod->IntRun(); }

    std::optional<Clock::time_point> at;

private:
    Ref<IStaticMethod> mMethod;
};

struct Member {
    std::int64_t id;
    int x, y, awayX, awayY;
};

/// What crowd.py packed beside the package: the crowd, and the stops of a tour across the map.
struct Crowd {
    std::vector<Member> members;
    std::vector<std::pair<int, int>> route;

    static Crowd Read() {
        Crowd crowd;
        const std::string text = ReadFile(JoinPath(QV_PACKED_CROWD, "crowd.txt"));
        for (const std::string_view line : Split(text, '\n')) {
            const std::vector<std::string_view> words = Split(line, ' ');
            if (words.front() == "member" && words.size() == 6) {
                crowd.members.push_back({Parse<std::int64_t>(words[1]), Parse<int>(words[2]), Parse<int>(words[3]),
                                         Parse<int>(words[4]), Parse<int>(words[5])});
            } else if (words.front() == "route" && words.size() == 3) {
                crowd.route.emplace_back(Parse<int>(words[1]), Parse<int>(words[2]));
            }
        }
        return crowd;
    }
};

/// The client as `main` starts it, on the driven clock of 60 frames a second, without a display.
class Client {
public:
    explicit Client(const std::string& package, const std::string& home)
        : mOptions(*app::Options::Parse(std::vector<const char*>{"quorvane", "--package", package.c_str(), "--home",
                                                                 home.c_str(), "--headless", "--size", "1136x640",
                                                                 "--step", "0.016666666666666666"})),
          mStarted(Clock::now()) {
        Settings::Current() = Settings::Parse(ReadFile(JoinPath(mOptions.package, "settings.json")));
        const app::Home folder(mOptions.home);
        runtime::ScriptRuntime::StartProcess();
        DebugTool::managedHeapBytes = &runtime::ScriptRuntime::UsedHeapBytes;
        DebugSummaryProfilerPanel::managedHeapSize = &runtime::ScriptRuntime::HeapBytes;
        const Settings& settings = Settings::Current();
        folder.Install(mOptions.package, settings.appVersionName);
        mWorld.emplace(engine::WorldSettings{.step = mOptions.step,
                                             .persistentFolder = folder.DataFolder(),
                                             .cacheFolder = folder.CacheFolder(),
                                             .packageFolder = mOptions.package,
                                             .version = settings.appVersionName,
                                             .preferencesFile = folder.PreferencesFile()});
        mEngine.emplace(*mWorld, engine::WindowOptions{settings.appName, mOptions.size, mOptions.headless});
        if (!engine::Scenes::Load("FirstScene")) throw IoError("The folder 'assets' beside the program is incomplete.");
    }

    ~Client() {
        mEngine.reset();
        mWorld.reset();
    }

    /// From the start of `main`'s work, after the options, to the scripts' first "Update"; none if it never came.
    std::optional<double> RunUntilFirstUpdate() {
        const auto deadline = Clock::now() + kLongestWait;
        while (Clock::now() < deadline && !engine::Application::IsQuitting()) {
            mWorld->RunFrame();
            if (mFirstUpdate && mFirstUpdate->at) {
                return std::chrono::duration<double, std::milli>(*mFirstUpdate->at - mStarted).count();
            }
            const Ref<CSGame> game = CSGame::Sington;
            if (!mFirstUpdate && game && game->mHotMainUpdate) {
                mFirstUpdate = New<FirstRun>(game->mHotMainUpdate);
                game->mHotMainUpdate = mFirstUpdate;
            }
        }
        return std::nullopt;
    }

    /// Runs frames until the main scene stands with every one of them on it; false if it never did.
    bool RunUntilPlaced(const std::vector<Member>& members) {
        const auto deadline = Clock::now() + kLongestWait;
        while (Clock::now() < deadline && !engine::Application::IsQuitting()) {
            mWorld->RunFrame();
            const Ref<CSGame> game = CSGame::Sington;
            const bool inMainScene =
                game && game->CurrentState() && game->CurrentState()->State() == GameState::MainScene;
            if (inMainScene &&
                std::ranges::all_of(members, [](const Member& m) { return !ControllerManager::Find(m.id).IsEmpty(); }))
                return true;
        }
        return false;
    }

    engine::World& World() { return *mWorld; }
    engine::FrameRenderer& Renderer() { return engine::Engine::Current().GetRenderer(); }

private:
    app::Options mOptions;
    Clock::time_point mStarted;
    std::optional<engine::World> mWorld;
    std::optional<engine::Engine> mEngine;
    Ref<FirstRun> mFirstUpdate;
};

/// Tells the crowd to walk to and fro, each a cell every half second, as the game server tells its own.
class Moves {
public:
    explicit Moves(const std::vector<Member>& members) : mMembers(members), mAway(members.size(), false) {}

    void Send(int frame) {
        for (std::size_t i = frame % kFramesBetweenMoves; i < mMembers.size(); i += kFramesBetweenMoves) {
            const Member& member = mMembers[i];
            mAway[i] = !mAway[i];
            mMessage->id(member.id);
            mMessage->newX(mAway[i] ? member.awayX : member.x);
            mMessage->newY(mAway[i] ? member.awayY : member.y);
            ControllerManager::ObjectMoveResponse(mMessage);
        }
    }

private:
    const std::vector<Member>& mMembers;
    std::vector<bool> mAway;
    Ref<move::ObjectMoveResponse> mMessage = New<move::ObjectMoveResponse>();
};

int OnScreen(const std::vector<Member>& members) {
    const Ref<engine::Camera> camera = CSPreLoadingBase::Sington ? CSPreLoadingBase::Sington->Camera() : nullptr;
    if (!camera) return 0;
    return static_cast<int>(std::ranges::count_if(members, [&](const Member& member) {
        const Ref<Controller> controller = ControllerManager::Find(member.id);
        if (!controller || !controller->transform) return false;
        const engine::Vector3 at = camera->WorldToScreenPoint(controller->transform->Position());
        return at.x >= 0 && at.x < kScreenWidth && at.y >= 0 && at.y < kScreenHeight;
    }));
}

/// The figures of one frame: the host's work with the rasteriser detached, then the same picture drawn again with it
/// attached, less drawing it again without.
struct FrameTimes {
    double host;
    double hostProcessor;
    double rasteriser;
};

FrameTimes MeasureFrame(Client& client) {
    engine::FrameRenderer& renderer = client.Renderer();
    renderer.Rasterise(false);
    const Clock::time_point frame = Clock::now();
    const double processor = ThreadMilliseconds();
    client.World().RunFrame();
    const double hostProcessor = ThreadMilliseconds() - processor;
    const double host = MillisecondsSince(frame);

    const Clock::time_point detached = Clock::now();
    renderer.Draw();
    const double drawing = MillisecondsSince(detached);
    renderer.Rasterise(true);
    const Clock::time_point attached = Clock::now();
    renderer.Draw();
    renderer.WaitForDevice();
    return {host, hostProcessor, std::max(MillisecondsSince(attached) - drawing, 0.0)};
}

/// A whole frame as the player gets it.
double WholeFrame(Client& client) {
    const Clock::time_point start = Clock::now();
    client.World().RunFrame();
    client.Renderer().WaitForDevice();
    return MillisecondsSince(start);
}

void SetMilliseconds(benchmark::State& state, const std::string& name, double milliseconds) {
    state.counters[name] = benchmark::Counter(milliseconds);
}

/// Start-up, the crowd's frames, the tour across the map, and the peak of resident memory, from one run.
void WholeClient(benchmark::State& state) {
    const Crowd crowd = Crowd::Read();
    const test::TempFolder folder;
    const ServedSample servers(folder / "package", folder / "servers");
    for ([[maybe_unused]] auto _ : state) {
        Client client(folder / "package", folder / "home");
        const std::optional<double> startUp = client.RunUntilFirstUpdate();
        if (!startUp) return state.SkipWithError("The scripts' Update never ran.");
        SetMilliseconds(state, "start-up ms", *startUp);
        if (!client.RunUntilPlaced(crowd.members)) return state.SkipWithError("The crowd was never placed.");

        Moves moves(crowd.members);
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            moves.Send(frame);
            client.World().RunFrame();
        }
        state.counters["on screen"] = OnScreen(crowd.members);
        if (state.counters["on screen"] < QV_CROWD) return state.SkipWithError("Some of the crowd is off screen.");
        std::vector<double> hosts;
        std::vector<double> hostProcessors;
        std::vector<double> rasterisers;
        std::vector<double> frames;
        Cores cores;
        for (int frame = 0; frame < kBlocks * kFramesInABlock; ++frame) {
            if (frame % kFramesInABlock == 0) cores.Next();
            moves.Send(frame);
            const FrameTimes times = MeasureFrame(client);
            hosts.push_back(times.host);
            hostProcessors.push_back(times.hostProcessor);
            rasterisers.push_back(times.rasteriser);
            frames.push_back(times.host + times.rasteriser);
        }
        const engine::DrawStatistics& drawn = client.Renderer().Statistics();
        state.counters["draws"] = drawn.drawCalls;
        state.counters["triangles"] = drawn.triangles;
        state.counters["meshes"] = drawn.meshes;
        SetMilliseconds(state, "host median ms", Percentile(hosts, 0.5));
        SetMilliseconds(state, "host p99 ms", Percentile(hosts, 0.99));
        SetMilliseconds(state, "host cpu median ms", Percentile(hostProcessors, 0.5));
        SetMilliseconds(state, "host cpu p99 ms", Percentile(hostProcessors, 0.99));
        SetMilliseconds(state, "raster median ms", Percentile(rasterisers, 0.5));
        SetMilliseconds(state, "raster p99 ms", Percentile(rasterisers, 0.99));
        SetMilliseconds(state, "frame p99 ms", Percentile(frames, 0.99));
        // How far the machine's other tenants moved the same work within the run.
        const std::vector<double> blocks = BlockMedians(hostProcessors, kFramesInABlock);
        SetMilliseconds(state, "host cpu fastest block ms", *std::ranges::min_element(blocks));
        state.counters["slowest block / fastest"] = Slowing(blocks);

        // A teleport to each stop, the way a script moves the player and has the terrain round it streamed.
        const Ref<Controller> player = ControllerManager::Find(1);
        if (!player) return state.SkipWithError("The player is not on the map.");
        if (crowd.route.empty()) return state.SkipWithError("The tour has no stops.");
        // Each stop streams the same terrain on every tour: its longest frame is the least over the tours.
        std::vector<double> touring;
        std::vector<double> stopsLongest(crowd.route.size(), std::numeric_limits<double>::infinity());
        for (int tour = 0; tour < kTours; ++tour) {
            cores.Next();
            for (std::size_t stop = 0; stop < crowd.route.size(); ++stop) {
                player->ChangePosition(crowd.route[stop].first, crowd.route[stop].second);
                CSTerrain::Instance()->refreshDisplayMeshCoord(player->OldCell());
                double longest = 0;
                for (int frame = 0; frame < kFramesAtStop; ++frame) {
                    touring.push_back(WholeFrame(client));
                    longest = std::max(longest, touring.back());
                }
                stopsLongest[stop] = std::min(stopsLongest[stop], longest);
            }
        }
        SetMilliseconds(state, "streaming median ms", Percentile(touring, 0.5));
        SetMilliseconds(state, "streaming longest ms as run", *std::ranges::max_element(touring));
        SetMilliseconds(state, "streaming longest ms", *std::ranges::max_element(stopsLongest));
    }
    state.counters["peak resident MiB"] = PeakResidentMegabytes();
}

/// The program itself, from its launch to its exit, when it has nothing to do but read the command line.
void ProgramLaunch(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        test::Process program = test::Process::Client({"--help"});
        if (program.Wait() != 0) return state.SkipWithError("quorvane --help failed.");
    }
}

BENCHMARK(WholeClient)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
BENCHMARK(ProgramLaunch)->Iterations(10)->Unit(benchmark::kMillisecond);

// The host is one thread: its processor time is its work, where its wall time also holds its waits for a core.
const Ratio kHost("Whole client: host processor time of a frame with 300 avatars, median / a quarter of a 60 Hz frame",
                  "WholeClient", "host cpu median ms", Ratio::Budget{kFrameMilliseconds / 4}, 1);
const Ratio kFrame("Whole client: host and rasteriser with 300 avatars, 99th percentile / a 60 Hz frame", "WholeClient",
                   "frame p99 ms", Ratio::Budget{kFrameMilliseconds}, 1);
const Ratio kStreaming("Whole client: the longest frame while the terrain streams / a 60 Hz frame", "WholeClient",
                       "streaming longest ms", Ratio::Budget{kFrameMilliseconds}, 2);

}  // namespace
}  // namespace qv::bench
