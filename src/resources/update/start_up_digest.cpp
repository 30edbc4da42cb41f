/*
 * Decides whether the start-up bundle on disk may run by comparing its digest with known ones.
 * `FindFault` accepts a digest from the stored list, the package's list or the record file.
 * `Record` adds to that file ahead of a move, which covers the time until the new list is stored.
 */
#include "resources/update/start_up_digest.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "base/file.h"
#include "base/text.h"
#include "engine/world/application.h"
#include "resources/update/manifest.h"
#include "resources/update/update_disk.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

using engine::Application;

std::string BundlePath() {
    return JoinPath(Application::PersistentFolder(), StartUpDigest::kBundleName);
}

/// A digest to a line.
std::string RecordPath() {
    return JoinPath(Application::PersistentFolder(), "StartUpDigests.txt");
}

std::vector<std::string> RecordedDigests() {
    if (!FileExists(RecordPath())) return {};
    const std::string record = UpdateDisk::Current().Read(RecordPath());
    const std::vector<std::string_view> lines = Split(record, '\n');
    return {lines.begin(), lines.end()};
}

std::vector<std::string> ListedDigests() {
    std::vector<std::string> digests;
    // The persistent folder comes first, so the fault text names the stored list's digest if it
    // has one.
    for (const std::string& folder : {Application::PersistentFolder(), Application::PackageFolder()}) {
        const auto list = New<Manifest>();
        // The result can be ignored: a list that is missing or damaged has no rows and adds no
        // digest. An I/O error goes on to `FindFault`.
        list->Load(JoinPath(folder, Versions::ManifestName));
        const auto row = list->GetBundle(std::string(StartUpDigest::kBundleName));
        if (row && !row->md5().empty()) digests.push_back(row->md5());
    }
    return digests;
}

bool Includes(const std::vector<std::string>& digests, const std::string& digest) {
    return std::find(digests.begin(), digests.end(), digest) != digests.end();
}

}  // namespace

// A list that cannot be read gives no leave to skip the check: the error makes it fail.
std::optional<std::string> StartUpDigest::FindFault() {
    const std::string path = BundlePath();
    try {
        const std::vector<std::string> listed = ListedDigests();
        if (listed.empty() || !FileExists(path)) return std::nullopt;
        const std::string digest = UpdateDisk::Current().DigestOf(path);
        // The record is read only if the lists do not settle the matter, so trouble with it cannot
        // stop a listed bundle.
        if (Includes(listed, digest) || Includes(RecordedDigests(), digest)) return std::nullopt;
        return fmt::format(
            "The start-up bundle '{}' has the digest {}, but the resource list names {}, so the scripts "
            "do not start. A package that was packed again needs a new appVersionName in its "
            "settings.json; or start with a new home folder, or repair this one from the start panel.",
            path, digest, listed.front());
    } catch (const IoError& failure) {
        return "The start-up bundle cannot be checked. " + failure.Message();
    }
}

void StartUpDigest::Record(const std::string& md5) {
    if (md5.empty()) return;
    // The bundle that is in place keeps its entry: the move may never happen.
    const std::string inPlace = FileExists(BundlePath()) ? UpdateDisk::Current().DigestOf(BundlePath()) : "";
    std::vector<std::string> digests = RecordedDigests();
    // With A and B on record and A in place, recording C leaves A and C. If no bundle is in place,
    // C alone remains. An old entry equal to the new one goes too, so it is not written twice.
    std::erase_if(digests,
                  [&](const std::string& digest) { return digest == md5 || digest.empty() || digest != inPlace; });
    digests.push_back(md5);
    UpdateDisk::Current().Replace(RecordPath(), Join(digests, "\n"));
}

}  // namespace qv
