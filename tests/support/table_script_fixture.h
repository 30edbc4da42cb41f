#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "runtime/script_runtime.h"
#include "support/script_fixture.h"
#include "support/table_fixture.h"

namespace qv::test {

/// Tables whose files the test writes, and a script domain with the test assembly `assembly`, whose static class of
/// that name loads and reads them.
class TableScriptFixture : public TableFixture {
protected:
    explicit TableScriptFixture(std::string assembly) : mAssembly(std::move(assembly)) {
        ScriptFixture::StartScripts();
    }

    void TearDown() override {
        TableFixture::TearDown();
        runtime::ScriptRuntime::StopDomain();
    }

    void Run(std::string_view method) const {
        ScriptFixture::RunStatic(ScriptFixture::Load(mAssembly), mAssembly, method);
    }

private:
    std::string mAssembly;
};

}  // namespace qv::test
