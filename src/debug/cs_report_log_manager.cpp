/*
 * Posts a form about an updated resource from a routine, so the caller gets no result and does not
 * wait. The public method turns away the editor platform and starts the routine, which gathers the
 * fields, sends the request and suspends until it ends.
 */
#include "debug/cs_report_log_manager.h"

#include "core/timers/routine_manager.h"
#include "engine/device/system_info.h"
#include "engine/net/http_request.h"
#include "platform/cs_constant_main.h"
#include "platform/qu_dao_constant.h"
#include "resources/update/app_url_main.h"
#include "resources/update/download_info.h"

namespace qv {

void CSReportLogManager::ReportResourceUpdateLog(const Ref<DownloadInfo>& res) {
    if (Platform::mPlatformType == PlatformType::EDITOR) return;
    RoutineManager::StartRoutine(Report(res));
}

// Takes the job by value: the coroutine's frame then owns a reference, where a reference parameter
// could dangle once the caller has returned.
engine::Routine CSReportLogManager::Report(Ref<DownloadInfo> res) {
    const std::string url = AppUrlMain::resUpdateLogUrl();
    if (url.empty()) co_return;
    const auto form = New<engine::HttpForm>();
    form->AddField("platformid========", CSConstantMain::platformid());
    form->AddField("name ==  ", CSConstantMain::MainPlayerName);
    form->AddField("graphicsDeviceName", engine::SystemInfo::graphicsDeviceName());
    form->AddField("systemMemorySize", engine::SystemInfo::systemMemorySize());
    form->AddField("mSeverId", CSConstantMain::mSeverId);
    // Without a job the report goes out with what it has so far.
    if (res) {
        form->AddField("resUrl", res->name());
        form->AddField("resMd5", res->md5());
    }
    const Ref<engine::HttpRequest> request = engine::HttpRequest::Post(url, *form);
    request->Send();
    co_await request;
}

}  // namespace qv
