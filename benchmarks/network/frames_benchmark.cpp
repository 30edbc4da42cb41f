/*
 * Measures how the network layer turns a byte stream into messages, and how it hands them to a
 * listener. One pseudo-random stream, built on first use and then shared, feeds both the frame
 * cutter and a plain copy of the same frames, so the ratio of the two compares equal work. The
 * pump is measured separately over a loopback connection, with its queue refilled while the clock
 * is paused.
 */
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "network/cs_network.h"
#include "network/frame_cutter.h"
#include "support/ratio.h"
#include "support/tcp_peer.h"

namespace qv::bench {
namespace {

constexpr std::size_t kReadSize = 16384;
constexpr std::size_t kStreamSize = 64 * kReadSize;
constexpr std::size_t kHeaderBytes = 8;

// Both sides allocate a block for each of some 4,000 frames, and their times moved apart by half with the heap's and
// the machine's memory speed from one run to the next; their instructions do not.
const Ratio kCutting("cutting 16 KB reads into frames / copying the frames out", "CutFrames", "CopyFrames", 5.0,
                     Ratio::kInstructions);

// Each cast keeps the low eight bits, so 500 becomes the bytes 0, 0, 1, 244.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

/// Frames of 20 to 500 bytes, and where each begins.
struct Stream {
    std::string bytes;
    std::vector<std::size_t> starts;
};

const Stream& Frames() {
    static const Stream stream = [] {
        Stream made;
        std::mt19937 random(3);
        // The length counts the header too, so its lower bound must stay at or above
        // `kHeaderBytes`, or the body's size below would wrap around.
        std::uniform_int_distribution<std::uint32_t> length(20, 500);
        while (made.bytes.size() < kStreamSize) {
            const std::uint32_t size = length(random);
            made.starts.push_back(made.bytes.size());
            // The start is recorded first, so the second header word numbers the frames from 1.
            made.bytes += BigEndian(size) + BigEndian(static_cast<std::uint32_t>(made.starts.size()));
            made.bytes += std::string(size - kHeaderBytes, static_cast<char>(size));
        }
        return made;
    }();
    return stream;
}

void CutFrames(benchmark::State& state) {
    const Stream& stream = Frames();
    const ByteView bytes = AsBytes(stream.bytes);
    std::vector<NetworkMsg> frames;
    frames.reserve(stream.starts.size());
    for (auto _ : state) {
        // A new cutter for each pass, so that no state carries over from the pass before.
        FrameCutter cutter(64 << 20);
        frames.clear();
        for (std::size_t at = 0; at < bytes.size(); at += kReadSize) {
            // The last frame may run past `kStreamSize`, so the final read can be shorter than the
            // others.
            cutter.Feed(bytes.subspan(at, std::min(kReadSize, bytes.size() - at)), frames);
        }
        if (frames.size() != stream.starts.size()) return state.SkipWithError("Frames were lost.");
        benchmark::DoNotOptimize(frames.data());
    }
    state.counters["frames"] = static_cast<double>(stream.starts.size());
}

// What cutting cannot do without: each frame copied into a buffer of its own.
void CopyFrames(benchmark::State& state) {
    const Stream& stream = Frames();
    std::vector<std::vector<std::uint8_t>> frames;
    frames.reserve(stream.starts.size());
    for (auto _ : state) {
        frames.clear();
        for (std::size_t i = 0; i < stream.starts.size(); ++i) {
            // A frame ends where the next begins, and the last one at the end of the stream.
            const std::size_t end = i + 1 < stream.starts.size() ? stream.starts[i + 1] : stream.bytes.size();
            std::vector<std::uint8_t>& frame = frames.emplace_back(end - stream.starts[i]);
            std::memcpy(frame.data(), stream.bytes.data() + stream.starts[i], frame.size());
        }
        benchmark::DoNotOptimize(frames.data());
    }
}

/// The pump handing 200 messages to the scripts, per message. The queue is filled through a loopback connection,
/// out of the timing.
void Pump(benchmark::State& state) {
    test::TcpServer server;
    const Ref<CSNetwork> net = CSNetwork::Instance();
    int delivered = 0;
    CSNetwork::mMonitorEvent = [&delivered](const NetInfo&) { ++delivered; };
    net->Connect(test::TcpServer::kHost, server.Port());
    test::TcpPeer peer = server.Accept();
    std::string batch;
    // A length of 8 is the header alone: these messages have no body.
    for (int i = 0; i < CSNetwork::MaxDealPackPerFrame; ++i) batch += BigEndian(kHeaderBytes) + BigEndian(7);
    for (auto _ : state) {
        state.PauseTiming();
        net->Update();
        peer.Send(batch);
        // The peer's bytes arrive asynchronously, so the clock stays paused until a full batch is
        // queued.
        while (net->analyticPackageCount() < CSNetwork::MaxDealPackPerFrame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Drops whatever the untimed update delivered, so that the check counts the timed one
        // alone.
        delivered = 0;
        state.ResumeTiming();
        net->Update();
        if (delivered != CSNetwork::MaxDealPackPerFrame) return state.SkipWithError("The pump missed messages.");
    }
    // The inverted rate is time divided by messages: 10 iterations of 200 messages in 1 ms give
    // 500 ns.
    state.counters["ns per message"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * CSNetwork::MaxDealPackPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    net->Close();
    net->CloseThread();
    CSNetwork::mMonitorEvent = {};
}

BENCHMARK(CutFrames);
BENCHMARK(CopyFrames);
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// repeat the much longer untimed refill as often.
BENCHMARK(Pump)->Iterations(10)->Unit(benchmark::kMicrosecond);

const OneCore kOneCore;

}  // namespace
}  // namespace qv::bench
