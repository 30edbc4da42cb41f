/*
 * Serves the assets in the folder beside the executable through one AssetStore, listed on first
 * use and shared by loads and scenes. FindScene only checks that the scene's file exists; the file
 * is read and parsed when the returned action runs.
 */
#include "engine/assets/built_in_assets.h"

#include <fmt/core.h>

#include "base/file.h"
#include "base/json.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_reader.h"

namespace qv::engine {
namespace {

std::string Folder() {
    return JoinPath(ExecutableFolder(), "assets");
}

Ref<AssetStore> StoreOverFolder() {
    const std::vector<std::string> names = ListFilesBelow(Folder());
    // The reader keeps its own copy of the list given to the store, so an index means the same
    // file in both.
    return New<AssetStore>("the built-in assets", names, [names](int index) {
        const std::string content = ReadFile(JoinPath(Folder(), names[index]));
        return std::vector<std::uint8_t>(content.begin(), content.end());
    });
}

AssetStore& Store() {
    // Allocated and never freed, so the store is not torn down with other statics at exit.
    static const auto& store = *new Ref<AssetStore>(StoreOverFolder());
    return *store;
}

}  // namespace

Ref<EngineObject> BuiltInAssets::Load(const Type& type, std::string_view path) {
    return Store().Load(path, type);
}

Action BuiltInAssets::FindScene(std::string_view name) {
    const std::optional<std::string> path = JoinConfined(Folder(), fmt::format("scenes/{}.scene", name));
    if (!path || !FileExists(*path)) return nullptr;
    return [path] { ReadScene(*Json::Parse(ReadFile(*path)), Store()); };
}

}  // namespace qv::engine
