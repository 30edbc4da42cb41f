#pragma once

#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Texture;
}  // namespace qv::engine

namespace qv::widgets {
class UIAtlas;
}  // namespace qv::widgets

namespace qv {

/// Gives a material that came with downloaded content the program's own shader of the same name, then removes
/// itself.
class QV_SCRIPT CSMatShaerSet : public engine::Component {
public:
    CSMatShaerSet() = default;

    Ref<engine::Material> mat;
    Ref<engine::Texture> tex;

    /// Swaps the material's shader for the one found by its name; false when there is none to swap.
    static bool ReplaceShader(engine::Material& material);

protected:
    void OnCreated() override;
    void DropReferences() override;
};

/// The same for an atlas's material, once.
class QV_SCRIPT CSAtlasShaderSet : public engine::Component {
public:
    CSAtlasShaderSet() = default;

    Ref<widgets::UIAtlas> atlas;

    void Initialize();

protected:
    void OnCreated() override { Initialize(); }
    void DropReferences() override { atlas = nullptr; }

private:
    bool mDone = false;
};

}  // namespace qv
