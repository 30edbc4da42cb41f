#include "network/net_info_msg.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/type.h"
#include "engine/world/log.h"
#include "network/cs_network.h"
#include "network/ecm2.h"
#include "network/schema/heart.proto.h"

namespace qv {
namespace {

using Registry = std::unordered_map<int, Ref<MessageParser>>;

constexpr std::size_t kHotCapacity = 1024;

// Never destroyed: the parse thread may still look while statics go.
Registry& MainRegistry() {
    static Registry& registry = *new Registry;
    return registry;
}

const Ref<HotNetInfoMsg::Registry>& HotDictionary() {
    static const Ref<HotNetInfoMsg::Registry>& registry =
        *new Ref<HotNetInfoMsg::Registry>(New<HotNetInfoMsg::Registry>(kHotCapacity));
    return registry;
}

// The parse thread reads both registries under the connection's lock, so they change under it too.
Ref<MessageParser> Find(const Registry& registry, int id) {
    const std::lock_guard lock(CSNetwork::Lock());
    const auto found = registry.find(id);
    return found == registry.end() ? nullptr : found->second;
}

bool Has(const Registry& registry, int id) {
    const std::lock_guard lock(CSNetwork::Lock());
    return registry.contains(id);
}

Ref<MessageParser> FindHot(int id) {
    const std::lock_guard lock(CSNetwork::Lock());
    Ref<MessageParser> parser;
    HotDictionary()->TryGetValue(id, parser);
    return parser;
}

/// The scripts' registry as the parse thread sees it. Scripts may change the registry itself at any time and without
/// the connection's lock, so the parse thread never reads it: the main thread copies it here, under the lock.
struct Published {
    Registry parsers;
    /// The registry's entries in its order as they were copied, to tell cheaply whether it has changed since. The
    /// copies hold their parsers, so no address here can be taken by another parser.
    std::vector<std::pair<int, const MessageParser*>> copied;

    bool IsOf(const HotNetInfoMsg::Registry& registry) const {
        if (static_cast<std::size_t>(registry.Count()) != copied.size()) return false;
        std::size_t index = 0;
        for (const KeyValuePair<int, Ref<MessageParser>>& entry : registry) {
            const auto& [id, parser] = copied[index++];
            if (entry.Key != id || entry.Value.Get() != parser) return false;
        }
        return true;
    }
};

// Never destroyed, like the registries.
Published& ThePublished() {
    static Published& published = *new Published;
    return published;
}

}  // namespace

void NetInfoMsg::Init() {
    const std::lock_guard lock(CSNetwork::Lock());
    MainRegistry().try_emplace(static_cast<int>(ECM2::ResHeartbeatMessage), heart::Heartbeat::Parser());
}

bool NetInfoMsg::IsMainMsg(int id) {
    return Has(MainRegistry(), id);
}

Ref<MessageParser> NetInfoMsg::GetMessageParser(int id) {
    return Find(MainRegistry(), id);
}

void NetInfoMsg::Clear() {
    const std::lock_guard lock(CSNetwork::Lock());
    MainRegistry().clear();
}

const Ref<HotNetInfoMsg::Registry>& HotNetInfoMsg::mNetInfoHotDic() {
    return HotDictionary();
}

void HotNetInfoMsg::AddMsg(int id, const Ref<MessageParser>& parser) {
    const std::lock_guard lock(CSNetwork::Lock());
    if (HotDictionary()->TryAdd(id, parser)) return Publish();
    engine::Log::Error("id重复= " + (parser ? TypeOf<MessageParser>().Name() : std::string()));
}

bool HotNetInfoMsg::IsHotMsg(int id) {
    const std::lock_guard lock(CSNetwork::Lock());
    return HotDictionary()->ContainsKey(id);
}

Ref<MessageParser> HotNetInfoMsg::GetMessageParser(int id) {
    return FindHot(id);
}

void HotNetInfoMsg::Clear() {
    const std::lock_guard lock(CSNetwork::Lock());
    HotDictionary()->Clear();
    Publish();
    CSNetwork::ClearQueues();
}

void HotNetInfoMsg::Publish() {
    const HotNetInfoMsg::Registry& registry = *HotDictionary();
    Published& published = ThePublished();
    const std::lock_guard lock(CSNetwork::Lock());
    if (published.IsOf(registry)) return;
    published.parsers.clear();
    published.copied.clear();
    for (const KeyValuePair<int, Ref<MessageParser>>& entry : registry) {
        published.parsers.emplace(entry.Key, entry.Value);
        published.copied.emplace_back(entry.Key, entry.Value.Get());
    }
}

Ref<MessageParser> HotNetInfoMsg::PublishedParser(int id) {
    return Find(ThePublished().parsers, id);
}

}  // namespace qv
