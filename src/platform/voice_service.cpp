/*
 * Keeps the one service reference that the process shares, and builds the authentication digest.
 */
#include "platform/voice_service.h"

#include "base/md5.h"
#include "platform/local_voice_service.h"

namespace qv {
namespace {

Ref<VoiceService>& TheService() {
    static Ref<VoiceService> service;
    return service;
}

}  // namespace

Ref<VoiceService> VoiceService::Current() {
    Ref<VoiceService>& service = TheService();
    if (!service) service = New<LocalVoiceService>();
    return service;
}

// Holders of the earlier reference keep it; an empty one makes the next Current() create a local
// service.
void VoiceService::Current(const Ref<VoiceService>& service) {
    TheService() = service;
}

std::vector<std::uint8_t> VoiceService::GenAuthBuffer(int appId, const std::optional<std::string>& roomId,
                                                      const std::string& openId, const std::string& key) {
    // No room leaves an empty second line: app 7 and user u give "7", "", "u" and the key.
    const std::string text = std::to_string(appId) + "\n" + roomId.value_or("") + "\n" + openId + "\n" + key;
    const std::string digest = Md5::Of(AsBytes(text));
    return {digest.begin(), digest.end()};
}

}  // namespace qv
