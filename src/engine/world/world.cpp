/*
 * Sets up the one world, runs its frames and takes it down. The constructor publishes the world
 * and its state through two globals, which the static lookups read. `RunFrame` then takes input,
 * finished background work and scene changes first, updates components, draws, and destroys what
 * is due at the end. The destructor shuts everything down before it clears the globals.
 */
#include "engine/world/world.h"

#include "base/scope_exit.h"
#include "engine/world/application.h"
#include "engine/world/clock.h"
#include "engine/world/log.h"
#include "engine/world/preference_store.h"
#include "engine/world/worker_pool.h"
#include "engine/world/world_state.h"

namespace qv::engine {
namespace {

constexpr int kUsualFrameRate = 60;

constinit World* gWorld = nullptr;
constinit WorldState* gState = nullptr;

[[noreturn]] void ThrowNoWorld() {
    throw InvalidOperationError("There is no world.");
}

// The newest first, since it may be made of older ones. False if there were none.
bool DestroyAll(const std::vector<Ref<EngineObject>>& objects) {
    // The vector holds a reference to each object, so none is freed during the loop, even if
    // destroying one brings down another.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) DestroyImmediately(*object);
    return !objects.empty();
}

}  // namespace

// The parameter hides the member and has been moved from, so the file name is read through
// `this->settings`.
WorldState::WorldState(WorldSettings settings)
    : settings(std::move(settings)),
      preferences(std::make_unique<PreferenceStore>(this->settings.preferencesFile)),
      workers(std::make_unique<WorkerPool>()) {}

// Defined here, where `PreferenceStore` and `WorkerPool` are complete types.
WorldState::~WorldState() = default;

WorldState* WorldState::Find() {
    return gState;
}

WorldState& WorldState::Get() {
    if (!gState) ThrowNoWorld();
    return *gState;
}

World::World(WorldSettings settings) {
    if (gWorld) throw InvalidOperationError("There is a world already.");
    // Reads the step before the settings are moved away. The globals are set last, so a
    // constructor that throws leaves no world behind.
    Clock::Main().Restart(settings.step);
    mState = std::make_unique<WorldState>(std::move(settings));
    gWorld = this;
    gState = mState.get();
}

World::~World() {
    // The globals stay set meanwhile, so that code run by the shutdown can still reach the world.
    RunLogged([&] { Shutdown(); });
    gWorld = nullptr;
    gState = nullptr;
}

bool World::Exists() {
    return gWorld != nullptr;
}

World& World::Current() {
    if (!gWorld) ThrowNoWorld();
    return *gWorld;
}

void World::RunFrame() {
    if (std::exchange(mInFrame, true)) throw InvalidOperationError("A frame cannot run inside another.");
    // Made only after the check, so a refused inner call does not clear the flag of the frame
    // around it.
    const ScopeExit leave([&] { mInFrame = false; });

    BeginFrame();
    UpdateComponents();
    RaiseLogged(onDraw);
    RaiseLogged(onGui);
    EndFrame();
}

void World::BeginFrame() {
    // On a driven clock the frame waits for background jobs, so their completions run in this
    // frame however slow the threads are. A step of 0 counts as well, since it is the optional
    // that is tested.
    if (Step()) mState->workers->WaitUntilIdle();
    Clock::Main().BeginFrame();
    RaiseLogged(onInput);
    mState->workers->RunCompletions();
    RaiseLogged(onPoll);
    // Comes last, so a load that input, a completion or a poll has just started or allowed can
    // still take effect in this frame.
    mState->scenes.ActivateAllowed();
}

void World::UpdateComponents() {
    ComponentScheduler& components = mState->components;
    while (Clock::Main().TakeFixedStep()) components.Notify(Recurring::FixedStep);
    components.StartNew();
    components.Notify(Recurring::Frame);
    mState->routines.ResumeDue();
    mState->delayedCalls.FireDue();
    // Again, so that what this frame has made is not drawn before it has started and been laid out.
    components.StartNew();
    components.Notify(Recurring::LateFrame);
}

void World::EndFrame() {
    mState->routines.ResumeAtEndOfFrame();
    // Destruction that is due happens after drawing and before `onFrameEnd`, whose listeners thus
    // find it done.
    mState->destruction.DestroyDue();
    mState->components.Prune();
    mState->destruction.ReleaseDestroyed();
    RaiseLogged(onFrameEnd);
}

void World::WaitForNextFrame() {
    const int rate = Application::TargetFrameRate();
    // A target of 0 or less means the usual rate.
    Clock::Main().Pace(rate > 0 ? rate : kUsualFrameRate);
}

std::optional<double> World::Step() const {
    return Clock::Main().Step();
}

void World::Step(std::optional<double> seconds) {
    Clock::Main().Step(seconds);
}

bool World::HasGuiComponents() const {
    return mState->components.AnyEnlisted(Recurring::Gui);
}

void World::NotifyGui(const Action& afterEach) {
    mState->components.Notify(Recurring::Gui, afterEach);
}

void World::Shutdown() {
    if (mInFrame) throw InvalidOperationError("The world cannot shut down inside a frame.");
    // Listeners hear of quitting while everything still stands. The workers stop before objects
    // are destroyed, so no job runs on beside that, and preferences are committed afterwards to
    // include what destruction handlers have set.
    Application::NotifyQuitting();
    mState->workers->Stop();
    DestroyEverything();
    mState->preferences->Commit();

    // These are static and outlive the world, so listeners left in them would carry over into the
    // next one.
    Application::onPauseChanged.Clear();
    Application::onLowMemory.Clear();
    Application::onQuitting.Clear();
}

void World::DestroyEverything() {
    mState->scenes.UnloadAll();
    // Set ahead of the loop, which repeats because destroying objects may create others. The
    // second census is taken only when the first finds no scene objects, and the loop ends when
    // both are empty.
    mState->refusesNewComponents = true;
    // Scene objects go before the assets that their components may still use.
    while (DestroyAll(Census::OfKind(ObjectKind::SceneObject)) || DestroyAll(Census::All())) {
    }

    // Nothing is left to run; let go of it all while the rest of the engine still stands.
    mState->components = {};
    mState->routines = {};
    mState->delayedCalls = {};
    // Once more, for whatever became due while the lists above were let go.
    mState->destruction.DestroyDue();
    mState->destruction.ReleaseDestroyed();
}

}  // namespace qv::engine
