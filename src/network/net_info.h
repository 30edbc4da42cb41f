#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/message/message.h"

namespace qv {

/// A whole frame from the server, before its payload is parsed.
struct NetworkMsg {
    /// The frame's length field: the payload's length plus 8.
    int length = 0;
    int msgId = 0;
    std::vector<std::uint8_t> data;
};

/// A parsed server message, or a connection event, as the host's handlers and the scripts receive it.
struct QV_SCRIPT NetInfo {
    NetInfo() = default;
    /// As a script makes one, to hand on an event or a message of its own.
    NetInfo(int msgId, Ref<IMessage> obj) : msgId(msgId), obj(std::move(obj)) {}

    /// A message id, or an `ECM2` event.
    int msgId = 0;
    /// Null for an event and for an id that has no parser.
    Ref<IMessage> obj;
};

}  // namespace qv
