/*
 * Starts the six kinds of voice request and ties each to its outcome. A start first stores the
 * path or file id that IsMine will compare, then calls the service and passes its code to Await
 * with the values a refused request reports. Those values have to follow the argument order of the
 * matching event.
 */
#include "platform/voice_delegates.h"

#include "engine/world/application.h"

namespace qv {
namespace {

std::string RecordingPath(int number) {
    return engine::Application::PersistentFolder() + "/" + std::to_string(number) + ".silk";
}

}  // namespace

void AudioRecordDelegateImpl::start() {
    // The number is used before it is raised, so the first message goes to 0.silk and the second
    // to 1.silk.
    mPath = RecordingPath(sCounter++);
    Await(Voice().StartRecording(mPath), -1, std::string());
}

void AudioStreamingRecordDelegateImpl::start(const std::string& language) {
    mPath = RecordingPath(sCounter++);
    Await(Voice().StartRecordingWithStreamingRecognition(mPath, language), -1, std::string(), std::string(),
          std::string());
}

void FileUploadDelegateImpl::start(const std::string& path) {
    mPath = path;
    const int code = Voice().UploadRecordedFile(path);
    Await(code, code, mPath, std::string());
}

void FileDownloadDelegateImpl::start(const std::string& fileId, const std::string& path) {
    mFileId = fileId;
    mPath = path;
    const int code = Voice().DownloadRecordedFile(fileId, path);
    Await(code, code, mPath, mFileId);
}

void AudioPlayDelegateImpl::start(const std::string& path) {
    mPath = path;
    const int code = Voice().PlayRecordedFile(path);
    Await(code, code, mPath);
}

void ConvertTextDelegateImpl::start(const std::string& fileId) {
    mFileId = fileId;
    const int code = Voice().SpeechToText(fileId);
    Await(code, code, mFileId, std::string());
}

}  // namespace qv
