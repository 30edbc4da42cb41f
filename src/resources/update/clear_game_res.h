#pragma once

#include <string>
#include <vector>

#include "resources/update/operation.h"

namespace qv {

/// Deletes every file in the download data folder and the cache folder, and nothing that a link there leads to.
/// It tries them all, and fails if one would not go.
class QV_SCRIPT ClearGameRes final : public Operation {
private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<std::string> mFiles;
    std::size_t mNext = 0;
    std::string mDeleteError;
};

}  // namespace qv
