/*
 * Keeps a list of loaded file names, both in memory and in a text file, so that a name is appended
 * only once across runs. ResetResLoadPre fills the set from the file and loads the manifest that
 * SaveUIResLoadPre needs, so it comes before the two save calls.
 */
#include "resources/files/file_common.h"

#include <unordered_set>

#include "base/file.h"
#include "base/text.h"
#include "engine/assets/bundle.h"
#include "engine/assets/dependency_manifest.h"
#include "engine/world/application.h"
#include "resources/files/file_tool.h"

namespace qv {
namespace {

using engine::Application;
using engine::DependencyManifest;

constexpr const char* kLineEnd = "\r\n";

std::unordered_set<std::string> gRecordedNames;

std::string RecordPath() {
    return JoinPath(FolderOf(Application::PackageFolder()), "ResLoadPre.txt");
}

// A development checkout keeps the built bundles in a data branch beside the client's.
Ref<DependencyManifest> LoadDevelopmentManifest() {
    const std::string path = ReplaceAll(Application::PackageFolder(), "Client/Branch/ClientAndroid/Assets",
                                        "Data/Branch/CurrentUseData/tovk_android/Android/Android");
    const Ref<engine::Bundle> bundle = FileExists(path) ? engine::Bundle::Open(path) : nullptr;
    if (!bundle) return nullptr;
    auto manifest = bundle->Load<DependencyManifest>(DependencyManifest::kAssetName);
    // The manifest is used after this, so the bundle is closed without destroying what was loaded
    // from it.
    bundle->Unload(false);
    return manifest;
}

}  // namespace

void FileCommon::ResetResLoadPre() {
    gRecordedNames.clear();
    const std::string record = ReadToEnd(RecordPath());
    // The pieces are views into record, which must outlive the loop; the set stores copies. The
    // text "a\r\nb\r\n" also yields an empty last piece, which is skipped.
    for (const std::string_view name : Split(record, kLineEnd)) {
        if (!name.empty()) gRecordedNames.emplace(name);
    }
    AssetBundleManifestObject = LoadDevelopmentManifest();
}

void FileCommon::SaveResLoadPre(const std::string& str) {
    if (gRecordedNames.insert(str).second) Write(RecordPath(), str + kLineEnd, true);
}

void FileCommon::SaveUIResLoadPre(const std::string& assetBundleName) {
    // Without a manifest nothing is recorded. With one, only the dependencies are, not the bundle
    // itself.
    if (!AssetBundleManifestObject) return;
    for (const std::string& dependency : AssetBundleManifestObject->AllDependencies(assetBundleName)) {
        SaveResLoadPre("Android/" + dependency);
    }
}

void FileCommon::Write(const std::string& path, std::string_view content, bool append) {
    // CreateFile writes the byte-order mark, so an empty file goes that way even when appending,
    // and later appends add none.
    if (append && FileSize(path) > 0) {
        File::OpenToAppend(path).Write(AsBytes(content));
    } else {
        FileTool::CreateFile(path, content);
    }
}

std::string FileCommon::ReadToEnd(const std::string& path) {
    return FileExists(path) ? ReadTextFile(path) : "";
}

void FileCommon::DetectCreateDirectory(const std::string& path) {
    if (ExtensionOf(path).empty()) {
        CreateFolder(path);
    } else {
        FileTool::CreateDirectoryFromFile(path);
    }
}

}  // namespace qv
