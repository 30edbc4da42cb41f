#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "platform/voice_service.h"

namespace qv {

/// The voice service where there is none: rooms of one, and messages kept as files in a store of its own. It can be
/// told to refuse a kind of request at once, or to let it fail later, for as long as that is set.
class LocalVoiceService final : public VoiceService {
public:
    enum class Request { Init, EnterRoom, Record, Upload, Download, Play, SpeechToText };
    /// A refused request gives the code at once; a failing one completes with it. 0 undoes either.
    void Refuse(Request request, int code) { mRefused[request] = code; }
    void Fail(Request request, int code) { mFailing[request] = code; }

    /// Members of the room that start or stop sending audio, and room counts, as the service would report them.
    void ReportEndpoints(int kind, std::vector<std::string> ids);
    void ReportEvent(int type, int subType, std::string data);

    /// The files that have been played, oldest first.
    const std::vector<std::string>& Played() const { return mPlayed; }

    int Init(const std::string& appId, const std::string& openId) override;
    void SetLogLevel(int /*writeLevel*/, int /*printLevel*/) override {}
    void Uninit() override;
    void Poll() override;

    int EnterRoom(const std::string& roomId, int roomType, ByteView authBuffer) override;
    int ExitRoom() override;
    bool IsRoomEntered() const override { return mInRoom; }

    int EnableMic(bool enable) override;
    int EnableSpeaker(bool enable) override;
    int SetSpeakerVolume(int volume) override;

    int ApplyPTTAuthbuffer(ByteView authBuffer) override;
    int StartRecording(const std::string& path) override;
    int StartRecordingWithStreamingRecognition(const std::string& path, const std::string& language) override;
    int StopRecording() override;
    int UploadRecordedFile(const std::string& path) override;
    int DownloadRecordedFile(const std::string& fileId, const std::string& path) override;
    int PlayRecordedFile(const std::string& path) override;
    int StopPlayFile() override;
    int GetVoiceFileDuration(const std::string& path) override;
    int SpeechToText(const std::string& fileId) override;

    static constexpr int kNotInitialised = 1001;
    static constexpr int kNoSuchFile = 1002;
    static constexpr int kBusy = 1003;
    static constexpr int kBadAuth = 1004;

private:
    /// The code a request gives at once.
    int Accept(Request request) const;
    /// The code its outcome has.
    int Outcome(Request request) const;
    void Later(Action report);

    bool mInitialised = false;
    bool mInRoom = false;
    bool mHasAuth = false;
    std::string mRecording;
    bool mStreaming = false;
    std::chrono::steady_clock::time_point mRecordStart;
    int mNextFileId = 0;
    std::map<std::string, std::string> mStore;
    std::vector<std::string> mPlayed;
    std::map<Request, int> mRefused;
    std::map<Request, int> mFailing;
    std::vector<Action> mPending;
};

}  // namespace qv
