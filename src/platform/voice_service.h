#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"

namespace qv {

/// The voice service as voice chat uses it: room voice, and push-to-talk messages kept as files. A request gives a
/// code at once, `kOk` if it was accepted; its outcome arrives later, as one of the events, and only while the
/// service is polled.
class VoiceService : public Object {
public:
    static constexpr int kOk = 0;
    /// A recording that is too short to keep.
    static constexpr int kRecordTooShort = 4103;
    /// The room type for voice that favours fluency.
    static constexpr int kFluencyRoom = 1;
    // The general event's types.
    static constexpr int kUserCountEvent = 7;
    static constexpr int kAudioStreamCountEvent = 8;
    // The endpoints update's kinds.
    static constexpr int kEndpointEntered = 1;
    static constexpr int kEndpointLeft = 2;
    static constexpr int kEndpointHasAudio = 5;
    static constexpr int kEndpointNoAudio = 6;

    /// The service that voice chat is made with. Until one is set, the local stand-in.
    static Ref<VoiceService> Current();
    static void Current(const Ref<VoiceService>& service);

    /// What proves the identity to the service; the key never leaves it in the clear.
    static std::vector<std::uint8_t> GenAuthBuffer(int appId, const std::optional<std::string>& roomId,
                                                   const std::string& openId, const std::string& key);

    virtual int Init(const std::string& appId, const std::string& openId) = 0;
    virtual void SetLogLevel(int writeLevel, int printLevel) = 0;
    virtual void Uninit() = 0;
    /// Delivers what has happened since the last poll.
    virtual void Poll() = 0;

    virtual int EnterRoom(const std::string& roomId, int roomType, ByteView authBuffer) = 0;
    virtual int ExitRoom() = 0;
    virtual bool IsRoomEntered() const = 0;

    virtual int EnableMic(bool enable) = 0;
    virtual int EnableSpeaker(bool enable) = 0;
    virtual int SetSpeakerVolume(int volume) = 0;

    virtual int ApplyPTTAuthbuffer(ByteView authBuffer) = 0;
    virtual int StartRecording(const std::string& path) = 0;
    virtual int StartRecordingWithStreamingRecognition(const std::string& path, const std::string& language) = 0;
    virtual int StopRecording() = 0;
    virtual int UploadRecordedFile(const std::string& path) = 0;
    virtual int DownloadRecordedFile(const std::string& fileId, const std::string& path) = 0;
    virtual int PlayRecordedFile(const std::string& path) = 0;
    virtual int StopPlayFile() = 0;
    /// In milliseconds; 0 for a file that is not a recording.
    virtual int GetVoiceFileDuration(const std::string& path) = 0;
    virtual int SpeechToText(const std::string& fileId) = 0;

    // (result, error text)
    Event<int, const std::string&> onEnterRoomComplete;
    Event<int, const std::string&> onExitRoomComplete;
    Event<int, const std::string&> onRoomDisconnect;
    // (kind, count, member ids)
    Event<int, int, const std::vector<std::string>&> onEndpointsUpdateInfo;
    // (type, sub-type, JSON data)
    Event<int, int, const std::string&> onEvent;
    // (code, path)
    Event<int, const std::string&> onRecordFileComplete;
    // (code, file id, path, text)
    Event<int, const std::string&, const std::string&, const std::string&> onStreamingRecognitionComplete;
    // (code, path, file id)
    Event<int, const std::string&, const std::string&> onUploadFileComplete;
    Event<int, const std::string&, const std::string&> onDownloadFileComplete;
    // (code, path)
    Event<int, const std::string&> onPlayFileComplete;
    // (code, file id, text)
    Event<int, const std::string&, const std::string&> onSpeechToTextComplete;

protected:
    VoiceService() = default;
};

}  // namespace qv
