#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

/// Where the iOS channel reports, on the persistent object "IOSQuDaoCallback". It takes the place of
/// `AndroidSDKCallback` when the platform is iOS.
class QV_SCRIPT IOSQuDaoCallback final : public engine::Component {
public:
    QV_NATIVE static constexpr const char* kObjectName = "IOSQuDaoCallback";

    /// Set by the scripts; a new receiver starts without it.
    static inline Action mLogoutGameAccout;

    static Ref<IOSQuDaoCallback> InitCallback();
    /// Null before `InitCallback`.
    QV_PROPERTY static Ref<IOSQuDaoCallback> Instance();

    static int GetSpecialPlatFormID();

    void OnQuDaoInitSuc(const std::string& text);
    void OnQuDaoLoginSuc(const std::string& json);
    void OnQuDaoLogoutSuc(const std::string& text);
    void OnQuDaoPaySuc(const std::string& text);
    void DownloadApp(const std::string& progress);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

private:
    void DropReferences() override { mLogoutGameAccout = {}; }

    static inline Weak<IOSQuDaoCallback> instance;
};

}  // namespace qv
