/*
 * Imitates a voice service in memory and in local files. A request first gets an immediate code
 * from Accept; if it is taken, its result is decided on the spot and queued by Later as a report.
 * Poll delivers the queued reports through the callbacks, so callers learn results only while they
 * keep polling. Recordings pass from StopRecording through upload into the store, and from there
 * by file id to download or conversion.
 */
#include "platform/local_voice_service.h"

#include "base/error.h"
#include "base/file.h"
#include "base/numbers.h"

namespace qv {
namespace {

constexpr std::string_view kRecordingMark = "local voice message, ms: ";

}  // namespace

void LocalVoiceService::ReportEndpoints(int kind, std::vector<std::string> ids) {
    // The count handed to the callback comes from the list itself, so the two always match.
    Later([this, kind, ids = std::move(ids)] { onEndpointsUpdateInfo(kind, static_cast<int>(ids.size()), ids); });
}

void LocalVoiceService::ReportEvent(int type, int subType, std::string data) {
    Later([this, type, subType, data = std::move(data)] { onEvent(type, subType, data); });
}

// A refusal set by the test hook wins over the state check, and a stored kOk counts as no refusal.
// Init is the one request that passes before initialisation.
int LocalVoiceService::Accept(Request request) const {
    const auto refused = mRefused.find(request);
    if (refused != mRefused.end() && refused->second != kOk) return refused->second;
    return request == Request::Init || mInitialised ? kOk : kNotInitialised;
}

int LocalVoiceService::Outcome(Request request) const {
    const auto failing = mFailing.find(request);
    return failing == mFailing.end() ? kOk : failing->second;
}

void LocalVoiceService::Later(Action report) {
    mPending.push_back(std::move(report));
}

void LocalVoiceService::Poll() {
    // What a report starts is delivered by the next poll.
    const std::vector<Action> due = std::exchange(mPending, {});
    for (const Action& report : due) report();
}

int LocalVoiceService::Init(const std::string& /*appId*/, const std::string& /*openId*/) {
    const int code = Accept(Request::Init);
    // A refused Init also ends an earlier successful one.
    mInitialised = code == kOk;
    return code;
}

// The store, the played list and the refusals and failures that were set stay as they are, so
// uploaded messages can still be fetched after another Init.
void LocalVoiceService::Uninit() {
    mInitialised = false;
    mInRoom = false;
    mHasAuth = false;
    // A recording under way ends with the service, as what it owed goes.
    mRecording.clear();
    mPending.clear();
}

int LocalVoiceService::EnterRoom(const std::string& /*roomId*/, int /*roomType*/, ByteView authBuffer) {
    // Missing credentials are reported ahead of any refusal or missing initialisation.
    const int code = authBuffer.empty() ? kBadAuth : Accept(Request::EnterRoom);
    if (code != kOk) return code;
    // Read now rather than at delivery, so a later call to Fail does not change a request already
    // under way.
    const int outcome = Outcome(Request::EnterRoom);
    Later([this, outcome] {
        // The room counts as entered only from this poll on; until then the microphone, the
        // speaker and ExitRoom give kNotInitialised.
        mInRoom = outcome == kOk;
        onEnterRoomComplete(outcome, outcome == kOk ? "" : "refused by the room");
    });
    return kOk;
}

int LocalVoiceService::ExitRoom() {
    if (!mInRoom) return kNotInitialised;
    Later([this] {
        mInRoom = false;
        onExitRoomComplete(kOk, "");
    });
    return kOk;
}

int LocalVoiceService::EnableMic(bool /*enable*/) {
    return mInRoom ? kOk : kNotInitialised;
}

int LocalVoiceService::EnableSpeaker(bool /*enable*/) {
    return mInRoom ? kOk : kNotInitialised;
}

int LocalVoiceService::SetSpeakerVolume(int volume) {
    return volume >= 0 && volume <= 200 ? kOk : kBusy;
}

int LocalVoiceService::ApplyPTTAuthbuffer(ByteView authBuffer) {
    mHasAuth = !authBuffer.empty();
    return mHasAuth ? kOk : kBadAuth;
}

int LocalVoiceService::StartRecording(const std::string& path) {
    const int code = mHasAuth ? Accept(Request::Record) : kBadAuth;
    if (code != kOk) return code;
    // A non-empty path is the mark of a recording under way, so only one can run at a time.
    if (!mRecording.empty()) return kBusy;
    mRecording = path;
    mStreaming = false;
    mRecordStart = std::chrono::steady_clock::now();
    return kOk;
}

int LocalVoiceService::StartRecordingWithStreamingRecognition(const std::string& path,
                                                              const std::string& /*language*/) {
    const int code = StartRecording(path);
    // Must follow StartRecording, which clears the flag for a plain recording.
    mStreaming = code == kOk;
    return code;
}

int LocalVoiceService::StopRecording() {
    if (mRecording.empty()) return kNotInitialised;
    // Taking the path out ends the recording whatever its outcome, so a new one can start before
    // the report is delivered.
    const std::string path = std::exchange(mRecording, {});
    const int outcome = Outcome(Request::Record);
    const auto elapsed = std::chrono::steady_clock::now() - mRecordStart;
    if (outcome == kOk) {
        // The file holds no sound, only the mark and the length: 1.5 seconds give "local voice
        // message, ms: 1500", from which GetVoiceFileDuration reads 1500. A failing recording
        // writes nothing.
        ReplaceFile(path, std::string(kRecordingMark) +
                              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    }
    if (mStreaming) {
        Later([this, outcome, path] { onStreamingRecognitionComplete(outcome, "", path, ""); });
    } else {
        Later([this, outcome, path] { onRecordFileComplete(outcome, path); });
    }
    return kOk;
}

int LocalVoiceService::UploadRecordedFile(const std::string& path) {
    const int code = Accept(Request::Upload);
    if (code != kOk) return code;
    int outcome = Outcome(Request::Upload);
    std::string fileId;
    if (outcome == kOk && !FileExists(path)) outcome = kNoSuchFile;
    if (outcome == kOk) {
        // Numbers are used up only by successful uploads, the first being "local-0". The store
        // keeps the content, so changing or deleting the file afterwards does not affect the
        // message.
        fileId = "local-" + std::to_string(mNextFileId++);
        mStore[fileId] = ReadFile(path);
    }
    Later([this, outcome, path, fileId] { onUploadFileComplete(outcome, path, fileId); });
    return kOk;
}

int LocalVoiceService::DownloadRecordedFile(const std::string& fileId, const std::string& path) {
    const int code = Accept(Request::Download);
    if (code != kOk) return code;
    int outcome = Outcome(Request::Download);
    const auto stored = mStore.find(fileId);
    if (outcome == kOk && stored == mStore.end()) outcome = kNoSuchFile;
    // Reached only with a valid iterator, since an unknown id has already turned the outcome into
    // kNoSuchFile. A failure set by Fail keeps its own code even then.
    if (outcome == kOk) ReplaceFile(path, stored->second);
    Later([this, outcome, path, fileId] { onDownloadFileComplete(outcome, path, fileId); });
    return kOk;
}

int LocalVoiceService::PlayRecordedFile(const std::string& path) {
    const int code = Accept(Request::Play);
    if (code != kOk) return code;
    int outcome = Outcome(Request::Play);
    if (outcome == kOk && !FileExists(path)) outcome = kNoSuchFile;
    // Noted at the request, so Played lists the file before its completion is reported.
    if (outcome == kOk) mPlayed.push_back(path);
    Later([this, outcome, path] { onPlayFileComplete(outcome, path); });
    return kOk;
}

int LocalVoiceService::StopPlayFile() {
    return kOk;
}

int LocalVoiceService::GetVoiceFileDuration(const std::string& path) {
    if (!FileExists(path)) return 0;
    const std::string content = ReadFile(path);
    // A missing file, one without the mark and one whose rest is not a number all give 0.
    if (!content.starts_with(kRecordingMark)) return 0;
    return TryParse<int>(std::string_view(content).substr(kRecordingMark.size())).value_or(0);
}

// There is no recogniser here: a message that the store has converts to the empty text.
int LocalVoiceService::SpeechToText(const std::string& fileId) {
    const int code = Accept(Request::SpeechToText);
    if (code != kOk) return code;
    int outcome = Outcome(Request::SpeechToText);
    // Looks in the store by file id, so a recording must have been uploaded first; a local path is
    // not found.
    if (outcome == kOk && !mStore.contains(fileId)) outcome = kNoSuchFile;
    Later([this, outcome, fileId] { onSpeechToTextComplete(outcome, fileId, ""); });
    return kOk;
}

}  // namespace qv
