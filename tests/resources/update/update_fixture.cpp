/*
 * Sets up what the update tests share: folders for the installed package and the served files, an
 * HTTP server, and the frame loop that drives the operations. Install and Publish write lists
 * whose digests fit their files, and Reply serves those files unless Answer has set another reply
 * for a name. RunUpdate takes the update through its steps in order. The replies and the recorded
 * requests are shared under mMutex.
 */
#include "update_fixture.h"

#include <thread>

#include "base/file.h"
#include "base/json.h"
#include "base/md5.h"
#include "platform/qu_dao_interface.h"
#include "resources/loadable.h"
#include "resources/update/download.h"
#include "resources/update/download_versions.h"
#include "resources/update/list_operations.h"
#include "resources/update/manifest.h"
#include "resources/update/versions.h"
#include "support/tcp_peer.h"

namespace qv::test {

// Length and digest come from the content given here, so a file written differently later no
// longer fits its row.
Ref<TABLE::RESOURCELIST> RowOf(const ListedFile& file) {
    auto row = New<TABLE::RESOURCELIST>();
    row->name(file.name);
    row->length(static_cast<int>(file.content.size()));
    row->resType(file.downloadClass);
    row->md5(Md5::Of(AsBytes(file.content)));
    return row;
}

// The digest is taken from the encoded bytes that are written, so the version file fits the list
// exactly.
void WriteList(const std::string& folder, const std::string& version, const Files& files) {
    const auto list = New<TABLE::RESOURCELISTARRAY>();
    for (const ListedFile& file : files) list->rows()->Add(RowOf(file));
    const std::vector<std::uint8_t> bytes = Encode(*list);
    File::Create(JoinPath(folder, "ResourceList.bytes")).Write(bytes);
    File::Create(JoinPath(folder, "ResourceList.version"))
        .Write(AsBytes(R"({"resVersion":")" + version + R"(","manifestMd5":")" + Md5::Of(bytes) + R"("})"));
}

void WriteFiles(const std::string& folder, const Files& files) {
    for (const ListedFile& file : files) File::Create(JoinPath(folder, file.name)).Write(AsBytes(file.content));
}

Value AppDataBridge::Call(const std::string& method, std::span<const Value> /*arguments*/) {
    if (method != "getAppData") throw NotSupportedError("The test's Java side has no method " + method + ".");
    return appData;
}

// Each poll advances loadables, operations and downloads. The "CDNVersion" of 5 is what the
// requests carry as "?v=5".
UpdateFixture::UpdateFixture() : server([this](const HttpCall& call) { return Reply(call); }) {
    JavaBridge::Current(channel);
    QuDaoInterface::Forget();
    world.onPoll += [] {
        Loadable::UpdateAll();
        Operation::UpdateAll();
        Download::UpdateAll();
    };
    Versions::InitializeOnLoad();
    Versions::ParseParameterList(*Json::Parse(R"({"CDNVersion": 5, "resUrl": ")" + server.Url() + R"("})"));
    Versions::SelectServer(kVersion);
}

void UpdateFixture::TearDown() {
    Download::ClearAllDownloads();
    Versions::OnDestroy();
    WorldFixture::TearDown();
}

// The package gets only the list, and the files go straight into the data folder.
void UpdateFixture::Install(const Files& files) {
    WriteList(home / "package", "1.0", files);
    WriteFiles(home / "data", files);
}

void UpdateFixture::Publish(const Files& files) {
    WriteList(Served(""), kVersion, files);
    WriteFiles(Served(""), files);
}

void UpdateFixture::Answer(const std::string& name, HttpReply reply) {
    const std::lock_guard lock(mMutex);
    mAnswers[name] = std::move(reply);
}

void UpdateFixture::StopAnswering(const std::string& name) {
    const std::lock_guard lock(mMutex);
    mAnswers.erase(name);
}

// Empties the record too, so the next call returns only requests made since.
std::vector<std::string> UpdateFixture::TakeRequests() {
    const std::lock_guard lock(mMutex);
    return std::exchange(mRequests, {});
}

HttpReply UpdateFixture::Reply(const HttpCall& call) {
    constexpr std::string_view kFolder = "/Android/1.1/";
    const std::lock_guard lock(mMutex);
    // "/Android/1.1/a" is recorded as "a", and a path outside that folder is kept whole. Answer
    // takes names in the same short form.
    const std::string& name =
        mRequests.emplace_back(call.path.substr(call.path.starts_with(kFolder) ? kFolder.size() : 0));
    return mAnswers.contains(name) ? mAnswers[name] : FileReply(served.Path(), call);
}

// Runs frames while it waits, since the operations advance only there, and throws once kPatience
// has passed.
void UpdateFixture::PumpUntil(const Callback<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("What the test waited for did not happen.");
        RunFrames();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

std::string UpdateFixture::RunUpdate() {
    // Dropping the earlier state makes each call act like a new start of the program. The first
    // error ends the run, so Override is reached only after a complete download.
    Versions::OnDestroy();
    if (std::string error = Await(Versions::InitializeAsync())->error(); !error.empty()) return error;
    const auto update = Await(Versions::UpdateAsync());
    if (!update->error().empty()) return update->error();
    const auto size = Await(Versions::GetDownloadSizeAsync(*update));
    if (!size->error().empty()) return size->error();
    if (std::string error = Await(Versions::DownloadAsync(size))->error(); !error.empty()) return error;
    update->Override();
    update->Dispose();
    return "";
}

}  // namespace qv::test
