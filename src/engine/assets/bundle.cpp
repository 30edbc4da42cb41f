/*
 * Opens zip archives as bundles and keeps a list of those that are open. Opening::Read builds an
 * AssetStore over the archive on whatever thread calls it, and Finish makes the Bundle, lists it
 * and logs any problem. Loads are passed on to the store. Unloading closes the store and takes the
 * bundle off the list.
 */
#include "engine/assets/bundle.h"

#include <fmt/core.h>

#include "base/archive/zip_reader.h"
#include "base/file.h"
#include "engine/assets/asset_store.h"
#include "engine/world/background.h"
#include "engine/world/log.h"

namespace qv::engine {
namespace {

constexpr std::size_t kLargestAsset = 256 << 20;

// The list holds strong references, so a bundle stays open until it is dismantled, even if no
// caller keeps it.
std::vector<Ref<Bundle>>& OpenBundles() {
    static auto& bundles = *new std::vector<Ref<Bundle>>;
    return bundles;
}

Ref<AssetStore> StoreOver(const std::string& path, std::uint64_t offset) {
    const auto zip = std::make_shared<ZipReader>(ReadFileBytes(path), offset);
    std::vector<std::string> names;
    std::vector<int> positions;
    for (int position = 0; InRange(position, zip->Entries().size()); ++position) {
        const ZipEntry& entry = zip->Entries()[position];
        if (entry.IsFolder()) continue;
        names.push_back(entry.name);
        // Folders are left out, so store indices and archive positions differ. With entries "a/",
        // "a/x.png" and "b.txt", the positions are 1 and 2, and store index 0 reads entry 1.
        positions.push_back(position);
    }
    return New<AssetStore>(path, std::move(names), [zip, positions = std::move(positions)](int index) {
        return zip->Read(positions[index], kLargestAsset);
    });
}

// Reading is for any thread and finishing for the main one, where the log's listeners hear of damage.
struct Opening {
    static Opening Read(const std::string& path, std::uint64_t offset) {
        try {
            // A missing file is no problem to report: it ends in a null bundle without a log
            // entry.
            return {FileExists(path) ? StoreOver(path, offset) : nullptr};
        } catch (const std::exception& error) {
            return {nullptr, fmt::format("Cannot open the bundle {}: {}", path, error.what())};
        }
    }

    Ref<Bundle> Finish() const {
        if (!problem.empty()) Log::Error(problem);
        return store ? OpenBundles().emplace_back(New<Bundle>(store)) : nullptr;
    }

    Ref<AssetStore> store;
    std::string problem;
};

}  // namespace

Ref<Bundle> Bundle::Open(const std::string& path, std::uint64_t offset) {
    return Opening::Read(path, offset).Finish();
}

Ref<BundleRequest> Bundle::OpenAsync(const std::string& path, std::uint64_t offset) {
    auto request = New<BundleRequest>();
    ComputeInBackground([path, offset] { return Opening::Read(path, offset); },
                        [request](const Opening& opening) {
                            // The result is set before the flag, so a request marked done already
                            // has its result.
                            request->mResult = opening.Finish();
                            request->mDone = true;
                        });
    return request;
}

Ref<Bundle> Bundle::FindOpen(std::string_view name) {
    // The slash makes the whole file name match: "ui" does not find "/data/gui". The search runs
    // from the newest bundle back, so the latest of equal names wins.
    const std::string ending = fmt::format("/{}", name);
    for (auto bundle = OpenBundles().rbegin(); bundle != OpenBundles().rend(); ++bundle) {
        if ((*bundle)->mStore->Origin().ends_with(ending)) return *bundle;
    }
    return nullptr;
}

// The base is initialised before the member, so the origin is read before `store` is moved away.
Bundle::Bundle(Ref<AssetStore> store) : EngineObject(FileNameOf(store->Origin())), mStore(std::move(store)) {}

const std::vector<std::string>& Bundle::AssetNames() const {
    return Store()->Names();
}

Ref<EngineObject> Bundle::Load(const Type& type, std::string_view name) {
    // A local reference keeps the store alive through the load, even if the bundle is dismantled
    // meanwhile and drops its own.
    const Ref<AssetStore> store = Store();
    return store->Load(name, type);
}

Ref<AssetRequest> Bundle::LoadAsync(const Type& type, std::string_view name) {
    auto request = New<AssetRequest>();
    Store()->LoadAsync(name, type, [request](Ref<EngineObject> asset) {
        request->mResult = std::move(asset);
        request->mDone = true;
    });
    return request;
}

void Bundle::Unload(bool destroyLoaded) {
    if (IsDying()) return;
    // Taken before the destruction, because Dismantle empties `mStore` and the loaded assets are
    // destroyed through it afterwards.
    const Ref<AssetStore> store = mStore;
    DestroyImmediately(this);
    if (destroyLoaded) store->DestroyLoaded();
}

void Bundle::Dismantle() {
    std::exchange(mStore, nullptr)->Close();
    std::erase(OpenBundles(), this);
}

const Ref<AssetStore>& Bundle::Store() const {
    // Must come first: a dismantled bundle has a null store, which callers here would follow.
    RequireAlive();
    return mStore;
}

}  // namespace qv::engine
