/*
 * Looks up a shader by the name of the one that a material already has and sets the result in its
 * place, for a single material or for an atlas's.
 */
#include "ui/effects/shader_setters.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/world/scene_object.h"
#include "widgets/ui_atlas.h"

namespace qv {

bool CSMatShaerSet::ReplaceShader(engine::Material& material) {
    const Ref<engine::Shader>& current = material.GetShader();
    if (!current) return false;
    const Ref<engine::Shader> own = engine::Shader::Find(current->Name());
    if (!own) return false;
    material.SetShader(own);
    return true;
}

void CSMatShaerSet::OnCreated() {
    if (mat) ReplaceShader(*mat);
    engine::Destroy(this);
}

void CSMatShaerSet::DropReferences() {
    mat = nullptr;
    tex = nullptr;
}

void CSAtlasShaderSet::Initialize() {
    if (mDone || !atlas || !atlas->SpriteMaterial()) return;
    // Set only when a material is there, so Initialize can be called again after the atlas has
    // been assigned.
    mDone = true;
    CSMatShaerSet::ReplaceShader(*atlas->SpriteMaterial());
}

}  // namespace qv
