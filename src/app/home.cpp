#include "app/home.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/file.h"

namespace qv::app {
namespace {

constexpr std::string_view kMarker = ".quorvane-home";
/// In the data folder, so that a repair removes it along with the files that it vouches for.
constexpr std::string_view kStamp = ".installed-version";
/// The package's files that are read where they lie.
constexpr std::string_view kNotInstalled[] = {"ResourceList.bytes", "ResourceList.version", "settings.json"};

}  // namespace

Home::Home(std::string folder) : mFolder(std::move(folder)) {
    const std::string marker = JoinPath(mFolder, kMarker);
    if (!FileExists(marker)) {
        if (!ListFolder(mFolder).empty()) {
            throw IoError(
                fmt::format("'{}' cannot be the home folder: it holds files that are not the client's", mFolder));
        }
        File::Create(marker);
    }
    CreateFolder(DataFolder());
    CreateFolder(CacheFolder());
}

std::string Home::DataFolder() const {
    return JoinPath(mFolder, "data");
}

std::string Home::CacheFolder() const {
    return JoinPath(mFolder, "cache");
}

std::string Home::PreferencesFile() const {
    return JoinPath(mFolder, "preferences.json");
}

void Home::Install(const std::string& package, const std::string& version) const {
    const std::string stamp = JoinPath(DataFolder(), kStamp);
    if (FileExists(stamp) && ReadFile(stamp) == version) return;

    // Without a stamp, a run that is cut short here starts over, whichever version it then is.
    DeleteFile(stamp);
    for (const std::string& name : ListFilesBelow(package)) {
        if (std::find(std::begin(kNotInstalled), std::end(kNotInstalled), name) != std::end(kNotInstalled)) continue;
        CopyFile(JoinPath(package, name), JoinPath(DataFolder(), name));
    }
    ReplaceFile(stamp, version);
}

}  // namespace qv::app
