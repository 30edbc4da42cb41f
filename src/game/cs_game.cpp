#include "game/cs_game.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "avatar/control/controller_manager.h"
#include "base/file.h"
#include "core/cs_dynamic_change_setting.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/events/main_event_hanlder_manager.h"
#include "core/log_facades.h"
#include "core/px_out.h"
#include "core/timers/cs_timer.h"
#include "core/timers/timer.h"
#include "debug/messagelog/cs_debug.h"
#include "debug/out_log.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/world.h"
#include "game/cs_game_manager.h"
#include "game/cs_game_state.h"
#include "game/cs_start_load_assembly.h"
#include "game/folder_hooks.h"
#include "game/restart/cs_start_panel_mgr.h"
#include "network/cs_network.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "platform/android_sdk_callback.h"
#include "platform/crash_reporter.h"
#include "platform/cs_constant_main.h"
#include "platform/ios_qu_dao_callback.h"
#include "platform/qu_dao_constant.h"
#include "platform/qu_dao_interface.h"
#include "platform/yv_voice_mgr.h"
#include "resources/update/app_url_main.h"
#include "runtime/script_runtime.h"
#include "runtime/script_thread.h"
#include "scene/grid/node_extend.h"
#include "scene/root/ui_root_cameras.h"
#include "scripthost/script_runtime_register.h"
#include "scripthost/script_static_method.h"
#include "tables/table_loader_main.h"
#include "ui/screen/screen_adapter_tools.h"
#include "ui/screen/ui_layer_mgr.h"
#include "ui/toolkit/cs_label.h"

namespace qv {
namespace {

constexpr std::string_view kAssemblyName = "UIHotResPanel";
constexpr std::string_view kEntryClass = "HotMain";
constexpr int kTargetFrameRate = 60;

/// The parse thread's attachment to the domain, for the scripts' parsers.
thread_local std::unique_ptr<runtime::AttachedThread> gParseThread;

/// The domain is stopped between frames, never below a script's frame: once the frame that destroyed `CSGame` ends.
void StopDomainAfterFrame();
const Action gStopDomainAfterFrame(&StopDomainAfterFrame);

void StopDomainAfterFrame() {
    if (engine::World::Exists()) engine::World::Current().onFrameEnd -= gStopDomainAfterFrame;
    runtime::ScriptRuntime::StopDomain();
}

Ref<IStaticMethod> EntryPoint(std::string_view method, int parameterCount) {
    return New<ScriptStaticMethod>(kEntryClass, method, parameterCount);
}

}  // namespace

const Ref<MainEventHanlderManager>& CSGame::MainEventHandler() {
    static const Ref<MainEventHanlderManager> handler = New<MainEventHanlderManager>();
    return handler;
}

void CSGame::GameStateEnter(const Ref<CSGameState>& gs) {
    mLastState = mCurrentState;
    mCurrentState = gs;
}

bool CSGame::IsOpenDebug() const {
    return CSDebug::IsOpenDebug;
}

void CSGame::IsOpenDebug(bool value) {
    CSDebug::IsOpenDebug = value;
}

float CSGame::GetPoolRealseApseat() const {
    const Ref<CSDynamicChangeSetting> settings = CSDynamicChangeSetting::Instance();
    return settings ? settings->PoolRealseApseat() : 1;
}

bool CSGame::IsLowMemory() const {
    const Ref<CSDynamicChangeSetting> settings = CSDynamicChangeSetting::Instance();
    return settings && settings->IsLowMemory();
}

void CSGame::DelayRun(const Action& a, float delay) {
    StartRoutine(RunAfter(a, delay));
}

void CSGame::DelayRunNextFewFrame(const Action& a, int frameNum) {
    if (frameNum <= 0) {
        a.InvokeIfSet();
        return;
    }
    StartRoutine(RunAfterFrames(a, frameNum));
}

engine::Routine CSGame::RunAfter(Action a, float delay) {
    co_await engine::Seconds{delay};
    a.InvokeIfSet();
}

engine::Routine CSGame::RunAfterFrames(Action a, int frameNum) {
    while (frameNum-- > 0) co_await engine::NextFrame{};
    a.InvokeIfSet();
}

void CSGame::Clear() {
    if (!Sington) return;
    if (const Ref<CSGameManager> managers = CSGameManager::Instance()) managers->Clear();
    NodeExtend::Clear();
}

void CSGame::Init() {
    if (!Sington) return;
    if (const Ref<CSGameManager> managers = CSGameManager::Instance()) managers->Init();
}

// Start-up.

CSGame::CSGame() {
    ConnectFolderHooks();
}

void CSGame::OnCreated() {
    Sington = this;
    if (const Ref<CSStartLoadAssembly> startUp = CSStartLoadAssembly::Sington) {
        IsDebugLog = startUp->IsDebugLog;
        isLoadLocalRes = Platform::mPlatformType == PlatformType::EDITOR && startUp->IsLoadLocalRes;
    }
}

void CSGame::OnStarted() {
    if (Platform::mPlatformType == PlatformType::ANDROID || Platform::mPlatformType == PlatformType::IOS) {
        CrashReporter::Current()->EnableExceptionHandler();
    }
    if (Platform::mPlatformType == PlatformType::IOS) {
        IOSQuDaoCallback::InitCallback();
    } else {
        AndroidSDKCallback::InitCallback();
    }
    CSStartPanelMgr::Instance()->ShowPanel();
    StartRoutine(LoadHotFixAssembly());
    InitCSGame();
    CSDebug::InitCallback();
    engine::Log::Enabled(Debug::developerConsoleVisible);
}

void CSGame::InitCSGame() {
    // The editor's switch lasts only for the start panel and the first step of loading.
    isLoadLocalRes = false;
    Debug::developerConsoleVisible = IsDebugLog;
    Owner()->KeepAcrossScenes();
    engine::Application::KeepsScreenAwake(true);
    CSConstantMain::PixelRatio = 2 / CSConstantMain::ContentSize.y;
    engine::Application::TargetFrameRate(kTargetFrameRate);

    PXOut::Game = this;
    PXOut::URL_mClientResPath = AppUrlMain::mClientResPath();
    PXOut::URL_mCommonResURL = AppUrlMain::mCommonResURL;
    PXOut::URL_mServerResURL = AppUrlMain::mServerResURL();
    PXOut::URL_mClientResURL = AppUrlMain::mClientResURL();

    OutLog::InitCallback();
    UIRootCameras::Ensure();
    ScreenAdapterTools::Init(*this);
}

void CSGame::InitAppdomain() {
    StartRoutine(LoadHotFixAssembly());
}

engine::Routine CSGame::LoadHotFixAssembly() {
    ResourceLoadManager& loader = ResourceLoadManager::instance();
    co_await loader.GetResource(std::string(kAssemblyName));
    if (loader.res.empty()) {
        engine::Log::Failure(fmt::format("CSGame: the text asset {}{} gave no bytes, so the scripts do not start.",
                                         kAssemblyName, ResourceLoadManager::endName));
        startFailed = true;
        co_return;
    }
    std::vector<std::uint8_t> bytes = std::move(loader.res);
    bool started = false;
    try {
        started = StartScripts(std::move(bytes));
    } catch (const Error& error) {
        engine::Log::Failure(fmt::format("CSGame: the scripts of {}{} did not start: {}", kAssemblyName,
                                         ResourceLoadManager::endName, error.Message()));
        engine::Log::Exception(error);
    }
    startFailed = !started;
    started = started && RunInIt();
    ResourceLoadManager::Destroy();
    if (!started) co_return;
    co_await engine::NextFrame{};
    runtime::ScriptRuntime::Collect();
}

bool CSGame::StartScripts(std::vector<std::uint8_t> bytes) {
    if (!runtime::ScriptRuntime::IsRunning()) {
        const std::string core = ReadFile(runtime::ScriptRuntime::CoreAssemblyPath());
        runtime::ScriptRuntime::StartDomain(std::as_bytes(std::span(core)));
        mOwnsDomain = true;
    }
    mDllStream = std::move(bytes);
    runtime::ScriptAssembly& assembly =
        runtime::ScriptRuntime::LoadAssembly(std::as_bytes(std::span(mDllStream)), kAssemblyName);
    ScriptRuntimeRegister::Instance()->Init(runtime::ScriptRuntime::Generation());
    if (!HasEntryClass(assembly)) return false;

    mInIt = EntryPoint("InIt", 0);
    mOnDestroy = EntryPoint("OnDestroy", 0);
    mReset = EntryPoint("Reset", 0);
    mMonitorEvent = EntryPoint("MonitorEvent", 1);
    mHotMainUpdate = EntryPoint("Update", 0);
    SetNativeHooks();

    if (const Ref<engine::SceneObject> gameState = engine::SceneObject::Find("GameState")) {
        gameState->AttachComponent<CSGameManager>();
    }
    return true;
}

bool CSGame::HasEntryClass(runtime::ScriptAssembly& assembly) {
    const std::vector<std::string> found = runtime::ScriptRuntime::ClassesNamed(assembly, kEntryClass);
    if (std::find(found.begin(), found.end(), kEntryClass) != found.end()) return true;
    const std::string others = found.empty() ? "" : fmt::format(" (it has {})", fmt::join(found, ", "));
    engine::Log::Failure(
        fmt::format("CSGame: the scripts of {}{} do not start: they have no class {} outside every "
                    "namespace{}, and the game starts from its static methods there.",
                    kAssemblyName, ResourceLoadManager::endName, kEntryClass, others));
    return false;
}

// The handles are taken, so the scripts' Update runs from the next frame whatever "InIt" left undone.
bool CSGame::RunInIt() {
    try {
        mInIt->Run();
        CSDebug::InitUtilityLog();
        return true;
    } catch (const Error& error) {
        engine::Log::Failure(
            fmt::format("CSGame: {}.InIt of {}{} raised an error and ended part way; the scripts stay "
                        "loaded and their {}.Update runs every frame: {}",
                        kEntryClass, kAssemblyName, ResourceLoadManager::endName, kEntryClass, error.Message()));
        engine::Log::Exception(error);  // With the script's stack.
        return false;
    }
}

void CSGame::SetNativeHooks() {
    const Weak<CSGame> weak = this;
    CSNetwork::mMonitorEvent = [weak](const NetInfo& info) {
        const Ref<CSGame> game = weak.Lock();
        if (game && game->mMonitorEvent) game->mMonitorEvent->Run(Value::From(info));
    };
    CSNetwork::isInMainScene = [weak] {
        const Ref<CSGame> game = weak.Lock();
        return game && game->mCurrentState && game->mCurrentState->State() == GameState::MainScene;
    };
    CSNetwork::onParseThreadBegin = [] { gParseThread = std::make_unique<runtime::AttachedThread>(); };
    CSNetwork::onParseThreadEnd = [] { gParseThread.reset(); };
}

// The frame.

void CSGame::OnFrame() {
    // Each step on its own: a failing message handler or timer must not cost the scripts their frame.
    engine::RunLogged([] { YvVoiceMgr::Instance()->Update(); });
    engine::RunLogged([] {
        if (const Ref<Network> network = Network::Instance()) network->Update();
    });
    engine::RunLogged([] { CSTimer::Instance()->Update(); });
    engine::RunLogged([] { Timer::Instance()->Update(); });
    if (mHotMainUpdate) engine::RunLogged([&] { mHotMainUpdate->Run(); });

    // One call a frame at most: after a long frame the seconds left over come one a frame.
    deltaTime += engine::Time::Delta();
    if (deltaTime >= 1) {
        deltaTime -= 1;
        mPerSecondCallBack.InvokeIfSet();
    }
}

// Teardown.

void CSGame::OnDestroyed() {
    // An error of the scripts' own teardown must not leave the native state standing.
    if (mOnDestroy) engine::RunLogged([&] { mOnDestroy->Run(); });
    mPerSecondCallBack = nullptr;
    mInIt = mOnDestroy = mReset = mMonitorEvent = mHotMainUpdate = nullptr;
    if (Sington == this) Sington = nullptr;
    if (PXOut::Game == this) PXOut::Game = nullptr;
    ClearMainProjectData();
    DisposeAppdomain();
}

void CSGame::ClearMainProjectData() {
    MainEventHandler()->UnRegAll();
    NetInfoMsg::Clear();
    CSNetwork::Instance()->Close();
    CSNetwork::Instance()->CloseThread();
    HotHanlderManager::Instance()->Clear();
    HotNetInfoMsg::Clear();
    UILayerMgr::Instance(nullptr);
    TableLoaderMain::Instance()->ClearEvent();
    TableLoaderMain::Instance(nullptr);
    YvVoiceMgr::Instance()->ClearCallBack();
    QuDaoInterface::Instance()->Clear();
    Timer::Instance()->Clear();
    // The controllers hold the scripts' callbacks, which end with the domain; a controller left registered would
    // also keep its id from the next run's avatar.
    ControllerManager::Clear();
    NodeExtend::Clear();
    CSLabel::Clear();
    CSConstantMain::root = nullptr;
}

void CSGame::DisposeAppdomain() {
    CSNetwork::mMonitorEvent = nullptr;
    CSNetwork::isInMainScene = nullptr;
    CSNetwork::onParseThreadBegin = nullptr;
    CSNetwork::onParseThreadEnd = nullptr;
    mDllStream.clear();
    if (!std::exchange(mOwnsDomain, false)) return;
    ScriptRuntimeRegister::Instance()->appdomain = 0;
    // While the world shuts down no frame runs; otherwise this may be inside one.
    if (engine::Application::IsQuitting() || !engine::World::Exists()) {
        runtime::ScriptRuntime::StopDomain();
    } else {
        engine::World::Current().onFrameEnd += gStopDomainAfterFrame;
    }
}

void CSGame::DropReferences() {
    mPerSecondCallBack = nullptr;
    CompleteCall = nullptr;
    mLastState = mCurrentState = nullptr;
    mInIt = mOnDestroy = mReset = mMonitorEvent = mHotMainUpdate = nullptr;
}

}  // namespace qv
