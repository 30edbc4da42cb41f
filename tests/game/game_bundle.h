#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/file.h"
#include "engine/world/application.h"
#include "support/bundle_writer.h"

namespace qv::test {

/// The start-up bundle, holding the game assembly that this test folder built under `folder`.
inline void PutGameAssembly(std::string_view folder) {
    std::string bytes = ReadFile(ExecutableFolder() + "/script/tests/" + std::string(folder) + "/UIHotResPanel.dll");
    std::swap(bytes.front(), bytes.back());
    WriteBundle(engine::Application::PersistentFolder() + "/Android/ui/uiclientloadpanel",
                {{"UIHotResPanel.bytes", bytes}}, 50);
}

}  // namespace qv::test
