#include "base/file.h"
#include "engine/maths/random.h"
#include "engine/world/world.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/script_method.h"
#include "runtime/script_runtime.h"
#include "support/ratio.h"
#include "tables/core/monster_info_table.h"
#include "tables/schema/monsters.proto.h"

namespace qv::bench {
namespace {

using runtime::ScriptMethod;
using runtime::ScriptRuntime;

// The baseline: an internal call written by hand, without the generated thunk's guard and conversions.
int BareRange(int from, int to) {
    return engine::Random::Range(from, to);
}

const runtime::InternalCall kBenchCalls[] = {{"Bench::BareRange", reinterpret_cast<const void*>(&BareRange)}};

constexpr int kCalls = 1000;
constexpr int kComponents = 1000;

// One domain with the benchmark's assembly, for the whole run.
void StartOnce() {
    static const bool started = [] {
        runtime::AddInternalCalls(kBenchCalls);
        const std::string core = ReadFile(ScriptRuntime::CoreAssemblyPath());
        ScriptRuntime::StartDomain(std::as_bytes(std::span(core)));
        const std::string bench = ReadFile(ExecutableFolder() + "/script/tests/Bench.dll");
        ScriptRuntime::LoadAssembly(std::as_bytes(std::span(bench)), "Bench");
        return true;
    }();
    (void)started;
}

void CallLoop(benchmark::State& state, const std::string& loop) {
    StartOnce();
    const ScriptMethod method = ScriptMethod::FindStatic("Bench", loop, 1);
    const Value count[] = {Value(kCalls)};
    method.Invoke(count);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(method.Invoke(count));
    const auto bytes = ScriptMethod::FindStatic("Bench", "AllocatedBy" + loop, 1).Invoke(count).As<std::int64_t>();
    state.counters["bytes per call"] = static_cast<double>(bytes) / kCalls;
}

void BareCalls(benchmark::State& state) {
    CallLoop(state, "BareLoop");
}
void BoundCalls(benchmark::State& state) {
    CallLoop(state, "BoundLoop");
}

BENCHMARK(BareCalls);
BENCHMARK(BoundCalls);

// These three are counted: their times moved by up to half from one run to the next on an idle machine.
const Ratio kBound("A bound call with numbers / a bare internal call", "BoundCalls", "BareCalls", 3.0,
                   Ratio::kInstructions);

// Indexing a List<int> through its face, against the runtime's own list in the same run.
void FaceIndexing(benchmark::State& state) {
    CallLoop(state, "FaceLoop");
}
void ManagedIndexing(benchmark::State& state) {
    CallLoop(state, "ManagedLoop");
}

BENCHMARK(FaceIndexing);
BENCHMARK(ManagedIndexing);

// Each index crosses into the host, where the managed list's is inlined: the limit keeps it one crossing.
const Ratio kFace("List<int> indexing through its face / System.Collections.Generic.List<int>", "FaceIndexing",
                  "ManagedIndexing", 30.0, Ratio::kInstructions);

// The baseline of the components: as many calls of an empty script method through its unmanaged thunk.
void ThunkCalls(benchmark::State& state) {
    StartOnce();
    const ScriptMethod nothing = ScriptMethod::FindStatic("Bench", "Nothing", 0);
    void* thunk = nothing.Thunk();
    for ([[maybe_unused]] auto iteration : state) {
        for (int index = 0; index < kComponents; ++index) runtime::CallThunk<void>(thunk);
    }
}

void ComponentFrame(benchmark::State& state) {
    StartOnce();
    engine::World world({.step = 1.0 / 60});
    const Value count[] = {Value(kComponents)};
    ScriptMethod::FindStatic("Bench", "AttachTickers", 1).Invoke(count);
    for (int frame = 0; frame < 3; ++frame) world.RunFrame();
    for ([[maybe_unused]] auto iteration : state) world.RunFrame();
    world.Shutdown();
}

BENCHMARK(ThunkCalls);
BENCHMARK(ComponentFrame);

const Ratio kComponentsRatio("1,000 script components' OnFrame / as many thunk calls", "ComponentFrame", "ThunkCalls",
                             3.0, Ratio::kInstructions);

// 20,000 monster rows, keyed 0, 3, 6 and so on.
const Ref<MonsterInfoTableManager>& Monsters() {
    static const Ref<MonsterInfoTableManager> monsters = [] {
        Ref<MonsterInfoTableManager> manager = MonsterInfoTableManager::Instance();
        manager->dic = New<Dictionary<int, Ref<TABLE::MONSTERINFO>>>();
        for (int index = 0; index < 20000; ++index) {
            auto row = New<TABLE::MONSTERINFO>();
            row->id(index * 3);
            row->level(index % 100);
            manager->dic->Set(index * 3, row);
        }
        return manager;
    }();
    return monsters;
}

// The same look-ups in the host, as a native caller makes them.
void NativeTableLookups(benchmark::State& state) {
    const Ref<MonsterInfoTableManager>& monsters = Monsters();
    for ([[maybe_unused]] auto iteration : state) {
        int sum = 0;
        Ref<TABLE::MONSTERINFO> row;
        for (int index = 0; index < kCalls; ++index) {
            if (monsters->TryGetValue(index * 7919 % 20000 * 3, row)) sum += row->level();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void ScriptTableLookups(benchmark::State& state) {
    Monsters();
    CallLoop(state, "TableLoop");
}

BENCHMARK(NativeTableLookups);
BENCHMARK(ScriptTableLookups);

// Each look-up and each column read is a crossing into the host, against none at all. Counted as the calls above are:
// its times read 4.2 to 6.8 by the run on an idle machine, the script's side moving by twice where the host's did not.
const Ratio kTable("A script's TryGetValue and one column read / the same in the host", "ScriptTableLookups",
                   "NativeTableLookups", 20.0, Ratio::kInstructions);

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench
