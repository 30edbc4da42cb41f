#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "base/event.h"
#include "core/singleton.h"
#include "network/net_info.h"

namespace qv {

namespace engine {
class TcpConnection;
}

namespace heart {
class Heartbeat;
}

/// The one connection to the game server: length-prefixed frames of Protocol Buffers messages over TCP.
///
/// An I/O thread reads and cuts frames, a parse thread turns them into messages, and `Update`, once a frame on the main
/// thread, hands at most 200 of them to the host's handlers or the scripts. The connection's events (`ECM2` Connect,
/// Disconnect, ConnectFail) travel in the same queue, in their place among the messages.
///
/// What waits for the pump is bounded by the settings `maxQueuedFrames` and `maxQueuedBytes`: at either, the connection
/// reads no further, and the pump lets it go on once half of that is left. Nothing is dropped for it.
///
/// A script's parser runs on the parse thread and may call any of the members below. Those that read or change the
/// connection take the lock that a parse holds, so that what the main thread asks of it waits for a parse under way,
/// and never finds it half changed.
class QV_SCRIPT CSNetwork final : public Singleton<CSNetwork> {
public:
    static constexpr int READ_BUFFER_SIZE = 16384;
    static constexpr int MaxDealPackPerFrame = 200;

    /// Takes (type, id, message). The connection never raises it.
    using LogCallback QV_DELEGATE = Callback<void(int type, int id, const Ref<IMessage>& message)>;
    QV_HANDLER(LogCallback) static inline Event<int, int, const Ref<IMessage>&> LogMessage;

    // Set by the application core and the script runtime, which this layer cannot see.
    /// The scripts' "MonitorEvent": what the host does not handle goes there. Nothing is delivered while it is empty.
    QV_NATIVE static inline Callback<void(const NetInfo&)> mMonitorEvent;
    /// Whether the client is in the main scene, where heartbeats go.
    QV_NATIVE static inline Callback<bool()> isInMainScene;
    /// The debug tools' protocol log, which gets (id, message, received).
    QV_NATIVE static inline Callback<void(int, const Ref<IMessage>&, bool)> addProtocolLog;
    /// Run on the parse thread as it begins and as it ends, so that script parsers can run on it.
    QV_NATIVE static inline Action onParseThreadBegin;
    QV_NATIVE static inline Action onParseThreadEnd;

    CSNetwork();
    ~CSNetwork() override;

    /// Stores the end point, makes sure that the parse thread runs, and connects afresh. The outcome is queued.
    void Connect(const std::string& host, int port);
    /// `Connect` that never starts the parse thread: server messages then wait for one.
    void ReqConnect(const std::string& host, int port);
    /// Connects again to the stored end point, unless the connection is up.
    void Reconection();
    /// Connects again to the stored end point, always.
    void SwitchLine();
    /// Ends the connection, or the attempt to make it. Nothing of it is heard any more: what it queued that the pump
    /// has not handed on yet is dropped.
    void Close();
    /// Stops the parse thread and waits for it: once this returns, no frame is taken.
    void CloseThread();
    /// Starts the parse thread afresh.
    void InIt();

    /// Frames the message (null: an empty payload) and writes it now. It changes nothing while not connected; a failed
    /// write is dropped, and one that stops part-way ends the connection.
    void SendMsg(int id, const Ref<IMessage>& message);
    /// The per-frame pump, for `Network` only: the heartbeat, then at most 200 queued messages. An error of a handler
    /// leaves it, and what is left waits for the next frame.
    void Update();

    /// Leaves both untouched unless the server's end point is an IPv4 address.
    void GetCurClientIpAndPort(Out<std::string> ip, Out<int> port) const;
    /// Asks the channel to end the game, and quits.
    void OnReturnToCheckVersion();

    /// False from the moment the loss of the connection is queued.
    QV_PROPERTY bool IsConnect() const;
    QV_PROPERTY bool IsAlive() const;
    /// 256 while there is no parse thread.
    QV_PROPERTY int threadState() const;
    /// The lengths of the parsed and of the raw queue.
    QV_PROPERTY int analyticPackageCount() const;
    QV_PROPERTY int distributionCount() const;

    QV_PROPERTY std::string host() const;
    QV_PROPERTY void host(const std::string& value);
    QV_PROPERTY std::string Host() const { return host(); }
    QV_PROPERTY int port() const;
    QV_PROPERTY void port(int value);
    /// Null while there is no socket.
    QV_PROPERTY Ref<engine::TcpConnection> Client() const;
    /// Null closes the current socket.
    QV_PROPERTY void Client(const Ref<engine::TcpConnection>& client);

    // The heartbeat, sent every 15 s of real time while in the main scene.
    /// The flag changes nothing.
    void HeartBeat(bool force);
    void ReqHeartbeatMessage(std::int64_t time);

    static std::uint32_t NetworkToHostOrder(std::uint32_t value);
    static int NetworkToHostOrder(int value);

    /// The lock of both queues, held for each parse, each dispatch and each member that reads or changes the
    /// connection. A handler may take it again.
    QV_NATIVE static std::recursive_mutex& Lock();
    /// Empties both queues (teardown).
    QV_NATIVE static void ClearQueues();

private:
    class Link;
    class ParseThread;

    void Open();
    void Dispatch();
    void OnHeartbeatReply(const NetInfo& info);

    std::string mhost;
    int mport = 0;

    std::int64_t time = 0;
    float heartBeatInterval = 15;
    float lastBeatTime = 0;
    // Real time may be 0 at the first one, so that cannot mean "none yet".
    bool mBeatSent = false;
    int checkTheTime = 0;
    Ref<heart::Heartbeat> heartBeat;

    Ref<engine::TcpConnection> client;
    std::unique_ptr<Link> mLink;
    std::unique_ptr<ParseThread> thread;
    // A parse thread that was stopped from its own parse, until it can be waited for.
    std::unique_ptr<ParseThread> retired;
};

}  // namespace qv
