/*
 * Runs the frame's network step and checks received messages against the type that a script asks
 * for.
 */
#include "network/network.h"

#include "base/error.h"
#include "base/message/message.h"
#include "network/cs_network.h"

namespace qv {
namespace {

Ref<Network>& TheInstance() {
    // The initialiser runs once, so after `Derstroy` the instance stays null and is not made
    // again.
    static Ref<Network> instance = New<Network>();
    return instance;
}

}  // namespace

Ref<Network> Network::Instance() {
    return TheInstance();
}

void Network::Derstroy() {
    TheInstance() = nullptr;
}

void Network::Update() {
    CSNetwork::Instance()->Update();
    if (updateControllers) updateControllers();
}

Ref<IMessage> Network::Deserializes_New(ByteView data, MessageParser& parser, int /*id*/) {
    return parser.ParseFrom(data);
}

Ref<IMessage> Network::Deserialize(const Type& type, const NetInfo& info) {
    // This comes before the type check, so an event or an id without a parser gives null for
    // whichever type is asked.
    if (!info.obj) return nullptr;
    if (!type.IsInstance(*info.obj)) ThrowInvalidCast();
    return info.obj;
}

Ref<IMessage> Network::Deserialize(const Type& type, const NetInfo& info, bool /*flag*/) {
    return Deserialize(type, info);
}

// The null check is left to the dereference of the `Ref`.
Ref<Bytes> ProtoExtension::ToBytesArray(const Ref<IMessage>& message) {
    // `Encode` checks that the message writes what it calculates.
    const std::vector<std::uint8_t> encoded = Encode(*message);
    return New<Bytes>(std::span<const std::uint8_t>(encoded));
}

}  // namespace qv
