#pragma once

#include <string>
#include <string_view>

#include "resources/loadable.h"

namespace qv {

namespace engine {
class HttpRequest;
}

/// A loadable that fetches a list file into the cache folder and reads it from there.
class ListAsset : public Loadable {
protected:
    explicit ListAsset(std::string_view name) : mName(name) {}

    const std::string& Name() const { return mName; }

    /// Sends the request, whose body takes the place of the file at `savePath` once it has all come.
    void DownloadAsync(Ref<engine::HttpRequest> request, const std::string& savePath);
    /// True once the request has succeeded. If it has failed, or there is none, so does the item.
    bool PollRequest();
    /// Fails the item and drops its cached file, which would otherwise fail every later attempt too.
    void Reject(const std::string& cachedPath, std::string_view fault);

private:
    // An error that one of these raises fails the item.
    virtual void Begin() = 0;
    virtual void Step() = 0;

    void OnLoad() final { Run(&ListAsset::Begin); }
    void OnUpdate() final { Run(&ListAsset::Step); }
    void Run(void (ListAsset::*step)());

    const std::string mName;
    Ref<engine::HttpRequest> mRequest;
    std::string mSavePath;
};

}  // namespace qv
