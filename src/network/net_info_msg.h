#pragma once

#include "base/dictionary.h"
#include "base/message/message.h"

namespace qv {

/// The parsers of the message ids that the host handles itself.
class QV_SCRIPT NetInfoMsg {
public:
    NetInfoMsg() = delete;

    /// Registers the heartbeat's reply, unless it is there already.
    static void Init();
    static bool IsMainMsg(int id);
    /// Null for an id that is not registered.
    static Ref<MessageParser> GetMessageParser(int id);
    static void Clear();
};

/// The parsers of the message ids that go to the scripts. The connection's parse thread asks this registry first.
class QV_SCRIPT HotNetInfoMsg {
public:
    using Registry = Dictionary<int, Ref<MessageParser>>;

    HotNetInfoMsg() = delete;

    /// The registry itself, for scripts that fill it directly. That is to happen before connecting, or in a handler
    /// of the connection's messages, where the parse thread waits: a change made anywhere else reaches the parse
    /// thread at the start of the next frame's pump.
    QV_PROPERTY static const Ref<Registry>& mNetInfoHotDic();

    /// An id that is there already keeps its first parser, and the error is logged.
    static void AddMsg(int id, const Ref<MessageParser>& parser);
    static bool IsHotMsg(int id);
    /// Null for an id that is not registered.
    static Ref<MessageParser> GetMessageParser(int id);
    /// Teardown: the parsers go, and with them what the connection has queued, which they or their scripts made.
    static void Clear();

    /// For the connection, on the main thread: hands the parse thread the registry as it stands now. The connection
    /// does so as it connects, as its pump begins and after each message that the pump hands on.
    QV_NATIVE static void Publish();
    /// The parser that the parse thread uses for the id: the one that the registry held at the last `Publish`.
    QV_NATIVE static Ref<MessageParser> PublishedParser(int id);
};

}  // namespace qv
