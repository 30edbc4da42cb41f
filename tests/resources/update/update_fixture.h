#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/java_bridge.h"
#include "resources/update/operation.h"
#include "resources/update/resource_lists.proto.h"
#include "support/http_server.h"
#include "support/world_fixture.h"

namespace qv::test {

struct ListedFile {
    std::string name;
    std::string content;
    std::string downloadClass = "1";
};
using Files = std::vector<ListedFile>;

Ref<TABLE::RESOURCELIST> RowOf(const ListedFile& file);
/// Writes the list and its version file into the folder.
void WriteList(const std::string& folder, const std::string& version, const Files& files);
void WriteFiles(const std::string& folder, const Files& files);

/// The Java side, as far as the update asks it anything: the application data that the channel hands over.
class AppDataBridge final : public JavaBridge {
public:
    /// Empty when the channel has none.
    std::string appData = R"({"packageName":"qv.test","appVersionName":"1.0.0.0"})";

    Value Call(const std::string& method, std::span<const Value> arguments) override;
    void Post(const std::string& /*method*/, std::vector<Value> /*arguments*/) override {}
    std::vector<JavaMessage> TakeMessages() override { return {}; }
};

/// A client with its pumps running, and a resource server that has been selected.
class UpdateFixture : public WorldFixture {
protected:
    static constexpr const char* kVersion = "1.1";

    UpdateFixture();
    void TearDown() override;

    /// The channel interface keeps the bridge it was made on, so the fixture makes it anew on this one.
    const Ref<AppDataBridge> channel = New<AppDataBridge>();

    /// As version 1.0: the list goes into the package, and the files into the data folder.
    void Install(const Files& files);
    /// As `kVersion`, on the server.
    void Publish(const Files& files);
    /// Gives this answer, from now on, in place of the published file.
    void Answer(const std::string& name, HttpReply reply);
    void StopAnswering(const std::string& name);
    /// The names that the server has been asked for since this was last called.
    std::vector<std::string> TakeRequests();

    /// Runs frames, while real threads and sockets work, until the condition holds. Raises an error if it never does.
    void PumpUntil(const Callback<bool()>& condition);
    template <class Stage>
    Ref<Stage> Await(Ref<Stage> operation) {
        PumpUntil([&] { return operation->isDown(); });
        return operation;
    }
    /// A whole update from the client's start, as the scripts run it. Gives the error that stopped it, if any did.
    std::string RunUpdate();

    std::string Data(std::string_view name) const { return home / "data/" += name; }
    std::string Cache(std::string_view name) const { return home / "cache/" += name; }
    std::string Served(std::string_view name) const { return served / "Android/1.1/" += name; }

    TempFolder served;

private:
    HttpReply Reply(const HttpCall& call);

    std::mutex mMutex;
    std::map<std::string, HttpReply> mAnswers;
    std::vector<std::string> mRequests;

protected:
    HttpServer server;
};

}  // namespace qv::test
