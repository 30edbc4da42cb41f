#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/engine_object.h"
#include "engine/world/wait.h"

namespace qv::engine {

class AssetStore;
class Bundle;

/// A bundle that is being opened.
class QV_SCRIPT BundleRequest final : public Waitable {
public:
    QV_PROPERTY bool IsDone() const override { return mDone; }
    /// Null until it is done, and if the bundle did not open.
    QV_PROPERTY const Ref<Bundle>& Result() const { return mResult; }

private:
    friend class Bundle;

    Ref<Bundle> mResult;
    bool mDone = false;
};

/// An asset that is being loaded.
class QV_SCRIPT AssetRequest final : public Waitable {
public:
    QV_PROPERTY bool IsDone() const override { return mDone; }
    /// Null until it is done, if the asset is missing or damaged, and if the bundle was unloaded meanwhile.
    QV_PROPERTY const Ref<EngineObject>& Result() const { return mResult; }

private:
    friend class Bundle;

    Ref<EngineObject> mResult;
    bool mDone = false;
};

/// A file of assets; docs/formats.md describes it. It is read whole, so the file may change or go while the bundle is
/// open, and it stays open until it is unloaded.
///
/// An asset is found by its name, with or without the extension, and is the same object for as long as it lives.
/// Asking for a class of components gives that component of a template's root. What is missing gives null, silently;
/// what is damaged gives null and one error in the log.
class QV_SCRIPT Bundle final : public EngineObject {
public:
    /// The bundle's data begins `offset` bytes into the file.
    static Ref<Bundle> Open(const std::string& path, std::uint64_t offset = 0);
    static Ref<BundleRequest> OpenAsync(const std::string& path, std::uint64_t offset = 0);
    /// The open bundle whose path ends in this name, such as "chart/icon"; of several, the last opened. Else null.
    QV_NATIVE static Ref<Bundle> FindOpen(std::string_view name);

    QV_NATIVE explicit Bundle(Ref<AssetStore> store);

    /// With their extensions, in the bundle's order.
    const std::vector<std::string>& AssetNames() const;

    /// The first asset with that name, whatever its kind.
    Ref<EngineObject> Load(std::string_view name) { return Load(TypeOf<EngineObject>(), name); }
    QV_GENERIC Ref<EngineObject> Load(const Type& type, std::string_view name);
    Ref<AssetRequest> LoadAsync(std::string_view name) { return LoadAsync(TypeOf<EngineObject>(), name); }
    Ref<AssetRequest> LoadAsync(const Type& type, std::string_view name);

    template <class T>
    Ref<T> Load(std::string_view name) {
        return As<T>(Load(TypeOf<T>(), name));
    }

    /// Closes and destroys the bundle. Loaded objects that are not destroyed with it stay until they are released as
    /// unreferenced. A second call changes nothing; any other use raises the object-disposed error.
    void Unload(bool destroyLoaded);

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Bundle; }

private:
    void Dismantle() override;
    const Ref<AssetStore>& Store() const;

    Ref<AssetStore> mStore;
};

}  // namespace qv::engine
