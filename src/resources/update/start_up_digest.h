#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Guards the bundle that holds the scripts, so that downloaded code runs only as a resource list described it.
/// It needs nothing of `Versions`, which the scripts themselves set up.
class StartUpDigest {
public:
    StartUpDigest() = delete;

    /// Relative to the persistent folder.
    static constexpr std::string_view kBundleName = "Android/ui/uiclientloadpanel";

    /// Why the bundle must not run. None if its digest is in the stored list, in the package's or on record; also if
    /// neither list gives it one, and if there is no such file.
    static std::optional<std::string> FindFault();

    /// Vouches for a verified bundle that is about to be moved into place, since the run may end before the list that
    /// names it is stored. Raises the I/O error.
    static void Record(const std::string& md5);
};

}  // namespace qv
