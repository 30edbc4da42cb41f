#pragma once

#include <cstdint>
#include <string>

#include "base/array.h"
#include "base/type.h"
#include "core/events/cs_event_delegate.h"
#include "engine/world/engine_object.h"
#include "resources/loadable.h"

namespace qv {

namespace engine {
class Bundle;
}

/// One file of the download data folder, shared by all who ask for it. Ask `CSResourceManager` for one.
///
/// Its kind decides what a load yields: `MirroyBytes` for the raw kinds, `assetBundle` for the atlas kinds, and
/// `MirrorObj` for the others. A failed load yields nothing, sets `error`, and runs the callbacks all the same.
class QV_SCRIPT CSResource : public Loadable {
public:
    using Handler = Callback<void(const Ref<CSResource>&)>;

    /// Run once, the latest first, when the file completes.
    Ref<CSEventDelegate<Ref<CSResource>>> onLoaded = New<CSEventDelegate<Ref<CSResource>>>();
    Ref<engine::Bundle> assetBundle;
    /// The first asset of the bundle.
    Ref<engine::EngineObject> MirrorObj;
    Ref<Bytes> MirroyBytes;
    bool isRaw = false;
    /// A `ResourceType`.
    int resType = 0;
    /// While false, releases spare the file.
    bool IsCanBeDelete = true;
    /// When a loaded atlas lost its last reference, by the `Updater`'s clock; 0 if it never has.
    float unLoadTime = 0;

    /// Adds a reference to the file with that relative path, and starts loading it if it is new. An empty `path`
    /// stands for the usual one. Null if the file is neither there nor in the resource list.
    static Ref<CSResource> LoadAsync(const std::string& name, const std::string& relatePath, int resType,
                                     std::string path = {}, const Handler& completed = {});
    /// Unloads the files that have been without a reference for long enough. The pump ends with it.
    static void UpdateAssets();

    /// Whether it holds an object or bytes, which an atlas never does.
    QV_PROPERTY bool isResValid() const { return MirrorObj || MirroyBytes; }

    /// `MirrorObj` if it is of that type, else null.
    QV_GENERIC Ref<engine::EngineObject> Get(const Type& type) const;
    template <class T>
    Ref<T> Get() const {
        return MirrorObj ? As<T>(MirrorObj) : nullptr;
    }
    /// A copy of `MirrorObj` that belongs to the caller, or the asset itself if it is a texture.
    Ref<engine::EngineObject> GetObjInst() const;

    // Each stores the result of a read and finishes, as failed if there is none. The last is for `assetBundle`.
    void OnLoaded(const Ref<engine::EngineObject>& asset);
    void OnLoaded(const Ref<Bytes>& bytes);
    void OnLoaded();

    /// False for the 30 seconds in which a released atlas stays open in case it is wanted again.
    bool IsUnload() const;
    /// Drops every callback.
    void ReleaseCallBack() { onLoaded->Release(); }
    void AddReference() { ++Count; }
    void RemoveReference() { Release(); }

protected:
    CSResource() = default;

    void OnComplete() override;
    void OnUnload() override;
    void OnUnused() override;

private:
    friend class CSResourceManager;

    void FinishRead(bool hasResult);

    bool mAwaitsUnload = false;
    std::uint64_t mRequestNumber = 0;  // Its place among the files that the manager is waiting for.
};

}  // namespace qv
