/*
 * Checks that a file which the resource list names, but which is not in the data folder, is
 * fetched from a server when it is queued. The fixture serves a temporary folder over HTTP and
 * points the version settings at it. A test first calls List, which fills that folder and loads a
 * matching manifest, then queues files and pumps frames until the download threads have finished.
 */
#include "resources/download_asset.h"

#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "base/file.h"
#include "base/json.h"
#include "base/md5.h"
#include "base/message/message.h"
#include "engine/assets/text_asset.h"
#include "resources/update/manifest.h"
#include "resources/update/resource_lists.proto.h"
#include "resources/update/versions.h"
#include "support/game_fixture.h"
#include "support/http_server.h"

namespace qv::test {
namespace {

using testing::IsEmpty;
using testing::Not;

/// Files that the resource list names, on a server, and not yet in the data folder.
class OnDemand : public GameFixture {
protected:
    // The version chosen here must match the folder "Android/1.1/" that List fills.
    OnDemand() : server(served.Path()) {
        Versions::ParseParameterList(*Json::Parse(R"({"resUrl": ")" + server.Url() + R"("})"));
        Versions::SelectServer("1.1");
    }

    /// Lists the files, with the length of their content, and serves those that have content.
    void List(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto list = New<TABLE::RESOURCELISTARRAY>();
        for (const auto& [name, content] : files) {
            const auto row = New<TABLE::RESOURCELIST>();
            row->name(name);
            // Empty content gives a row with length 0 and no file on the server.
            row->length(static_cast<int>(content.size()));
            row->resType("2");
            row->md5(Md5::Of(AsBytes(content)));
            list->rows()->Add(row);
            // The division binds tighter than +=, so the name is appended to the finished folder
            // path before Create sees it.
            if (!content.empty()) File::Create(served / "Android/1.1/" += name).Write(AsBytes(content));
        }
        const std::string path = home / "list.bytes";
        File::Create(path).Write(Encode(*list));
        Versions::Manifest = New<Manifest>();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Versions::Manifest->Load(path));
    }

    /// Runs frames while the download threads work.
    void PumpUntil(const Callback<bool()>& condition) {
        // Measured in real time, since the download threads do not follow the world's clock. The
        // limit turns a hang into a failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(condition());
    }

    // Must stay above the server: members are built in the order of declaration, and the server's
    // constructor needs this path.
    TempFolder served;
    HttpServer server;
    // Each callback adds its letter, so the text records both how many ran and in which order.
    std::string calls;
};

TEST_F(OnDemand, AListedFileIsFetchedOnceAndThenReadLikeAnyOther) {
    std::string bundle;
    // Written outside the data folder, so that the file still counts as absent there.
    WriteBundle(home / "fire", {{"fire.txt", "flame"}});
    bundle = ReadFile(home / "fire");
    List({{"Model/Effect/fire", bundle}});
    const auto file = resources->AddQueue("fire", ResourceType::Effect, [&](const auto&) { calls += "a"; });
    EXPECT_EQ(resources->AddQueue("fire", ResourceType::Effect, [&](const auto&) { calls += "b"; }), file);
    EXPECT_EQ(file->Count, 2);
    RunFrames();
    EXPECT_EQ(file->status, LoadableStatus::Downloading);

    PumpUntil([&] { return file->IsDone(); });
    // The callback added last runs first.
    EXPECT_EQ(calls, "ba");
    EXPECT_EQ(file->status, LoadableStatus::Success);
    EXPECT_EQ(file->Get<engine::TextAsset>()->Text(), "flame");
    EXPECT_EQ(ReadFile(DataPath("Model/Effect/fire")), bundle);
    // Two requests for the file lead to one fetch.
    EXPECT_EQ(server.Calls().size(), 1u);
}

TEST_F(OnDemand, AFileThatCannotBeFetchedFailsWithTheReason) {
    List({{"Table/empty.bytes", ""}, {"Table/lost.bytes", "rows"}});
    // The row stays listed with its length and digest, so the job starts and only the server's
    // answer makes it fail.
    DeleteFile(served / "Android/1.1/Table/lost.bytes");
    const auto empty = resources->AddQueue("empty.bytes", ResourceType::TableBytes, [&](const auto&) { calls += "e"; });
    const auto lost = resources->AddQueue("lost.bytes", ResourceType::TableBytes, [&](const auto&) { calls += "l"; });
    EXPECT_FALSE(resources->AddQueue("unlisted.bytes", ResourceType::TableBytes));

    RunFrames();
    EXPECT_EQ(empty->status, LoadableStatus::Failed);
    EXPECT_EQ(empty->error, "download is null    Table/empty.bytes");
    PumpUntil([&] { return lost->IsDone(); });
    EXPECT_EQ(lost->status, LoadableStatus::Failed);
    // The wording comes from the failed transfer, so only its presence is checked.
    EXPECT_THAT(lost->error.value_or(""), Not(IsEmpty()));
    EXPECT_EQ(calls, "el");
    EXPECT_FALSE(FileExists(DataPath("Table/lost.bytes")));
}

}  // namespace
}  // namespace qv::test
