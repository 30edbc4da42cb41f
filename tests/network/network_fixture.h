#pragma once

#include <string>
#include <vector>

#include "core/settings.h"
#include "network/cs_network.h"
#include "support/tcp_peer.h"
#include "support/world_fixture.h"

namespace qv::test {

/// A world on the driven clock, the connection, and a server on loopback. What the pump hands to the scripts is
/// written down in `received`.
class NetworkFixture : public WorldFixture {
protected:
    NetworkFixture();
    void TearDown() override;

    /// Runs frames, each with the network step, until the condition holds. False if `kPatience` of real time passes.
    [[nodiscard]] bool PumpUntil(const Callback<bool()>& condition);
    /// One frame with the network step.
    void Pump();
    /// Pumps until this many messages have been received in all.
    [[nodiscard]] bool PumpUntilReceived(std::size_t count);
    /// Waits, without pumping, until the parse thread has queued this many.
    [[nodiscard]] bool AwaitParsed(int count);
    /// Waits, without pumping, until the parsed and the raw queue hold at least this many.
    [[nodiscard]] bool AwaitQueued(int parsed, int raw);

    /// The ids received so far.
    std::vector<int> ReceivedIds() const;

    Ref<CSNetwork> net = CSNetwork::Instance();
    TcpServer server;
    std::vector<NetInfo> received;

private:
    // Tests change the connection's settings.
    Settings mSettings = Settings::Current();
};

}  // namespace qv::test
