#pragma once

#include "core/singleton.h"
#include "engine/world/routine.h"

namespace qv {

class DownloadInfo;

/// Reports which resource file an update brought, with the player, the device and the server, as a form to the report
/// host. With no report host set nothing is posted.
class QV_SCRIPT CSReportLogManager final : public Singleton<CSReportLogManager> {
public:
    /// Changes nothing on the editor platform. A null job sends the fields that come before the file's.
    void ReportResourceUpdateLog(const Ref<DownloadInfo>& res);

private:
    static engine::Routine Report(Ref<DownloadInfo> res);
};

}  // namespace qv
