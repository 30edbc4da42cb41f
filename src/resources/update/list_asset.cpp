/*
 * Carries one request at a time for a list item. `DownloadAsync` sends it, and the steps that
 * follow call `PollRequest` until the body is stored or the item has failed. `Run` turns an
 * `Error` from a step into a failed item.
 */
#include "resources/update/list_asset.h"

#include <fmt/core.h>

#include "base/file.h"
#include "engine/net/http_request.h"
#include "resources/update/update_disk.h"

namespace qv {

void ListAsset::DownloadAsync(Ref<engine::HttpRequest> request, const std::string& savePath) {
    // Without this, a failed request would leave an earlier answer at the path.
    UpdateDisk::Current().Delete(savePath);
    mRequest = std::move(request);
    mSavePath = savePath;
    mRequest->Send();
}

bool ListAsset::PollRequest() {
    if (!mRequest) {
        const bool isChecking = status == LoadableStatus::CheckVersion;
        Finish(isChecking ? "request == null with CheckVersion" : "request == nul with Downloading");
        return false;
    }
    if (!mRequest->IsDone()) return false;

    // Emptied before the outcome is read, so a further poll without a new `DownloadAsync` fails
    // the item.
    const Ref<engine::HttpRequest> request = std::exchange(mRequest, nullptr);
    if (const std::optional<std::string> failure = request->Error()) {
        Finish(*failure);
        return false;
    }
    UpdateDisk::Current().Replace(mSavePath, AsText(request->GetBytes()->Span()));
    return true;
}

void ListAsset::Reject(const std::string& cachedPath, std::string_view fault) {
    DeleteFile(cachedPath);
    Finish(fmt::format("{} {}.", FileNameOf(cachedPath), fault));
}

void ListAsset::Run(void (ListAsset::*step)()) {
    try {
        (this->*step)();
    } catch (const Error& failure) {
        Finish(failure.Message());
    }
}

}  // namespace qv
