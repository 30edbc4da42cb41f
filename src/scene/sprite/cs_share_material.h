#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/singleton.h"

namespace qv {

namespace engine {
class EngineObject;
class Material;
}  // namespace engine

/// The kinds of sprite material. Several share one shader, and so one material: what tells them apart is only the
/// colour and grey vectors that each sprite carries in its own property block.
class QV_SCRIPT EShareMatType {
public:
    EShareMatType() = delete;

    static constexpr int Normal = 0;
    static constexpr int Transparent = 1;
    static constexpr int Balck = 2;
    static constexpr int Balck_Transparent = 3;
    static constexpr int ColorBright = 4;
    static constexpr int ColorBright_Transparent = 5;
    static constexpr int ColorSet_Grey = 6;
    static constexpr int ColorSet_Grey_Transparent = 7;
    static constexpr int ColorSet_Green = 8;
    static constexpr int ColorSet_Green_Transparent = 9;
    static constexpr int ColorSet_Red = 10;
    static constexpr int ColorSet_Red_Transparent = 11;
    static constexpr int ColorSet_Blue = 12;
    static constexpr int ColorSet_Blue_Transparent = 13;
    static constexpr int ColorAdd = 14;
    static constexpr int ColorAdd_Transparent = 15;
    /// Has no material.
    static constexpr int DeadTransparent = 16;
    static constexpr int ColorScreen = 17;
    static constexpr int Blend = 18;
    static constexpr int AlphaBlend = 19;
    static constexpr int Water = 20;
};

/// One material for each shader name, for the whole run, so that all quads of a shader batch together.
class QV_SCRIPT CSShareMaterial final : public Singleton<CSShareMaterial> {
public:
    /// What a name that no shader has falls back to.
    static constexpr std::string_view kFallbackShader = "Mobile/DVH/ColorSet";

    /// Null for a type without a shader.
    Ref<engine::Material> FindMaterial(int type);
    /// Made on first use. A name that no shader has gets a material of the fallback shader, under its own name.
    Ref<engine::Material> FindMaterial(const std::string& shaderName);

    /// Null without `obj`, which is usually the sprite's atlas. `shaderName` and `isTest` change nothing.
    Ref<engine::Material> getShareMaterial(const Ref<engine::EngineObject>& obj, int type,
                                           const std::string& shaderName = {}, bool isTest = false);
    Ref<engine::Material> GetNewMaterial(int type, const std::string& /*shaderName*/) { return FindMaterial(type); }
    Ref<engine::Material> GetNewMaterial(const std::string& shaderName) { return FindMaterial(shaderName); }
    Ref<engine::Material> GetShaderMatByYeMan(const Ref<engine::EngineObject>& obj, const std::string& shaderName);
    /// Keeps every material: the cache is never emptied.
    void Clear() {}

    /// The shader of a type; empty for none.
    QV_NATIVE static std::string_view ShaderNameOf(int type);

private:
    std::unordered_map<std::string, Ref<engine::Material>> mShadersDic;
};

}  // namespace qv
