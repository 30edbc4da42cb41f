#pragma once

#include <string>

#include "base/callback.h"
#include "platform/voice_service.h"

namespace qv {

/// One request to the voice service and its outcome, which goes to the caller's handler once. Only the outcome of
/// this very request counts, found by its file or id; a request that the service refuses at once completes with
/// the code that it gave.
template <class... Args>
class VoiceCompletion : public Object {
public:
    using Handler = Callback<void(Args...)>;

    /// Whether the service refused the request at once.
    bool WasRefused() const { return mRefused; }

protected:
    using Completion = Event<Args...> VoiceService::*;

    VoiceCompletion(Completion completion, Handler handler)
        : mService(VoiceService::Current()), mCompletion(completion), mHandler(std::move(handler)) {}

    /// Waits for the outcome if the request was accepted, or completes at once with `refused`.
    template <class... Refused>
    void Await(int code, Refused&&... refused) {
        if (code != VoiceService::kOk) {
            mRefused = true;
            return Finish(std::forward<Refused>(refused)...);
        }
        // The service's event holds this request until its outcome has come, and nothing else of this request
        // holds it, so a service that drops what it owed lets the request and its handler go.
        Service() += Waiting();
        mWaiting = true;
    }

    virtual bool IsMine(Args... args) const = 0;

    VoiceService& Voice() const { return *mService; }

private:
    Event<Args...>& Service() const { return mService.Get()->*mCompletion; }

    Handler Waiting() { return Bind(this, &VoiceCompletion::OnOutcome); }

    void OnOutcome(Args... args) {
        if (IsMine(args...)) Finish(args...);
    }

    void Finish(Args... args) {
        const Ref<VoiceCompletion> keep(this);
        if (mWaiting) Service() -= Waiting();
        mWaiting = false;
        if (mHandler) mHandler(args...);
    }

    Ref<VoiceService> mService;
    Completion mCompletion;
    Handler mHandler;
    bool mWaiting = false;
    bool mRefused = false;
};

/// Records a push-to-talk message to "/{n}.silk" in the persistent folder. Takes (code, path); a refused start gives
/// -1 and the empty text.
class AudioRecordDelegateImpl final : public VoiceCompletion<int, const std::string&> {
public:
    explicit AudioRecordDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onRecordFileComplete, std::move(handler)) {}
    void start();

private:
    bool IsMine(int /*code*/, const std::string& path) const override { return path == mPath; }
    static inline int sCounter = 0;
    std::string mPath;
};

/// Records with streaming recognition, numbered from 10000. Takes (code, file id, path, text).
class AudioStreamingRecordDelegateImpl final
    : public VoiceCompletion<int, const std::string&, const std::string&, const std::string&> {
public:
    explicit AudioStreamingRecordDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onStreamingRecognitionComplete, std::move(handler)) {}
    void start(const std::string& language);

private:
    bool IsMine(int /*code*/, const std::string& /*fileId*/, const std::string& path,
                const std::string& /*text*/) const override {
        return path == mPath;
    }
    static inline int sCounter = 10000;
    std::string mPath;
};

/// Takes (code, path, file id).
class FileUploadDelegateImpl final : public VoiceCompletion<int, const std::string&, const std::string&> {
public:
    explicit FileUploadDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onUploadFileComplete, std::move(handler)) {}
    void start(const std::string& path);

private:
    bool IsMine(int /*code*/, const std::string& path, const std::string& /*fileId*/) const override {
        return path == mPath;
    }
    std::string mPath;
};

/// Takes (code, path, file id).
class FileDownloadDelegateImpl final : public VoiceCompletion<int, const std::string&, const std::string&> {
public:
    explicit FileDownloadDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onDownloadFileComplete, std::move(handler)) {}
    void start(const std::string& fileId, const std::string& path);

private:
    bool IsMine(int /*code*/, const std::string& path, const std::string& fileId) const override {
        return path == mPath && fileId == mFileId;
    }
    std::string mFileId;
    std::string mPath;
};

/// Takes (code, path).
class AudioPlayDelegateImpl final : public VoiceCompletion<int, const std::string&> {
public:
    explicit AudioPlayDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onPlayFileComplete, std::move(handler)) {}
    void start(const std::string& path);

private:
    bool IsMine(int /*code*/, const std::string& path) const override { return path == mPath; }
    std::string mPath;
};

/// Takes (code, file id, text).
class ConvertTextDelegateImpl final : public VoiceCompletion<int, const std::string&, const std::string&> {
public:
    explicit ConvertTextDelegateImpl(Handler handler)
        : VoiceCompletion(&VoiceService::onSpeechToTextComplete, std::move(handler)) {}
    void start(const std::string& fileId);

private:
    bool IsMine(int /*code*/, const std::string& fileId, const std::string& /*text*/) const override {
        return fileId == mFileId;
    }
    std::string mFileId;
};

}  // namespace qv
