#include "network/cs_network.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <stop_token>
#include <thread>

#include "base/numbers.h"
#include "base/text.h"
#include "core/events/hot_hanlder_manager.h"
#include "core/settings.h"
#include "engine/net/tcp_connection.h"
#include "engine/world/application.h"
#include "engine/world/log.h"
#include "engine/world/time.h"
#include "network/cs_server_time.h"
#include "network/ecm2.h"
#include "network/frame_cutter.h"
#include "network/net_info_msg.h"
#include "network/network.h"
#include "network/schema/heart.proto.h"
#include "platform/cs_constant_main.h"
#include "platform/qu_dao_interface.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr auto kSendTimeout = 1000ms;
constexpr auto kParsePause = 1ms;
constexpr int kHeaderBytes = 8;
constexpr int kMaxUnanswered = 3;

// C#'s thread states, which the scripts read.
constexpr int kBackground = 4;
constexpr int kStopped = 16;
constexpr int kAborted = 256;

/// Held by each member that a script's parser may call, as the parse itself holds it.
using PassLock = std::lock_guard<std::recursive_mutex>;

/// Which connection an entry came from, so that closing it can take back what it left in the queues.
using LinkId = std::uint64_t;

/// A frame for the parse thread, or an event that keeps its place among the frames.
struct RawEntry {
    NetworkMsg frame;
    bool isEvent = false;
    LinkId link = 0;
};

struct ParsedEntry {
    NetInfo info;
    LinkId link = 0;
    /// The length of the frame that it came from; 0 for an event.
    std::size_t bytes = 0;
};

/// What the server has sent that the pump has not handed on: frames, raw or parsed, and their lengths.
struct Waiting {
    std::size_t frames = 0;
    std::size_t bytes = 0;

    void Add(std::size_t length) {
        ++frames;
        bytes += length;
    }
    void Take(std::size_t length) {
        --frames;
        bytes -= length;
    }
};

/// The queues are the process's, and outlive every static that might still use them.
struct Queues {
    // Held for each parse and each dispatch, so that a handler sees no parse under way.
    std::recursive_mutex pass;
    // Guards what follows, and is held only to add or take: the I/O thread never waits on a handler.
    std::mutex data;
    std::deque<RawEntry> raw;
    std::deque<ParsedEntry> parsed;
    Waiting waiting;
    // While a parse thread runs, events go through the raw queue, so that they keep their order. A count: one that was
    // stopped from its own parse ends after the next one has begun.
    int parsing = 0;
    // The connection whose frame is under parse, and whether it has been forgotten since: a script's parser may close
    // it from the parse itself, before the frame's message is queued.
    LinkId underParse = 0;
    bool underParseForgotten = false;
};

// Set on the parse threads, whose scripts' parsers may connect.
thread_local bool tParsing = false;

Queues& TheQueues() {
    static Queues& queues = *new Queues;
    return queues;
}

std::size_t LengthOf(const RawEntry& entry) {
    return entry.isEvent ? 0 : static_cast<std::size_t>(entry.frame.length);
}

void QueueEvent(ECM2 event, LinkId link) {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.data);
    if (queues.parsing > 0) {
        queues.raw.push_back({{0, static_cast<int>(event), {}}, true, link});
    } else {
        queues.parsed.push_back({{static_cast<int>(event), nullptr}, link});
    }
}

/// Drops what the connection left in both queues, the frame that is being parsed included: that parse holds
/// `pass`, and its message is queued before the parse lets go.
void Forget(LinkId link) {
    Queues& queues = TheQueues();
    const std::lock_guard pass(queues.pass);
    const std::lock_guard lock(queues.data);
    if (queues.underParse == link) queues.underParseForgotten = true;
    std::erase_if(queues.raw, [&](const RawEntry& entry) {
        if (entry.link != link) return false;
        if (!entry.isEvent) queues.waiting.Take(LengthOf(entry));
        return true;
    });
    std::erase_if(queues.parsed, [&](const ParsedEntry& entry) {
        if (entry.link != link) return false;
        if (entry.bytes > 0) queues.waiting.Take(entry.bytes);
        return true;
    });
}

void WriteBigEndian(std::uint32_t value, std::uint8_t* bytes) {
    for (int i = 3; i >= 0; --i, value >>= 8) bytes[i] = static_cast<std::uint8_t>(value);
}

}  // namespace

/// What one connection reports, on the I/O thread. Each connection has its own, so a new one starts with no bytes of
/// the last, and once `Close` has returned nothing of the old one is heard: what it queued before is dropped then.
///
/// It holds reading once what waits for the pump reaches a bound, so that a server that sends faster than the client
/// takes fills the system's buffers and its own, not the client's memory. The pump lets it read again.
class CSNetwork::Link final : public engine::TcpObserver {
public:
    explicit Link(const Settings& settings)
        : mCutter(static_cast<std::uint32_t>(std::max(settings.maxFrameBytes, 0))),
          mMaxFrames(static_cast<std::size_t>(std::max(settings.maxQueuedFrames, 1))),
          mMaxBytes(static_cast<std::size_t>(std::max(settings.maxQueuedBytes, 1))) {}

    LinkId Id() const { return mId; }

    /// Whether reading is held and what waits has fallen to half of the bound. Reading may then go on.
    bool TakeResume() {
        if (!mHeld) return false;
        Queues& queues = TheQueues();
        {
            const std::lock_guard lock(queues.data);
            if (queues.waiting.frames > mMaxFrames / 2 || queues.waiting.bytes > mMaxBytes / 2) return false;
        }
        return mHeld.exchange(false);
    }

    void OnConnected() noexcept override { QueueEvent(ECM2::Connect, mId); }
    void OnConnectFailed() noexcept override { QueueEvent(ECM2::ConnectFail, mId); }
    void OnDisconnected() noexcept override { QueueEvent(ECM2::Disconnect, mId); }

    // A frame that makes no sense raises, which ends the connection with `OnDisconnected`.
    bool OnReceived(ByteView bytes) override {
        try {
            mCutter.Feed(bytes, mFrames);
        } catch (...) {
            Flush();
            throw;
        }
        if (Flush()) return true;
        mHeld = true;
        return false;
    }

private:
    /// Whether there is room for more.
    bool Flush() {
        Queues& queues = TheQueues();
        const std::lock_guard lock(queues.data);
        for (NetworkMsg& frame : mFrames) {
            queues.waiting.Add(static_cast<std::size_t>(frame.length));
            queues.raw.push_back({std::move(frame), false, mId});
        }
        mFrames.clear();
        return queues.waiting.frames < mMaxFrames && queues.waiting.bytes < mMaxBytes;
    }

    static inline std::atomic<LinkId> sLastId = 0;

    const LinkId mId = ++sLastId;
    FrameCutter mCutter;
    std::vector<NetworkMsg> mFrames;
    const std::size_t mMaxFrames;
    const std::size_t mMaxBytes;
    std::atomic<bool> mHeld = false;
};

/// The thread that parses one frame a pass, with a pause of 1 ms after each. It stops when asked, between passes.
class CSNetwork::ParseThread {
public:
    // Events queue behind the frames from now on, not only once the thread runs: one that is slow to start would
    // let a disconnect overtake the frames before it.
    ParseThread() {
        {
            Queues& queues = TheQueues();
            const std::lock_guard lock(queues.data);
            ++queues.parsing;
        }
        mThread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }

    bool Alive() const { return !mDone; }
    bool IsCurrent() const { return mThread.get_id() == std::this_thread::get_id(); }
    /// Ends the thread after its pass, without waiting for it.
    void RequestStop() { mThread.request_stop(); }
    /// For the thread itself, whose owner goes while it runs: it ends after its pass and then deletes this.
    void Abandon() {
        RequestStop();
        mThread.detach();
        mAbandoned = true;
    }

private:
    void Run(const std::stop_token& stop) {
        tParsing = true;
        if (onParseThreadBegin) engine::RunLogged([] { onParseThreadBegin(); });
        while (!stop.stop_requested()) {
            Pass(stop);
            Pause(stop);
        }
        Finish();
        if (onParseThreadEnd) engine::RunLogged([] { onParseThreadEnd(); });
        mDone = true;
        if (mAbandoned) delete this;
    }

    /// 1 ms, or less if the thread is asked to stop.
    void Pause(const std::stop_token& stop) {
        std::unique_lock lock(mPauseMutex);
        mPause.wait_for(lock, stop, kParsePause, [] { return false; });
    }

    void Pass(const std::stop_token& stop) {
        Queues& queues = TheQueues();
        if (!HasRaw()) return;
        // Not a plain wait: a handler that holds the lock may be waiting for this thread to stop.
        std::unique_lock pass(queues.pass, std::defer_lock);
        while (!pass.try_lock()) {
            Pause(stop);
            if (stop.stop_requested()) return;
        }
        RawEntry entry;
        {
            const std::lock_guard lock(queues.data);
            if (queues.raw.empty()) return;
            entry = std::move(queues.raw.front());
            queues.raw.pop_front();
            queues.underParse = entry.link;
            queues.underParseForgotten = false;
        }
        const int id = entry.frame.msgId;
        const std::size_t length = LengthOf(entry);
        NetInfo info{id, nullptr};
        const bool parsed = entry.isEvent || Parse(entry, info);
        const std::lock_guard lock(queues.data);
        const bool forgotten = std::exchange(queues.underParseForgotten, false);
        queues.underParse = 0;
        if (!parsed || forgotten) {
            queues.waiting.Take(length);
            return;
        }
        queues.parsed.push_back({std::move(info), entry.link, length});
    }

    /// False for a frame that is dropped.
    static bool Parse(const RawEntry& entry, NetInfo& info) {
        const int id = entry.frame.msgId;
        // 0 is no message id and no event: such a frame is dropped, not handed on as a message without a parser.
        if (id == 0) return false;
        Ref<MessageParser> parser = HotNetInfoMsg::PublishedParser(id);
        if (!parser) parser = NetInfoMsg::GetMessageParser(id);
        try {
            if (parser) info.obj = Network::Deserializes_New(entry.frame.data, *parser, id);
        } catch (const std::exception&) {
            engine::Log::Error(" 解析异常  " + std::to_string(id));
            return false;
        }
        return true;
    }

    static bool HasRaw() {
        Queues& queues = TheQueues();
        const std::lock_guard lock(queues.data);
        return !queues.raw.empty();
    }

    // Events that wait for a parse keep their place no longer: they go to the pump, which needs no thread.
    static void Finish() {
        Queues& queues = TheQueues();
        const std::lock_guard lock(queues.data);
        if (--queues.parsing > 0) return;
        std::deque<RawEntry> frames;
        for (RawEntry& entry : queues.raw) {
            if (entry.isEvent) {
                queues.parsed.push_back({{entry.frame.msgId, nullptr}, entry.link});
            } else {
                frames.push_back(std::move(entry));
            }
        }
        queues.raw = std::move(frames);
    }

    std::mutex mPauseMutex;
    std::condition_variable_any mPause;
    std::atomic<bool> mDone = false;
    // Only the thread itself sets and reads it.
    bool mAbandoned = false;
    std::jthread mThread;  // Last, so that it is joined before what it uses goes.
};

CSNetwork::CSNetwork() : heartBeat(New<heart::Heartbeat>()) {}

CSNetwork::~CSNetwork() {
    const PassLock pass(Lock());
    Close();
    CloseThread();
    // Dropped from the parse itself: that thread cannot be waited for, and ends after its pass on its own.
    if (retired && retired->IsCurrent()) retired.release()->Abandon();
}

std::recursive_mutex& CSNetwork::Lock() {
    return TheQueues().pass;
}

void CSNetwork::ClearQueues() {
    Queues& queues = TheQueues();
    const std::lock_guard pass(queues.pass);
    const std::lock_guard lock(queues.data);
    queues.raw.clear();
    queues.parsed.clear();
    queues.waiting = {};
}

void CSNetwork::Connect(const std::string& host, int port) {
    const PassLock pass(Lock());
    mhost = host;
    mport = port;
    if (!IsAlive()) InIt();
    Close();
    Open();
}

void CSNetwork::ReqConnect(const std::string& host, int port) {
    const PassLock pass(Lock());
    CSConstantMain::NextCanMoveRequestTime = 0;
    Close();
    mhost = host;
    mport = port;
    Open();
}

void CSNetwork::Reconection() {
    const PassLock pass(Lock());
    if (IsConnect()) return;
    CSConstantMain::NextCanMoveRequestTime = 0;
    Connect(mhost, mport);
}

void CSNetwork::SwitchLine() {
    // The end point is read under the lock too, which a script's parser may be changing meanwhile.
    const PassLock pass(Lock());
    Connect(mhost, mport);
}

void CSNetwork::Open() {
    // The parsers that the scripts put in their registry before connecting hold from the first frame. A connect from a
    // parser on the parse thread leaves that to the pump, as the main thread may be changing the registry meanwhile.
    if (!tParsing) HotNetInfoMsg::Publish();
    checkTheTime = 0;
    heartBeatInterval = 15;
    CSConstantMain::mHeartbeatNum = 0;
    mLink = std::make_unique<Link>(Settings::Current());
    try {
        client = New<engine::TcpConnection>(mhost, mport, kSendTimeout, *mLink);
    } catch (const std::exception&) {
        // An end point that cannot be used fails as the attempt's own outcome, which `Close` takes back like any other.
        mLink->OnConnectFailed();
    }
}

void CSNetwork::Close() {
    const PassLock pass(Lock());
    // Closing also ends an attempt that has not connected yet, whose outcome would otherwise be queued later.
    if (client) client->Close();
    client = nullptr;
    // Nothing more is reported now, so what the connection left in the queues is all there is of it.
    if (mLink) Forget(mLink->Id());
    mLink.reset();
}

void CSNetwork::CloseThread() {
    const PassLock pass(Lock());
    // Asked from the parse itself, by a script's parser: the thread cannot wait for itself. It takes no frame after
    // this pass, and the next stop from elsewhere waits for it.
    if (thread && thread->IsCurrent()) {
        thread->RequestStop();
        if (retired && !retired->IsCurrent()) retired.reset();
        if (!retired) retired = std::move(thread);
        thread.reset();
        return;
    }
    thread.reset();
    if (retired && !retired->IsCurrent()) retired.reset();
}

void CSNetwork::InIt() {
    const PassLock pass(Lock());
    CloseThread();
    thread = std::make_unique<ParseThread>();
}

bool CSNetwork::IsConnect() const {
    const PassLock pass(Lock());
    return client && client->Connected();
}

std::string CSNetwork::host() const {
    const PassLock pass(Lock());
    return mhost;
}

void CSNetwork::host(const std::string& value) {
    const PassLock pass(Lock());
    mhost = value;
}

int CSNetwork::port() const {
    const PassLock pass(Lock());
    return mport;
}

void CSNetwork::port(int value) {
    const PassLock pass(Lock());
    mport = value;
}

bool CSNetwork::IsAlive() const {
    const PassLock pass(Lock());
    return thread && thread->Alive();
}

int CSNetwork::threadState() const {
    const PassLock pass(Lock());
    if (!thread) return kAborted;
    return thread->Alive() ? kBackground : kBackground | kStopped;
}

int CSNetwork::analyticPackageCount() const {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.data);
    return static_cast<int>(queues.parsed.size());
}

int CSNetwork::distributionCount() const {
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.data);
    return static_cast<int>(queues.raw.size());
}

Ref<engine::TcpConnection> CSNetwork::Client() const {
    const PassLock pass(Lock());
    return client;
}

void CSNetwork::Client(const Ref<engine::TcpConnection>& value) {
    const PassLock pass(Lock());
    if (value == client) return;
    // The connection that is replaced would go on reporting into the queue.
    Close();
    client = value;
}

void CSNetwork::SendMsg(int id, const Ref<IMessage>& message) {
    // A send may wait up to its time limit for room, which must not hold up the parse: it keeps the connection alive
    // instead, and a close meanwhile ends the wait.
    Ref<engine::TcpConnection> connection;
    {
        const PassLock pass(Lock());
        if (!client || !client->Connected()) return;
        connection = client;
    }
    try {
        const std::vector<std::uint8_t> payload = message ? Encode(*message) : std::vector<std::uint8_t>();
        std::vector<std::uint8_t> frame(kHeaderBytes + payload.size());
        WriteBigEndian(static_cast<std::uint32_t>(frame.size()), frame.data());
        WriteBigEndian(static_cast<std::uint32_t>(id), frame.data() + 4);
        std::copy(payload.begin(), payload.end(), frame.begin() + kHeaderBytes);
        connection->Send(frame);
    } catch (const std::exception&) {
        // A write that fails is dropped; one that stops part-way has ended the connection, which reports that.
    }
}

void CSNetwork::Update() {
    HeartBeat(false);
    HotNetInfoMsg::Publish();
    Dispatch();
    // After the handlers, which may have closed the connection or made a new one.
    const PassLock pass(Lock());
    if (client && mLink && mLink->TakeResume()) client->ResumeReading();
}

void CSNetwork::Dispatch() {
    Queues& queues = TheQueues();
    for (int dealt = 0; dealt < MaxDealPackPerFrame; ++dealt) {
        const std::lock_guard pass(queues.pass);
        NetInfo info;
        {
            const std::lock_guard lock(queues.data);
            if (queues.parsed.empty()) return;
            ParsedEntry& entry = queues.parsed.front();
            if (entry.bytes > 0) queues.waiting.Take(entry.bytes);
            info = std::move(entry.info);
            queues.parsed.pop_front();
        }
        // Nothing queued has id 0 (the parse drops such frames, events are 101 to 103): a guard for any later path.
        if (info.msgId == 0) continue;
        if (NetInfoMsg::IsMainMsg(info.msgId)) {
            OnHeartbeatReply(info);
            continue;
        }
        // The parse thread waits while a handler runs, so a parser that the handler registered or removed holds for the
        // next frame that it parses, also when the handler raised.
        try {
            if (addProtocolLog) addProtocolLog(info.msgId, info.obj, true);
            if (mMonitorEvent) mMonitorEvent(info);
        } catch (...) {
            HotNetInfoMsg::Publish();
            throw;
        }
        HotNetInfoMsg::Publish();
    }
}

void CSNetwork::HeartBeat(bool /*force*/) {
    std::int64_t stamp = 0;
    {
        const PassLock pass(Lock());
        if (!client || !isInMainScene || !isInMainScene()) return;
        const float now = engine::Time::RealNow();
        if (mBeatSent && now - lastBeatTime < heartBeatInterval) return;
        if (checkTheTime >= kMaxUnanswered) {
            // Three without a reply: this one is skipped, and the next frame's goes.
            checkTheTime = 0;
            return;
        }
        mBeatSent = true;
        lastBeatTime = now;
        time = stamp = static_cast<std::int64_t>(now);
        ++checkTheTime;
    }
    // Outside the lock: the scripts hear of the ping.
    ReqHeartbeatMessage(stamp);
}

void CSNetwork::ReqHeartbeatMessage(std::int64_t stamp) {
    heartBeat->clientTime(stamp);
    SendMsg(static_cast<int>(ECM2::ReqHeartbeatMessage), heartBeat);
    HotHanlderManager::Instance()->SendEvent(HEvent::Hot_UpdateStartCheckPing);
}

void CSNetwork::OnHeartbeatReply(const NetInfo& info) {
    const Ref<heart::Heartbeat> reply = Network::Deserialize<heart::Heartbeat>(info);
    checkTheTime = 0;
    // Only every other reply since the connect sets the clock.
    if (CSConstantMain::mHeartbeatNum == 0) CSServerTime::Instance()->refreshTime(reply);
    if (++CSConstantMain::mHeartbeatNum > 1) CSConstantMain::mHeartbeatNum = 0;
}

void CSNetwork::GetCurClientIpAndPort(Out<std::string> ip, Out<int> port) const {
    const PassLock pass(Lock());
    if (!client) return;
    const std::optional<engine::TcpEndPoint> remote = client->RemoteEndPoint();
    if (!remote) return;
    const std::string text = remote->address + ":" + std::to_string(remote->port);
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() != 2) return;
    ip = std::string(parts[0]);
    port = TryParse<int>(parts[1]).value_or(0);
}

void CSNetwork::OnReturnToCheckVersion() {
    QuDaoInterface::Instance()->FinishGame();
    engine::Application::Quit();
}

std::uint32_t CSNetwork::NetworkToHostOrder(std::uint32_t value) {
    return __builtin_bswap32(value);
}

int CSNetwork::NetworkToHostOrder(int value) {
    return static_cast<int>(__builtin_bswap32(static_cast<std::uint32_t>(value)));
}

}  // namespace qv
