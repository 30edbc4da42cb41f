#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/script_runtime.h"
#include "support/world_fixture.h"

namespace qv::test {

/// A world with a script domain running beside it. Script assemblies come from `qv_script_assembly` in the test
/// folder's CMakeLists.txt:
///
///     qv_script_assembly(test_runtime NAME Counting SOURCES scripts/counting.cs)
///     auto& counting = Load("Counting");
///     RunStatic(counting, "Counting", "Main");
///     EXPECT_THAT(reports, ElementsAre("counted 3"));
class ScriptFixture : public WorldFixture {
public:
    /// What the scripts passed to `Test.Report`, oldest first.
    static inline std::vector<std::string> reports;

    /// Empties `reports` and starts a domain, as the fixture does: for a fixture of another world, whose `TearDown`
    /// stops the domain after the world.
    static void StartScripts();
    /// A script assembly of the build, "Name" or "folder/Name", loaded into the domain.
    static runtime::ScriptAssembly& Load(std::string_view name);
    static void RunStatic(runtime::ScriptAssembly& assembly, std::string_view className, std::string_view method) {
        runtime::ScriptRuntime::RunStatic(assembly, className, method);
    }

protected:
    ScriptFixture();
    /// Shuts the world down, so that script components get their last notifications, then stops the domain.
    void TearDown() override;

    /// Stops the domain and starts a fresh one, as a restart of the game does.
    static void Restart();
    /// A full collection, with the finalizers' releases performed.
    static void Collect() { runtime::ScriptRuntime::Collect(); }
};

}  // namespace qv::test
