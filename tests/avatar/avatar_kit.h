#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "avatar/control/controller.h"
#include "engine/maths/color.h"
#include "engine/world/component.h"

namespace qv {
class AvatarState;
class CSModel;
class CSModelModule;
class FSMState;
class ModelLoadBase;
namespace engine {
class Image;
class SceneObject;
}  // namespace engine
namespace widgets {
class UIAtlas;
}
}  // namespace qv

// Avatars as the scripts make them, from part atlases that are drawn in code.
namespace qv::test {

/// How a part looks: `frames` frames of `width` × `height`, frame i named "<name>_<i>" and filled with
/// `colours[i % size]`.
struct PartLook {
    std::string name;
    std::vector<engine::Color32> colours;
    int frames = 4;
    int width = 16;
    int height = 24;
};

/// The digits 1, 2 and 3 in white glyphs of 8 × 12 pixels side by side, each drawn from a 3 × 5 pattern at twice
/// its size, with a margin.
engine::Image DigitGlyphs();

/// Gives the object an atlas of that look.
Ref<widgets::UIAtlas> Dress(engine::SceneObject& object, const PartLook& look);

/// Writes the bundle of a model's motion, with an empty template for each direction: its atlas comes from
/// `DressBatch` once it is loaded, since the atlases are drawn in code.
void WriteModelBundle(std::string_view folder, int model, int motion);

/// One avatar: what the scripts make, and the look of each part slot by motion.
struct Avatar {
    Ref<Controller> controller;
    Ref<CSModel> model;
    Ref<ModelLoadBase> loader;
    Ref<AvatarState> state;
    Ref<FSMState> fsm;
    Ref<engine::SceneObject> object;
    Ref<CSModelModule> module;
    /// By `ModelStructure` slot and motion.
    std::map<std::pair<int, int>, PartLook> looks;
    int bodyID = 0;
    int weaponID = 0;
    int batches = 0;
};

/// The avatar's object with the part objects "Body", "Weapon", "Hair" and "Bottom", under `parent`.
void MakeAvatarObject(Avatar& avatar, std::string_view name, const Ref<engine::Transform>& parent);

/// Puts the afterimage template "avatarghost", hidden, among the manager's static objects, with the part objects "B"
/// and "W" under its "root".
void AddGhostTemplate();

/// Sets the avatar up in the order the scripts do, on cell (x, y), and registers it: its batches start by
/// themselves whenever the motion or direction changes, and give the model their atlases.
void SetUpAvatar(Avatar& avatar, std::int64_t id, int x, int y, int stepMilliseconds, int direction = 4);

/// Gives the loaded assets of the loader's batch the looks of the avatar.
void DressBatch(Avatar& avatar);

/// Starts a batch of the avatar's current motion and direction.
void LoadLooks(Avatar& avatar);

/// Ends the avatar as the scripts do when it leaves: unregistered, its parts and loads given back, its object gone.
void TearDownAvatar(Avatar& avatar);

/// Calls back as its object shows and hides, as a component that a script adds to an avatar's objects may.
class Watcher final : public engine::Component {
public:
    std::function<void()> shown;
    std::function<void()> hidden;

protected:
    void OnActivated() override {
        if (shown) shown();
    }
    void OnDeactivated() override {
        if (hidden) hidden();
    }
};

/// What avatars leave behind: live engine objects and heap in use.
struct Footprint {
    std::size_t objects = 0;
    std::size_t memory = 0;

    static Footprint Now();
    /// No object more than `first`, and memory within a little of it.
    void ExpectNoGrowthSince(const Footprint& first) const;
};

}  // namespace qv::test
