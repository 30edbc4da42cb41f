#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/component.h"

namespace qv {

namespace engine {
class Bundle;
}

/// The start-up component of the first scene: it gives "FirstState" its game state and "GameState" the client's root
/// component, `CSGame`, both found by class name.
class QV_SCRIPT CSStartLoadAssembly final : public engine::Component {
public:
    /// The component itself, from its creation on.
    static inline Ref<CSStartLoadAssembly> Sington;

    // The switches, from the deployment's settings unless the scene sets them.
    /// Switches the logging facade on.
    bool IsDebugLog;
    /// Load resources from the local folder; only an editor honours it.
    bool IsLoadLocalRes;
    /// Read only by the scripts.
    bool IsDebugPanelLog;

    CSStartLoadAssembly();

    /// Attaches "CSFirstState" to "FirstState" and then "CSGame" to "GameState"; nothing if either object is missing.
    void StartGame();

private:
    void OnCreated() override;
    void DropReferences() override;
};

/// Reads the scripts out of the start-up bundle, "Android/ui/uiclientloadpanel" in the persistent folder, whose data
/// begins at byte 50. The text asset holds the assembly with its first and last byte exchanged.
class ResourceLoadManager final {
public:
    static constexpr std::string_view endName = ".bytes";
    static constexpr std::string_view abName = "uiclientloadpanel";
    static constexpr std::uint64_t oC = 50;

    /// Made on first use.
    static ResourceLoadManager& instance();

    /// The file of that name in the persistent folder's "Android/ui".
    static std::string GetURL(std::string_view dllName);

    /// Leaves the bytes of the text asset `name` + ".bytes" in `res`, or `res` empty if there are none. A bundle whose
    /// digest no resource list vouches for is not opened.
    engine::Routine GetResource(std::string name);

    /// Unloads the bundle, with what was loaded from it, and forgets the bytes.
    void UnLoad();
    /// `UnLoad`, and the next `instance` is a new one.
    static void Destroy();

    std::vector<std::uint8_t> res;

private:
    Ref<engine::Bundle> mBundle;
};

}  // namespace qv
