/*
 * Hands out sprite materials from a cache keyed by shader name. A numeric type is first turned
 * into a shader name through a fixed table, and from there both kinds of request end in the same
 * lookup, which builds the material once and returns it from then on. The object passed to the
 * getters is only tested for null and has no part in the choice.
 */
#include "scene/sprite/cs_share_material.h"

#include <array>

#include <fmt/format.h>

#include "base/numbers.h"
#include "engine/render/material.h"
#include "engine/world/log.h"

namespace qv {
namespace {

constexpr std::string_view kColorSet = "Mobile/DVH/ColorSet";
constexpr std::string_view kBlack = "Mobile/DVH/Black";
constexpr std::string_view kColorAdd = "Mobile/DVH/ColorAdd";

// Indexed by the EShareMatType values, so the order must follow them: 2 and 3 give the black
// shader, 14 and 15 the additive one, and the blank at 16 keeps 17 to 20 in their places.
constexpr std::array<std::string_view, 21> kShaderOfType{
    kColorSet,
    kColorSet,
    kBlack,
    kBlack,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorSet,
    kColorAdd,
    kColorAdd,
    {},
    "Mobile/DVH/ColorScreen",
    "Mobile/DVH/Blend",
    "Mobile/DVH/Alpha Blended",
    "Unlit/water",
};

}  // namespace

std::string_view CSShareMaterial::ShaderNameOf(int type) {
    return InRange(type, kShaderOfType.size()) ? kShaderOfType[type] : std::string_view();
}

Ref<engine::Material> CSShareMaterial::FindMaterial(int type) {
    const std::string_view name = ShaderNameOf(type);
    // Type 16 and types outside the table stop here, so the cache never gets an entry for them.
    return name.empty() ? nullptr : FindMaterial(std::string(name));
}

Ref<engine::Material> CSShareMaterial::FindMaterial(const std::string& shaderName) {
    // The lookup inserts an empty entry for a new name, and the reference lets the assignment
    // below fill that entry without a second search.
    Ref<engine::Material>& material = mShadersDic[shaderName];
    if (material) return material;
    Ref<engine::Shader> shader = engine::Shader::Find(shaderName);
    if (!shader) {
        engine::Log::Warning(
            fmt::format("There is no shader \"{}\"; its sprites use \"{}\".", shaderName, kFallbackShader));
        shader = engine::Shader::Find(kFallbackShader);
    }
    material = New<engine::Material>(shader);
    // It is cached under the requested name even on the fallback shader, so the warning comes once
    // for each missing name.
    material->Name(shaderName);
    return material;
}

Ref<engine::Material> CSShareMaterial::getShareMaterial(const Ref<engine::EngineObject>& obj, int type,
                                                        const std::string&, bool) {
    return obj ? FindMaterial(type) : nullptr;
}

Ref<engine::Material> CSShareMaterial::GetShaderMatByYeMan(const Ref<engine::EngineObject>& obj,
                                                           const std::string& shaderName) {
    return obj ? FindMaterial(shaderName) : nullptr;
}

}  // namespace qv
