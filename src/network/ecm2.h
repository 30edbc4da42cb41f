#pragma once

#include "base/script.h"

namespace qv {

/// The connection's events and the message ids that the host knows. Events share the id space of server messages.
enum class QV_SCRIPT ECM2 {
    /// The socket connected.
    Connect = 101,
    /// The connection was lost: the server closed it, a read failed or a frame made no sense.
    Disconnect = 102,
    ConnectFail = 103,
    /// Client to server, body `heart.Heartbeat`.
    ReqHeartbeatMessage = 100101,
    /// Server to client, body `heart.Heartbeat`.
    ResHeartbeatMessage = 100102,
    /// Server to client, body `move.ObjectMoveResponse`.
    ResObjectMoveMessage = 238102,
    /// Server to client, body `move.ObjectMoveResponse`.
    ResObjectChangePositionMessage = 238104,
};

}  // namespace qv
