/*
 * Drives the network tests: one thread pumps frames and Network::Update, while the waits are
 * bounded by real time. Messages handed to the monitor hook collect in `received`. The hooks and
 * registries are static, so TearDown has to reset them for the next test.
 */
#include "network_fixture.h"

#include <thread>

#include "core/events/hot_hanlder_manager.h"
#include "network/net_info_msg.h"
#include "network/network.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

bool Await(const Callback<bool()>& condition, const Callback<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // step. The short sleep lets other threads work between steps.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

NetworkFixture::NetworkFixture() {
    CSNetwork::mMonitorEvent = [this](const NetInfo& info) { received.push_back(info); };
}

void NetworkFixture::TearDown() {
    // The connection stops first, while the hooks it may call are still set. The monitor hook
    // captures this fixture and must not outlive it.
    net->Close();
    net->CloseThread();
    NetInfoMsg::Clear();
    HotNetInfoMsg::Clear();
    CSNetwork::mMonitorEvent = {};
    CSNetwork::isInMainScene = {};
    HotHanlderManager::Instance()->Clear();
    Settings::Current() = mSettings;
    WorldFixture::TearDown();
}

void NetworkFixture::Pump() {
    RunFrames(1);
    Network::Instance()->Update();
}

bool NetworkFixture::PumpUntil(const Callback<bool()>& condition) {
    return Await(condition, [this] { Pump(); });
}

bool NetworkFixture::PumpUntilReceived(std::size_t count) {
    return PumpUntil([this, count] { return received.size() >= count; });
}

bool NetworkFixture::AwaitParsed(int count) {
    return AwaitQueued(count, 0);
}

bool NetworkFixture::AwaitQueued(int parsed, int raw) {
    return Await(
        [this, parsed, raw] { return net->analyticPackageCount() >= parsed && net->distributionCount() >= raw; },
        [] {});
}

std::vector<int> NetworkFixture::ReceivedIds() const {
    std::vector<int> ids;
    for (const NetInfo& info : received) ids.push_back(info.msgId);
    return ids;
}

}  // namespace qv::test
