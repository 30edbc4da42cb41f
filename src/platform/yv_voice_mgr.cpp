/*
 * Runs voice chat on top of the voice service. Init opens the service, AddITMGClick subscribes to
 * its room events, and Login and Logout ask for room changes whose outcomes the event handlers
 * turn into state and callbacks. A push-to-talk message passes through recording, upload, download
 * and conversion, each step started by the handler of the one before. Queued messages play one at
 * a time; isAutoPlayingAudio holds the queue back, and PlayAudio sets it too. Update has to keep
 * being called after a successful Init, since accepted requests get their outcomes only while it
 * polls.
 */
#include "platform/yv_voice_mgr.h"

#include "base/format.h"
#include "base/json.h"
#include "base/numbers.h"
#include "core/log_facades.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "platform/cs_constant_main.h"
#include "platform/voice_delegates.h"
#include "platform/voice_service.h"

namespace qv {
namespace {

constexpr int kErrorLogLevel = 1;
constexpr float kInitTipSeconds = 1.5f;
constexpr int kInitTipColour = 116;

Ref<YvVoiceMgr>& TheInstance() {
    static Ref<YvVoiceMgr> instance;
    return instance;
}

std::vector<std::uint8_t> AuthBuffer(const std::optional<std::string>& roomId, const std::string& openId) {
    return VoiceService::GenAuthBuffer(CSConstantMain::YvTMGSDKAppId(), roomId, openId, CSConstantMain::YvTMGSDKKey());
}

// A missing key or a text that is not a number counts as 0, so a partial report still gives a
// complete object.
int IntOf(const Json& object, const std::string& key) {
    return TryParse<int>(object.FindText(key).value_or("")).value_or(0);
}

void RemoveFirst(List<std::string>& queue) {
    // A queue that `StopAudio` has emptied meanwhile stays empty.
    if (queue.Count() > 0) queue.RemoveAt(0);
}

std::string TipText(int id) {
    return YvVoiceMgr::tipText ? YvVoiceMgr::tipText(id) : "";
}

}  // namespace

Ref<YvVoiceMgr> YvVoiceMgr::Instance() {
    Ref<YvVoiceMgr>& instance = TheInstance();
    if (!instance) instance = New<YvVoiceMgr>();
    return instance;
}

// The service is taken once, here, while each push-to-talk request takes the current one for
// itself. Another service therefore has to be set before the first Instance(), or the two would
// talk to different services.
YvVoiceMgr::YvVoiceMgr() : mService(VoiceService::Current()) {}

YvVoiceMgr::~YvVoiceMgr() {
    RemoveRoomHandlers();
}

// The field is written before the callback runs, so a callback that reads the property sees the
// new value.
void YvVoiceMgr::isOpenVoiceSpeak(bool value) {
    mIsOpenVoiceSpeak = value;
    if (VoiceSpeakChangeCallBack) VoiceSpeakChangeCallBack(value);
}

void YvVoiceMgr::mLoginType(int value) {
    if (value == mRoomKind) return;
    mRoomKind = value;
    if (LoginTypeChangeCallBack) LoginTypeChangeCallBack();
}

void YvVoiceMgr::Init(const std::string& voiceOpenId) {
    openId = voiceOpenId;
    try {
        mService->SetLogLevel(kErrorLogLevel, kErrorLogLevel);
        const int code = mService->Init(std::to_string(CSConstantMain::YvTMGSDKAppId()), openId);
        if (code == VoiceService::kOk) {
            // Update polls only while this is set, so after a failed Init no outcome is delivered.
            voiceIsInit = true;
            // Push-to-talk is not bound to a room, so its buffer is made without one; Login makes
            // another with the room id.
            mService->ApplyPTTAuthbuffer(AuthBuffer(std::nullopt, openId));
            return;
        }
        const std::string message = "语音初始化失败， QAVError： == " + std::to_string(code);
        engine::Log::Error(message);
        // The error is always logged, but the toast appears only while the developer console is
        // visible.
        if (Debug::developerConsoleVisible && showTips) showTips(message, kInitTipSeconds, kInitTipColour);
    } catch (const std::exception&) {
        // The service's failures end the call.
    }
}

void YvVoiceMgr::AddITMGClick() {
    // The five callbacks are made once and kept, so that RemoveRoomHandlers takes off the same
    // ones that were added here.
    if (!mRoomHandlers.onEnter) {
        mRoomHandlers = {BindWeak(this, &YvVoiceMgr::OnEnterRoomComplete),
                         BindWeak(this, &YvVoiceMgr::OnExitRoomComplete), BindWeak(this, &YvVoiceMgr::OnRoomDisconnect),
                         BindWeak(this, &YvVoiceMgr::OnEndpointsUpdateInfo),
                         BindWeak(this, &YvVoiceMgr::OnEventCallBack)};
    }
    // Removing before adding leaves one subscription for each event however often this is called;
    // without it a second call would make every handler run twice.
    RemoveRoomHandlers();
    mService->onEnterRoomComplete += mRoomHandlers.onEnter;
    mService->onExitRoomComplete += mRoomHandlers.onExit;
    mService->onRoomDisconnect += mRoomHandlers.onDisconnect;
    mService->onEndpointsUpdateInfo += mRoomHandlers.onEndpoints;
    mService->onEvent += mRoomHandlers.onEvent;
}

void YvVoiceMgr::RemoveRoomHandlers() {
    // The five are filled together, so the first one being empty means that none was ever
    // subscribed.
    if (!mRoomHandlers.onEnter) return;
    mService->onEnterRoomComplete -= mRoomHandlers.onEnter;
    mService->onExitRoomComplete -= mRoomHandlers.onExit;
    mService->onRoomDisconnect -= mRoomHandlers.onDisconnect;
    mService->onEndpointsUpdateInfo -= mRoomHandlers.onEndpoints;
    mService->onEvent -= mRoomHandlers.onEvent;
}

// A service that shuts down drops the outcomes that it still owed, so the requests that wait for them would stay
// subscribed for ever, holding their callbacks, and a message being recorded would never end.
void YvVoiceMgr::EndWaitingRequests() {
    VoiceService& service = *mService;
    // Read before the events are cleared, because afterwards they no longer tell whether a request
    // was waiting. The play event is left out: a playback that waits alone leaves isRuningRecord
    // as it was.
    const bool recording = service.onRecordFileComplete || service.onStreamingRecognitionComplete ||
                           service.onUploadFileComplete || service.onSpeechToTextComplete ||
                           service.onDownloadFileComplete;
    service.onRecordFileComplete.Clear();
    service.onStreamingRecognitionComplete.Clear();
    service.onUploadFileComplete.Clear();
    service.onDownloadFileComplete.Clear();
    service.onPlayFileComplete.Clear();
    service.onSpeechToTextComplete.Clear();
    if (recording) isRuningRecord = false;
}

// Drops the room subscriptions and three of the scripts' callbacks; the remaining ones stay until
// ClearCallBack.
void YvVoiceMgr::UnInit() {
    RemoveRoomHandlers();
    SpeakingMemberChangedCB = {};
    LoginRoomCallBack = {};
    LogoutRoomCallBack = {};
}

void YvVoiceMgr::Login(int type, const std::string& /*name*/, const std::string& /*uid*/, int /*level*/,
                       const std::string& roomID, const Action& response) {
    AutoPlayAudioList->Clear();
    isAutoPlayingAudio = false;
    // Only a candidate until the room is entered: OnEnterRoomComplete copies it to mLoginType, so
    // the reported kind does not change while the request is pending.
    readyLoginType = type;
    // There is one slot for a waiting response, shared by entering and leaving, so a newer request
    // replaces the response of an older one.
    VoiceResponse = response;
    try {
        const std::vector<std::uint8_t> auth = AuthBuffer(roomID, openId);
        if (mService->EnterRoom(roomID, VoiceService::kFluencyRoom, auth) == VoiceService::kOk) return;
        // Does nothing unless the client still counts as being in an earlier room, which it then
        // leaves.
        Logout({}, false);
        // Emptied before it runs, so that a response that asks again keeps the response of that request.
        VoiceResponse = {};
        if (response) response();
    } catch (const std::exception&) {
        // The response stays for a later room.
    }
}

// The response that waited for this completion is taken before any of the scripts' callbacks runs: one that leaves
// or enters a room from there gives a response of its own, which must wait for its own completion.
void YvVoiceMgr::OnEnterRoomComplete(int result, const std::string& /*error*/) {
    const Action response = std::exchange(VoiceResponse, {});
    // The response was already taken out above, so a failed entry drops it without running it.
    if (result != VoiceService::kOk) {
        Logout({}, false);
        return;
    }
    isLogin = true;
    isOpenVoiceSpeak(false);
    mIsOpenVoiceLister = true;
    // The kind is set before LoginRoomCallBack and the response run, so both already read the new
    // room's kind.
    mLoginType(readyLoginType);
    mService->EnableSpeaker(true);
    if (LoginRoomCallBack) LoginRoomCallBack(readyLoginType);
    if (response) response();
}

void YvVoiceMgr::Logout(const Action& response, bool isLogoutGame) {
    if (!isLogin) return;
    try {
        // Cleared before any callback runs, so a callback that calls Logout again returns at the
        // check above instead of starting a second exit.
        isLogin = false;
        isOpenVoiceSpeak(false);
        mIsOpenVoiceLister = false;
        readyLoginType = 0;
        AutoPlayAudioList->Clear();
        isAutoPlayingAudio = false;
        VoiceResponse = response;
        mSpeakingMembers->Clear();
        if (SpeakingMemberChangedCB) SpeakingMemberChangedCB();
        // An accepted exit is finished by OnExitRoomComplete during a later poll; until then
        // mLoginType keeps the old kind and the response waits.
        if (voiceIsInit && mService->IsRoomEntered()) mService->ExitRoom();
        if (isLogoutGame) {
            // Remembered because voiceIsInit is cleared before the last step that depends on it.
            const bool shutDown = voiceIsInit;
            if (shutDown) {
                mService->Uninit();
                UnInit();
                EndWaitingRequests();
            }
            // Cleared before mLoginType runs a script callback that may throw, so that Update
            // stops polling the closed service in either case.
            voiceIsInit = false;
            if (shutDown) {
                // Nor will the service report the leaving of the room that was asked for above, which alone would
                // end its kind and run the response: the client is out of the room, so its kind is 0 (telling the
                // change, last, as the scripts' callback may fail), and the response, which will never run, goes
                // with what it holds.
                VoiceResponse = {};
                mLoginType(0);
            }
        }
    } catch (const std::exception&) {
        // The service's failures end the call.
    }
}

// As on entering, the response is the one that waited for this completion.
void YvVoiceMgr::OnExitRoomComplete(int /*result*/, const std::string& /*error*/) {
    const Action response = std::exchange(VoiceResponse, {});
    isLogin = false;
    isOpenVoiceSpeak(false);
    // Runs before the kind is reset, so the callback learns which room was left: leaving kind 2
    // passes 2, and only then does mLoginType become 0.
    if (LogoutRoomCallBack) LogoutRoomCallBack(mRoomKind);
    mLoginType(0);
    if (response) engine::RunLogged([&] { response(); });
}

void YvVoiceMgr::OnRoomDisconnect(int /*result*/, const std::string& /*error*/) {}

// Entering and leaving only raise VoicePlayerUpdateRoom and return. The two audio kinds change
// mSpeakingMembers and then report once for the whole batch. Ids that are not numbers are skipped:
// kind 5 with "12" and "ab" adds 12 and runs the callback once.
void YvVoiceMgr::OnEndpointsUpdateInfo(int eventId, int /*count*/, const std::vector<std::string>& ids) {
    switch (eventId) {
        case VoiceService::kEndpointEntered:
        case VoiceService::kEndpointLeft: VoicePlayerUpdateRoom(); return;
        case VoiceService::kEndpointHasAudio:
            for (const std::string& id : ids) {
                if (const auto member = TryParse<std::int64_t>(id)) mSpeakingMembers->Add(*member);
            }
            break;
        case VoiceService::kEndpointNoAudio:
            for (const std::string& id : ids) {
                if (const auto member = TryParse<std::int64_t>(id)) mSpeakingMembers->Remove(*member);
            }
            break;
        default: return;
    }
    if (SpeakingMemberChangedCB) SpeakingMemberChangedCB();
}

void YvVoiceMgr::OnEventCallBack(int type, int /*subType*/, const std::string& data) {
    const Ref<Json> object = Json::TryParse(data);
    // Data that is not a JSON object is ignored, and the last counts stay.
    if (!object || !object->IsObject()) return;
    if (type == VoiceService::kUserCountEvent) {
        auto users = New<UserClass>();
        users->AllUser = IntOf(*object, "AllUser");
        users->AccUser = IntOf(*object, "AccUser");
        users->ProxyUser = IntOf(*object, "ProxyUser");
        // A new object is filled first and then put in place, so whoever holds the earlier one
        // keeps its counts unchanged.
        roomUserNum = users;
    } else if (type == VoiceService::kAudioStreamCountEvent) {
        auto streams = New<AudioStreamNumber>();
        streams->AudioStreams = IntOf(*object, "AudioStreams");
        roomAudioNumber = streams;
    }
}

bool YvVoiceMgr::OpenVoice() {
    // The flag flips only after the service has accepted. With the microphone off this asks for
    // on; if that is refused, the flag stays off and no callback runs.
    if (mService->EnableMic(!mIsOpenVoiceSpeak) != VoiceService::kOk) return false;
    isOpenVoiceSpeak(!mIsOpenVoiceSpeak);
    return true;
}

void YvVoiceMgr::StopVoice() {
    isOpenVoiceSpeak(false);
    mService->EnableMic(false);
}

// Toggles listening rather than only turning it on: each call flips the flag and passes the new
// value to the service.
void YvVoiceMgr::EnableSpeaker() {
    mIsOpenVoiceLister = !mIsOpenVoiceLister;
    mService->EnableSpeaker(mIsOpenVoiceLister);
}

void YvVoiceMgr::SetVoiceVolume(int micVol) {
    // Despite the parameter's name, this sets how loud the others are heard, not the microphone.
    mService->SetSpeakerVolume(micVol);
}

void YvVoiceMgr::StartRecord(const Callback<void(const std::string&)>& luYingResponse,
                             const Callback<void(const std::string&)>& /*UploadResponse*/, const CallBack& action) {
    const Ref<YvVoiceMgr> self(this);
    // The handler holds the manager until the outcome comes. A refused start runs it inside
    // start(), so OnRecorded may be through with code -1 before StartRecord returns.
    const auto record = New<AudioRecordDelegateImpl>([self, luYingResponse, action](int code, const std::string& path) {
        self->OnRecorded(code, path, luYingResponse, action);
    });
    record->start();
}

void YvVoiceMgr::StopRecord() {
    // Only asks for the end; the recorded file arrives through the record event at a later poll
    // and continues in OnRecorded.
    mService->StopRecording();
}

void YvVoiceMgr::OnRecorded(int code, const std::string& path, const Callback<void(const std::string&)>& luYingResponse,
                            const CallBack& action) {
    if (code != VoiceService::kOk) {
        // Being in a room outranks the code. Outside one, 4103 gives the red too-short tip, while
        // -1 gives kTipRecordFailed with the text "-1".
        if (mService->IsRoomEntered()) {
            if (ShowTipsCallBack) ShowTipsCallBack(kTipInRoom, "");
        } else if (code == VoiceService::kRecordTooShort) {
            if (showRedTips) showRedTips(TipText(kTextTooShort));
        } else if (ShowTipsCallBack) {
            ShowTipsCallBack(kTipRecordFailed, std::to_string(code));
        }
        isRuningRecord = false;
        return;
    }
    // Runs before isCancelLuying is read, so this callback can still keep the message from being
    // uploaded.
    if (luYingResponse) luYingResponse("");
    if (isCancelLuying) {
        isRuningRecord = false;
        return;
    }
    const Ref<YvVoiceMgr> self(this);
    const auto upload = New<FileUploadDelegateImpl>(
        [self, action](int uploadCode, const std::string& uploaded, const std::string& fileId) {
            self->OnUploaded(uploadCode, uploaded, fileId, action);
        });
    upload->start(path);
}

void YvVoiceMgr::OnUploaded(int code, const std::string& path, const std::string& fileId, const CallBack& action) {
    if (code != VoiceService::kOk) {
        isRuningRecord = false;
        // The pattern takes the tip's text and the code, so code 5 ends the message in
        // "uploadcode:5".
        ShowFailure(kTextUploadFailed, "{0}  uploadcode:{1}", code);
        return;
    }
    // The server's copy takes the recording's place.
    const Ref<YvVoiceMgr> self(this);
    const auto download = New<FileDownloadDelegateImpl>(
        [self, fileId, action](int downCode, const std::string& fetched, const std::string& /*id*/) {
            self->OnFetchedBack(downCode, fetched, fileId, action);
        });
    download->start(fileId, path);
}

void YvVoiceMgr::OnFetchedBack(int code, const std::string& path, const std::string& uploadedId,
                               const CallBack& action) {
    if (code != VoiceService::kOk) {
        isRuningRecord = false;
        ShowFailure(kTextDownloadFailed, "{0}  downCode:{1}", code);
        return;
    }
    // Measured on the fetched copy, before the conversion starts, and carried by value into its
    // handler.
    const int duration = mService->GetVoiceFileDuration(path);
    const Ref<YvVoiceMgr> self(this);
    const auto convert = New<ConvertTextDelegateImpl>(
        [self, uploadedId, duration, action](int textCode, const std::string& convertedId, const std::string& text) {
            if (action) {
                // The scripts read the entries by position: code, converted id, text, uploaded id,
                // duration in milliseconds. A message "hi" of 2300 ms with id f gives "0", "f",
                // "hi", "f", "2300". A failed conversion gets here too, with its code in front,
                // whereas failures of the earlier steps only show a tip. The list is shared, so a
                // receiver has to copy what it wants to keep.
                self->list->Clear();
                self->list->Add(std::to_string(textCode));
                self->list->Add(convertedId);
                self->list->Add(text);
                self->list->Add(uploadedId);
                self->list->Add(std::to_string(duration));
                action(self->list);
            }
            isRuningRecord = false;
        });
    convert->start(uploadedId);
}

std::string YvVoiceMgr::NextDownloadPath() {
    // The suffix differs from that of recordings, so a fetched message never overwrites a
    // recording with the same number.
    return engine::Application::PersistentFolder() + "/" + std::to_string(sUid++) + ".silk_down";
}

void YvVoiceMgr::ShowFailure(int textId, std::string_view pattern, int code) const {
    if (showRedTips) showRedTips(Format(pattern, TipText(textId), code));
}

bool YvVoiceMgr::PlayAudio(const std::string& url, const Action& response) {
    try {
        const Ref<YvVoiceMgr> self(this);
        const auto download = New<FileDownloadDelegateImpl>(
            [self, response](int code, const std::string& path, const std::string& /*fileId*/) {
                if (code != VoiceService::kOk) {
                    isRuningRecord = false;
                    self->ShowFailure(kTextDownloadFailed, "{0}  downCode:{1}", code);
                    return;
                }
                // Set before the play request, whose refusal runs the handler inside start() and
                // clears the flag again. While it is set, AutoPlay starts no queued message.
                self->isAutoPlayingAudio = true;
                const auto play = New<AudioPlayDelegateImpl>([self, response](int /*code*/, const std::string&) {
                    self->isAutoPlayingAudio = false;
                    // Runs whatever code the playback ended with; a failed download returns
                    // earlier and never gets here.
                    if (response) engine::RunLogged([&] { response(); });
                });
                play->start(path);
            });
        download->start(url, NextDownloadPath());
        // A refused download has already run its handler and shown its tip by now; true means only
        // that the fetch was accepted, not that anything will play.
        return !download->WasRefused();
    } catch (const std::exception&) {
        return false;
    }
}

void YvVoiceMgr::StopAudio() {
    try {
        // The queue is emptied before the playback stops, so that the next Update finds nothing to
        // go on with.
        AutoPlayAudioList->Clear();
        isAutoPlayingAudio = false;
        mService->StopPlayFile();
    } catch (const std::exception&) {
        // Stopping stops what it can.
    }
}

void YvVoiceMgr::Update() {
    // Comes before the poll, so a message whose end is delivered by this poll is followed by the
    // next one at the next Update.
    AutoPlay();
    if (voiceIsInit) mService->Poll();
}

// The head stays in the queue while it is fetched and played. With a and b queued, a is removed
// once it has played, and the next Update fetches b. A failed fetch drops only the head; a failed
// playback empties the queue.
void YvVoiceMgr::AutoPlay() {
    if (AutoPlayAudioList->Count() == 0 || isAutoPlayingAudio) return;
    // Set before start(), because a refused fetch clears it from inside that call; setting it
    // afterwards would block the queue for good.
    isAutoPlayingAudio = true;
    const Ref<YvVoiceMgr> self(this);
    const auto download =
        New<FileDownloadDelegateImpl>([self](int code, const std::string& path, const std::string& /*fileId*/) {
            if (code != VoiceService::kOk) {
                isRuningRecord = false;
                self->isAutoPlayingAudio = false;
                RemoveFirst(*AutoPlayAudioList);
                return;
            }
            const auto play = New<AudioPlayDelegateImpl>([self](int playCode, const std::string&) {
                if (playCode == VoiceService::kOk) {
                    RemoveFirst(*AutoPlayAudioList);
                } else {
                    AutoPlayAudioList->Clear();
                }
                self->isAutoPlayingAudio = false;
            });
            play->start(path);
        });
    download->start((*AutoPlayAudioList)[0], NextDownloadPath());
}

// The static toast and text hooks, a waiting response and the room subscriptions are left as they
// are.
void YvVoiceMgr::ClearCallBack() {
    LoginRoomCallBack = {};
    LogoutRoomCallBack = {};
    ShowTipsCallBack = {};
    VoiceSpeakChangeCallBack = {};
    LoginTypeChangeCallBack = {};
    SpeakingMemberChangedCB = {};
}

}  // namespace qv
