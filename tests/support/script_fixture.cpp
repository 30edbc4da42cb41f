#include "support/script_fixture.h"

#include "base/file.h"
#include "runtime/internal_calls.h"
#include "runtime/marshal.h"

// The script runtime keeps much of what it allocates until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libmonosgen-2.0.so";
}

namespace qv::test {
namespace {

void Report(MonoString* line) {
    ScriptFixture::reports.push_back(runtime::FromScript(line));
}

const runtime::InternalCall kTestCalls[] = {{"Test::Report", reinterpret_cast<const void*>(&Report)}};

void StartDomain() {
    const std::string core = ReadFile(runtime::ScriptRuntime::CoreAssemblyPath());
    runtime::ScriptRuntime::StartDomain(std::as_bytes(std::span(core)));
}

}  // namespace

ScriptFixture::ScriptFixture() {
    StartScripts();
}

void ScriptFixture::StartScripts() {
    static const bool added = (runtime::AddInternalCalls(kTestCalls), true);
    (void)added;
    reports.clear();
    StartDomain();
}

void ScriptFixture::TearDown() {
    WorldFixture::TearDown();
    runtime::ScriptRuntime::StopDomain();
}

runtime::ScriptAssembly& ScriptFixture::Load(std::string_view name) {
    const std::string bytes = ReadFile(ExecutableFolder() + "/script/tests/" + std::string(name) + ".dll");
    const std::string_view baseName = name.substr(name.rfind('/') + 1);
    return runtime::ScriptRuntime::LoadAssembly(std::as_bytes(std::span(bytes)), baseName);
}

void ScriptFixture::Restart() {
    runtime::ScriptRuntime::StopDomain();
    StartDomain();
}

}  // namespace qv::test
