#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/world/wait.h"

namespace qv {

enum class QV_SCRIPT LoadableStatus {
    Wait = 0,
    /// Queued for the pump.
    PreLoading = 1,
    /// In the pump. For a bundle file also: its first asset is being read.
    Loading = 2,
    /// The file is being opened or read.
    BundleLoading = 3,
    /// A named asset is being read.
    AssetLoading = 4,
    Success = 5,
    Failed = 6,
    Downloading = 7,
    /// Final: a later request makes a new item.
    UnLoaded = 8,
    CheckVersion = 9,
};

/// Something that loads over several frames, stepped by a pump that runs ten at a time. Main thread only.
class QV_SCRIPT Loadable : public engine::Waitable {
public:
    /// How many items the pump steps at once; the rest wait in request order.
    static constexpr int kMaxLoading = 10;

    /// How many requesters hold the item. It has nothing to do with how long the object itself lives.
    std::uint16_t Count = 0;
    LoadableStatus status = LoadableStatus::Wait;
    /// The full local path.
    std::string Path;
    /// The name as the requester gave it.
    std::string FileName;
    std::string relatePath;
    /// Why the load failed; null unless it did.
    std::optional<std::string> error;

    /// The pump, once a frame. An error in an item or a callback ends it for that frame.
    static void UpdateAll();

    QV_PROPERTY std::uint16_t mCount() const { return Count; }
    /// Loaded, failed or unloaded.
    QV_PROPERTY bool IsDone() const final;

    /// Adds a reference and queues the item. One that is done is completed again by the next pump.
    virtual void Load();
    /// Ends the load: as failed if there is a `reason`.
    void Finish(std::string_view reason = {});
    /// Gives up a reference, if there is one.
    void Release();
    void Unload();

    // The steps of a pump.
    void LoadRes();
    void Update() { OnUpdate(); }
    void Complete() { OnComplete(); }

protected:
    Loadable() = default;

    /// Its turn has come; the status is `Loading`.
    virtual void OnLoad() {}
    /// Every frame until it is done, and once when it is completed again.
    virtual void OnUpdate() {}
    /// It is done and has left the pump.
    virtual void OnComplete() {}
    virtual void OnUnload() {}
    /// Its last reference has been released.
    virtual void OnUnused() {}
};

}  // namespace qv
