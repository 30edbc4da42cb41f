/*
 * Fetches a list of files with their digests, then compares the local files with it on a second
 * thread and reports the damaged ones. The entries are shared with that thread without a lock, so
 * each method that changes them stops it first. Progress and completion are atomics, which can be
 * polled meanwhile.
 */
#include "resources/update/cs_resource_repair_mgr.h"

#include "base/file.h"
#include "base/md5.h"
#include "base/text.h"
#include "engine/net/http_request.h"
#include "resources/update/stored_files.h"

namespace qv {
namespace {

// The fields of a list entry.
constexpr std::size_t kName = 0;
constexpr std::size_t kNeededBeforePlay = 4;
constexpr std::size_t kDigest = 5;

/// Leaves the disk to the game between two files.
constexpr std::chrono::milliseconds kPause{1};

// A file that is missing comes on demand; one that is there and cannot be read is damaged.
bool IsDamaged(const std::string& folder, const std::string& name, const std::string& md5) {
    // A name that leads out of the folder gives no path and is passed over, not reported.
    const auto path = JoinConfined(folder, name);
    return path && FileExists(*path) && !HasDigest(*path, md5);
}

void SaveErrorResource(const std::string& folder, const std::vector<std::string>& lines) {
    if (!lines.empty()) ReplaceFileIfPossible(JoinPath(folder, "RepairList.txt"), Join(lines, "\n"));
}

}  // namespace

std::string CSResourceRepairMgr::md5file(const std::string& file) {
    try {
        return FileExists(file) ? Md5::OfFile(file) : "";
    } catch (const IoError& failure) {
        throw qv::Error("md5file() fail, error:" + failure.Message());
    }
}

engine::Routine CSResourceRepairMgr::ImportResourceList(bool isPreDown) {
    const auto request = engine::HttpRequest::Get(resourceURL);
    request->Send();
    co_await request;

    const std::string list = request->Text();
    if (list.empty()) {
        Error();
    } else {
        Recursive(list, isPreDown);
        OnStartThread();
    }
}

void CSResourceRepairMgr::Recursive(std::string_view resourceList, bool isPreDown) {
    // The thread walks the entries, so it must have ended before they change. Entries of earlier
    // lists stay until `Reset`.
    StopThread();
    for (const std::string_view line : Split(resourceList, '\n')) {
        const std::vector<std::string_view> fields = Split(line, '#');
        // A line needs at least six fields, as the digest has index 5; this also drops the empty
        // piece after a final line break.
        if (fields.size() <= kDigest || (isPreDown && fields[kNeededBeforePlay] == "0")) continue;
        // A list with "\r\n" line ends leaves "\r" on the last field, where it would spoil the
        // comparison of digests. Both strings are copies, because the views point into the
        // caller's text.
        mEntries.TryAdd(std::string(fields[kName]), {ReplaceAll(fields[kDigest], "\r", ""), std::string(line)});
    }
}

void CSResourceRepairMgr::OnStartThread() {
    // An old check that was just ending could otherwise set `mIsDown` after it is cleared below.
    StopThread();
    mIsDown = false;
    mProgress = 0;
    // The thread gets its own copy of the folder, so the public field may change while it runs.
    mThread =
        std::jthread([this, folder = mClientResURL](const std::stop_token& stop) { CaculaterFileMd5(stop, folder); });
}

void CSResourceRepairMgr::Error() {
    // The callback may drop the last outside reference, and `StopThread` still needs the object.
    const Ref<CSResourceRepairMgr> self = this;
    errorAct.InvokeIfSet();
    StopThread();
}

void CSResourceRepairMgr::Reset() {
    StopThread();
    mEntries.Clear();
    mIsDown = false;
}

void CSResourceRepairMgr::Destroy() {
    Reset();
    errorAct = nullptr;
}

void CSResourceRepairMgr::StopThread() {
    // Assigning an empty `jthread` requests a stop and joins the old thread, so this blocks until
    // the file being checked is done.
    mThread = {};
}

void CSResourceRepairMgr::CaculaterFileMd5(const std::stop_token& stop, const std::string& folder) {
    std::vector<std::string> damaged;
    int checked = 0;
    for (const auto& entry : mEntries) {
        // A stopped check writes no report and leaves `mIsDown` false.
        if (stop.stop_requested()) return;
        if (IsDamaged(folder, entry.Key, entry.Value.md5)) damaged.push_back(entry.Value.resourceData);
        // The third of four entries gives 0.75. With no entries the loop is skipped and the
        // progress stays 0, though the check still ends as done.
        mProgress = static_cast<float>(++checked) / static_cast<float>(mEntries.Count());
        std::this_thread::sleep_for(kPause);
    }
    SaveErrorResource(folder, damaged);
    // Set last, so whoever sees it finds the report already dealt with.
    mIsDown = true;
}

}  // namespace qv
