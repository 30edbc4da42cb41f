/*
 * Carries a table from request to release. `StartLoad` registers the manager, raises the expected
 * count and queues the file; `OnResourceLoaded` then indexes the bytes, runs `OnDealOver`, reports
 * the table and gives up the file. An indexing failure is logged and then, as the manager chooses,
 * counted or raised again.
 */
#include "tables/table_base.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/text.h"
#include "engine/world/log.h"
#include "resources/cs_resource_manager.h"
#include "tables/table_control.h"
#include "tables/table_loader_main.h"

namespace qv {

void TableBase::StartLoad(std::string_view name) {
    const Ref<TableBase> self = this;
    // Registered and expected before the file is queued, so both are in place whenever the
    // callback runs.
    TableControl::Instance()->Add(self.Untyped());
    const Ref<TableLoaderMain> tracker = TableLoaderMain::Instance();
    tracker->mMaxLoadNum = WrappingAdd(tracker->mMaxLoadNum, 1);

    const Ref<CSResource> file =
        CSResourceManager::Instance()->AddQueue(ToLower(name) + ".bytes", ResourceType::TableBytes,
                                                Bind(self, &TableBase::OnResourceLoaded), ResourceAssistType::UI);
    // Keeps the file until its bytes are indexed; `OnResourceLoaded` sets the flag back just
    // before destroying it.
    if (file) file->IsCanBeDelete = false;
}

void TableBase::OnResourceLoaded(const Ref<CSResource>& res) {
    // The tracker's handlers may let go of both.
    const Ref<TableBase> self = this;
    const Ref<CSResource> file = res;  // NOLINT(performance-unnecessary-copy-initialization): see above

    file->onLoaded->RemoveCallBack(Bind(self, &TableBase::OnResourceLoaded));
    try {
        ForgetLastLoad();
        IndexFile(file->MirroyBytes);
    } catch (const std::exception& failure) {
        // Uploaded as is: the blank marks a table counted with the rows read so far; without it, one never counted.
        const bool raises = OnBadTable() == BadTable::Raise;
        engine::Log::Failure(fmt::format("{}{} (the table file \"{}\")",
                                         raises ? "Exception:=" : "Exception:= ", failure.what(), file->FileName));
        // Leaving here skips `OnDealOver`, the report to the tracker and the release below.
        if (raises) throw;
    }
    OnDealOver();

    TableLoaderMain::Instance()->OnLoadedOneTable(*file);
    file->IsCanBeDelete = true;
    CSResourceManager::Instance()->DestroyResource(file->Path);
}

}  // namespace qv
