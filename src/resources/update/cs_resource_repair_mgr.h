#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "base/callback.h"
#include "base/dictionary.h"
#include "base/value.h"
#include "core/singleton.h"
#include "engine/world/routine.h"

namespace qv {

/// Checks local files against the digests of a list, on a thread of its own, and writes the lines of the damaged ones
/// to "RepairList.txt". Set the two addresses, run `ImportResourceList`, and poll `isDown`.
class QV_SCRIPT CSResourceRepairMgr final : public Singleton<CSResourceRepairMgr> {
public:
    enum class RepairType { All = 0, PreDown = 1 };

    /// The file's MD5 digest; empty if there is no such file. Raises an error if it cannot be read.
    static std::string md5file(const std::string& file);

    /// Where the list is fetched from.
    std::string resourceURL;
    /// The folder that holds the files, and that gets the report.
    std::string mClientResURL;
    RepairType repairType = RepairType::All;
    /// Called when the list cannot be had.
    Action errorAct;

    /// From 0 to 1.
    QV_PROPERTY float resourceProgress() const { return mProgress; }
    /// Whether the check has finished and its report has been written.
    QV_PROPERTY bool isDown() const { return mIsDown; }

    /// Fetches the list, takes its entries and starts the check.
    engine::Routine ImportResourceList(bool isPreDown);
    /// Takes the entries of a list, or only those that are needed before play. The first entry of a name holds.
    void Recursive(std::string_view resourceList, bool isPreDown);
    /// Starts the check afresh.
    void OnStartThread();

    /// Calls `errorAct` and stops the check.
    void Error();
    /// Stops the check and forgets its entries.
    void Reset();
    void Destroy();

    // Scripts may call these, but the client repairs by clearing: they change nothing.
    void StartRepairResource(RepairType, const Action&) {}
    void DownLoadRepairComplete(int, const Value&) {}
    void DownLoadPreDownComplete() {}
    void CheckRepairResList() {}
    bool GetResourceURL() const { return true; }

private:
    struct ResourceRepairData {
        std::string md5;
        /// The entry's whole line.
        std::string resourceData;
    };

    void StopThread();
    void CaculaterFileMd5(const std::stop_token& stop, const std::string& folder);

    Dictionary<std::string, ResourceRepairData> mEntries;  // Changed only while the thread is stopped.
    std::atomic<float> mProgress = 0;
    std::atomic<bool> mIsDown = false;
    std::jthread mThread;  // Last, so that it is joined before what it uses goes.
};

}  // namespace qv
