#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/array.h"
#include "engine/net/http_form.h"
#include "engine/world/wait.h"

namespace qv::engine {

class HttpJob;
class HttpThread;

/// A request that runs in the background. Set it up, `Send` it, then poll `IsDone` or wait for it in a routine.
/// Dropping the last reference aborts it.
class QV_SCRIPT HttpRequest final : public Waitable {
public:
    /// A GET of an http or https URL. Any other kind fails, also behind a redirect.
    static Ref<HttpRequest> Get(const std::string& url);
    /// A POST of the form as it is now.
    static Ref<HttpRequest> Post(const std::string& url, const HttpForm& form);
    /// Reads a local file, such as one of the package: a path, as it is or behind "file://". `Send` completes it.
    static Ref<HttpRequest> GetLocal(const std::string& path);

    QV_NATIVE explicit HttpRequest(std::string url) : mUrl(std::move(url)) {}
    ~HttpRequest() override;

    /// The longest that the whole request may take, by the wall clock; 0 means no limit.
    float timeoutSeconds = 0;
    /// A longer body fails the request.
    std::int64_t maxBodyBytes = 64 << 20;
    /// If set, the body goes to this file in place of memory. The file appears only once it is complete.
    std::string savePath;

    /// A second call raises the invalid-operation error. Every other failure shows in `Error`.
    void Send();
    /// Ends a running request with an error. It writes no file after this.
    void Abort();

    QV_PROPERTY const std::string& Url() const { return mUrl; }
    QV_PROPERTY bool IsDone() const override;
    /// Why it failed, an error status included; null while it runs and after a success.
    QV_PROPERTY std::optional<std::string> Error() const;
    /// The HTTP status once it is done; 0 if no server answered.
    QV_PROPERTY int Status() const;
    /// The body without a byte-order mark; empty until it has succeeded.
    QV_PROPERTY std::string Text() const;
    /// A copy of the body, exactly as it came; empty until it has succeeded.
    Ref<Bytes> GetBytes() const;

private:
    std::string mUrl;
    std::optional<std::string> mForm;
    bool mIsLocal = false;
    std::shared_ptr<HttpThread> mThread;
    std::shared_ptr<HttpJob> mJob;
};

}  // namespace qv::engine
