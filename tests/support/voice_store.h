#pragma once

#include <string>

#include "base/file.h"
#include "platform/local_voice_service.h"

namespace qv::test {

/// A message put in the voice service's store, as an upload from `folder` would put it, with its id.
inline std::string StoreVoiceMessage(LocalVoiceService& service, const std::string& folder,
                                     const std::string& content) {
    const std::string path = folder + "/upload" + content;
    ReplaceFile(path, content);
    std::string id;
    const Callback<void(int, const std::string&, const std::string&)> take =
        [&](int, const std::string&, const std::string& fileId) { id = fileId; };
    service.onUploadFileComplete += take;
    service.UploadRecordedFile(path);
    service.Poll();
    service.onUploadFileComplete -= take;
    return id;
}

}  // namespace qv::test
