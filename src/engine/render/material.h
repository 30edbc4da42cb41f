#pragma once

#include "engine/render/property_values.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace qv::engine {

/// A shader with values for its properties. Without a shader it draws nothing.
///
/// A value may be set whether or not the shader has that property, and outlasts a change of shader.
class QV_SCRIPT Material final : public EngineObject {
public:
    /// Named after the shader.
    explicit Material(const Ref<Shader>& shader = nullptr);

    /// A new material that is like this one in everything, its name too.
    Ref<Material> Copy() const;
    /// Takes the other's property values, keywords and render queue.
    void CopyPropertiesFrom(const Material& other);

    const Ref<Shader>& GetShader() const { return mShader; }
    void SetShader(const Ref<Shader>& shader);

    /// Lower queues are drawn first. It is the shader's unless it has been set; a negative value goes back to that.
    QV_PROPERTY QV_STORED int RenderQueue() const;
    QV_PROPERTY void RenderQueue(int queue) { mQueue = queue; }

    /// "_MainTex". None is drawn as white.
    QV_PROPERTY QV_STORED Ref<Texture> MainTexture() const { return GetTexture(kMainTextureId); }
    QV_PROPERTY void MainTexture(const Ref<Texture>& texture) { SetTexture(kMainTextureId, texture); }
    /// "_Color".
    QV_PROPERTY Color MainColor() const { return GetColor(kColorId); }
    QV_PROPERTY void MainColor(const Color& color) { SetColor(kColorId, color); }

    /// Whether the shader has it.
    bool HasProperty(int id) const { return mShader && mShader->HasProperty(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyId(name)); }

    void SetFloat(int id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    void SetVector(int id, const Vector4& value) { mValues.numbers.Set(id, value); }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyId(name), value); }
    void SetColor(int id, const Color& value) { SetVector(id, ToVector(value)); }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyId(name), value); }
    void SetTexture(int id, const Ref<Texture>& value) { mValues.textures.Set(id, value); }
    void SetTexture(std::string_view name, const Ref<Texture>& value) { SetTexture(PropertyId(name), value); }

    // What has not been set reads as the shader's default, or else as zero or null.
    float GetFloat(int id) const { return GetVector(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyId(name)); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyId(name)); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyId(name)); }
    Ref<Texture> GetTexture(int id) const;
    Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(PropertyId(name)); }

    /// In the order in which they were enabled. Those that the shader declares are defined in its code.
    QV_PROPERTY QV_STORED const std::vector<std::string>& Keywords() const { return mKeywords; }
    QV_PROPERTY void Keywords(std::vector<std::string> keywords);
    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    QV_NATIVE const PropertyValues& Values() const { return mValues; }
    /// A bit for each keyword of the shader's that is enabled.
    QV_NATIVE std::uint32_t KeywordBits() const { return mKeywordBits; }
    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Material; }

private:
    void Dismantle() override;
    void MatchKeywords();

    Ref<Shader> mShader;
    PropertyValues mValues;
    std::vector<std::string> mKeywords;
    std::uint32_t mKeywordBits = 0;
    int mQueue = -1;
};

}  // namespace qv::engine
