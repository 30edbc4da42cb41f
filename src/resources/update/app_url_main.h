#pragma once

#include <string>

#include "base/script.h"
#include "base/version.h"

namespace qv {

/// The client's fixed addresses and local paths. An address is empty while the settings name no host for it.
class QV_SCRIPT AppUrlMain {
public:
    AppUrlMain() = delete;

    static inline std::string mCommonResURL;
    static inline std::string cdnVersion;
    /// Only the scripts read and write it.
    static inline Version updateVersion;
    static inline std::string mRepairListFileName = "/RepairList.txt";

    /// The resource server of the settings, with a "/" at its end, until another is set.
    QV_PROPERTY static std::string mServerResURL();
    QV_PROPERTY static void mServerResURL(std::string url);
    /// The persistent folder, with a "/" at its end, until another is set.
    QV_PROPERTY static std::string mClientResPath();
    QV_PROPERTY static void mClientResPath(std::string path);
    /// The persistent folder as a file URL.
    QV_PROPERTY static std::string mClientResURL();
    QV_PROPERTY static std::string mClientVersionPath();

    QV_PROPERTY static std::string errorUrl();
    QV_PROPERTY static std::string errorUrl2();
    QV_PROPERTY static std::string getRatioAdapt();
    QV_PROPERTY static std::string resUpdateLogUrl();
    /// Also empty while the client runs on local resources.
    QV_PROPERTY static std::string dynamicIconUrl();
};

}  // namespace qv
