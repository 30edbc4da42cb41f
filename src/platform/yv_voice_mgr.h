#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "base/event.h"
#include "base/list.h"

namespace qv {

class VoiceService;

/// The users of the voice room, as the voice service last counted them.
class QV_SCRIPT UserClass final : public Object {
public:
    int AllUser = 0;
    int AccUser = 0;
    int ProxyUser = 0;
};

class QV_SCRIPT AudioStreamNumber final : public Object {
public:
    int AudioStreams = 0;
};

/// Voice chat: a voice room with microphone and speaker, and push-to-talk messages that are recorded, uploaded,
/// fetched back, measured and turned into text, and played by file id one after another.
///
/// Everything runs on the main thread; the service's outcomes arrive while `Update` polls it.
class QV_SCRIPT YvVoiceMgr final : public Object {
public:
    /// Takes the result of a push-to-talk message: code, converted file id, text, uploaded file id, duration.
    using CallBack QV_DELEGATE = Callback<void(const Ref<List<std::string>>& results)>;

    static inline constexpr std::uint32_t kTipInRoom = 105565;
    static inline constexpr std::uint32_t kTipRecordFailed = 105566;
    static inline constexpr int kTextDownloadFailed = 105090;
    static inline constexpr int kTextUploadFailed = 105091;
    static inline constexpr int kTextTooShort = 105092;

    QV_PROPERTY static Ref<YvVoiceMgr> Instance();

    // The interface and the tables are above this folder, so start-up sets these hooks (game/folder_hooks.cpp).
    /// Where the toasts go: a toast (text, seconds, colour row) and a red one, the interface's tips unless a test
    /// watches them instead. None goes anywhere while they are empty.
    QV_NATIVE static inline Callback<void(const std::string&, float, int)> showTips;
    QV_NATIVE static inline Callback<void(const std::string&)> showRedTips;
    /// The text of a row of the client's tips table; empty while the hook is.
    QV_NATIVE static inline Callback<std::string(int)> tipText;

    YvVoiceMgr();
    ~YvVoiceMgr() override;

    bool isLogin = false;
    /// Setting it runs `VoiceSpeakChangeCallBack`, even with the value it had.
    QV_PROPERTY bool isOpenVoiceSpeak() const { return mIsOpenVoiceSpeak; }
    QV_PROPERTY void isOpenVoiceSpeak(bool value);
    QV_PROPERTY bool isOpenVoiceLister() const { return mIsOpenVoiceLister; }
    QV_PROPERTY void isOpenVoiceLister(bool value) { mIsOpenVoiceLister = value; }
    /// The kind of the room the client is in, 0 outside one. A change runs `LoginTypeChangeCallBack`.
    QV_PROPERTY int mLoginType() const { return mRoomKind; }
    QV_PROPERTY void mLoginType(int value);

    Callback<void(int)> LoginRoomCallBack;
    Callback<void(int)> LogoutRoomCallBack;
    Callback<void(std::uint32_t, const std::string&)> ShowTipsCallBack;
    Callback<void(bool)> VoiceSpeakChangeCallBack;
    Action LoginTypeChangeCallBack;
    Action SpeakingMemberChangedCB;
    /// A member entered or left the room.
    Event<> VoicePlayerUpdateRoom;

    std::string openId;
    int readyLoginType = 0;
    /// Set by the scripts while a push-to-talk message is under way; every end of one clears it.
    static inline bool isRuningRecord = false;
    /// Set by the scripts to keep the message that is being recorded from being sent.
    bool isCancelLuying = false;
    bool voiceIsInit = false;
    Ref<UserClass> roomUserNum = New<UserClass>();
    Ref<AudioStreamNumber> roomAudioNumber = New<AudioStreamNumber>();
    /// File ids of messages to play, in order; the head is the one being fetched or played.
    static inline Ref<List<std::string>> AutoPlayAudioList = New<List<std::string>>();
    bool isAutoPlayingAudio = false;
    /// Refilled for each result.
    Ref<List<std::string>> list = New<List<std::string>>();
    /// The number of the next fetched message's file.
    int sUid = 0;
    Ref<List<std::int64_t>> mSpeakingMembers = New<List<std::int64_t>>();

    void Init(const std::string& voiceOpenId);
    /// Listens to the room's events; again changes nothing.
    void AddITMGClick();
    /// Enters the room `roomID` of kind `type`; `response` runs once it is in, or at once if the service refuses.
    void Login(int type, const std::string& name, const std::string& uid, int level, const std::string& roomID,
               const Action& response);
    /// Leaves the room; `response` runs once it is out. With `isLogoutGame` also shuts the service down.
    void Logout(const Action& response, bool isLogoutGame);
    void UnInit();
    /// Toggles the microphone; false if the service refused.
    bool OpenVoice();
    void StopVoice();
    void EnableSpeaker();
    void SetVoiceVolume(int micVol);
    /// Records a message; `StopRecord` ends it, and it is uploaded, fetched back and turned into text for `action`.
    void StartRecord(const Callback<void(const std::string&)>& luYingResponse,
                     const Callback<void(const std::string&)>& UploadResponse, const CallBack& action);
    void StopRecord();
    /// Fetches the message `url` and plays it; false if the fetch could not be asked for.
    bool PlayAudio(const std::string& url, const Action& response);
    void StopAudio();
    /// Starts the next queued message, then polls the service.
    void Update();
    /// Teardown: the scripts' callbacks go.
    void ClearCallBack();

private:
    void OnEnterRoomComplete(int result, const std::string& error);
    void OnExitRoomComplete(int result, const std::string& error);
    void OnRoomDisconnect(int result, const std::string& error);
    void OnEndpointsUpdateInfo(int eventId, int count, const std::vector<std::string>& ids);
    void OnEventCallBack(int type, int subType, const std::string& data);

    void AutoPlay();
    void OnRecorded(int code, const std::string& path, const Callback<void(const std::string&)>& luYingResponse,
                    const CallBack& action);
    void OnUploaded(int code, const std::string& path, const std::string& fileId, const CallBack& action);
    void OnFetchedBack(int code, const std::string& path, const std::string& uploadedId, const CallBack& action);
    /// The next "/{n}.silk_down" in the persistent folder.
    std::string NextDownloadPath();
    void ShowFailure(int textId, std::string_view pattern, int code) const;
    void RemoveRoomHandlers();
    /// Ends the push-to-talk requests that a service shut down will never answer.
    void EndWaitingRequests();

    struct RoomHandlers {
        Callback<void(int, const std::string&)> onEnter;
        Callback<void(int, const std::string&)> onExit;
        Callback<void(int, const std::string&)> onDisconnect;
        Callback<void(int, int, const std::vector<std::string>&)> onEndpoints;
        Callback<void(int, int, const std::string&)> onEvent;
    };

    bool mIsOpenVoiceSpeak = false;
    bool mIsOpenVoiceLister = true;
    int mRoomKind = 0;
    Action VoiceResponse;
    Ref<VoiceService> mService;
    RoomHandlers mRoomHandlers;
};

}  // namespace qv
