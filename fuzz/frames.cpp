// The server's byte stream: cut into frames, each read by the parser of its id, as the connection's parse thread does.
// The first byte says where the reads end, so that frames also come split.
#include <cstdint>
#include <vector>

#include "base/error.h"
#include "base/message/message.h"
#include "network/frame_cutter.h"
#include "network/schema/heart.proto.h"
#include "network/schema/move.proto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    if (size == 0) return 0;
    const std::size_t readLength = data[0] % 64 + 1;
    FrameCutter cutter(1 << 16);
    std::vector<NetworkMsg> frames;
    try {
        for (std::size_t at = 1; at < size; at += readLength) {
            cutter.Feed(ByteView(data + at, std::min(readLength, size - at)), frames);
        }
    } catch (const Error&) {
        // A frame that makes no sense ends the stream; those before it still count.
    }
    for (const NetworkMsg& frame : frames) {
        const Ref<MessageParser> parsers[] = {heart::Heartbeat::Parser(), move::ObjectMoveResponse::Parser(),
                                              move::PlayerMoveRequest::Parser()};
        try {
            parsers[static_cast<unsigned>(frame.msgId) % 3]->ParseFrom(frame.data);
        } catch (const Error&) {
        }
    }
    return 0;
}
