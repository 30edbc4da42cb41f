/*
 * Keeps property values by id, independent of the shader, and falls back on the shader's
 * declarations for what is unset. The keyword bits are derived from two things, the enabled names
 * and the shader's declared list, so a change to either ends in MatchKeywords, which rebuilds them
 * from nothing.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace qv::engine {

Material::Material(const Ref<Shader>& shader)
    : EngineObject(shader ? std::string_view(shader->Name()) : ""), mShader(shader) {}

Ref<Material> Material::Copy() const {
    auto copy = New<Material>(mShader);
    copy->Name(Name());
    copy->CopyPropertiesFrom(*this);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    mValues = other.mValues;
    mQueue = other.mQueue;
    // Goes through the setter because the shader is not taken over: the same keyword may have a
    // different bit in this material's shader.
    Keywords(other.mKeywords);
}

void Material::SetShader(const Ref<Shader>& shader) {
    RequireAlive();
    mShader = shader;
    MatchKeywords();
}

int Material::RenderQueue() const {
    // With neither a queue of its own nor a shader, this returns the negative value itself.
    return mQueue < 0 && mShader ? mShader->Source().queue : mQueue;
}

Vector4 Material::GetVector(int id) const {
    if (const Vector4* value = mValues.numbers.Find(id)) return *value;
    const ShaderProperty* declared = mShader ? mShader->Source().FindNumber(id) : nullptr;
    return declared ? declared->fallback : Vector4(0);
}

Color Material::GetColor(int id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Ref<Texture> Material::GetTexture(int id) const {
    const Ref<Texture>* texture = mValues.textures.Find(id);
    return texture ? *texture : nullptr;
}

void Material::Keywords(std::vector<std::string> keywords) {
    mKeywords = std::move(keywords);
    MatchKeywords();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(mKeywords, keyword) != mKeywords.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) mKeywords.emplace_back(keyword);
    MatchKeywords();
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(mKeywords, std::string(keyword));  // A copy: the text may be the very one that is removed.
    MatchKeywords();
}

void Material::Dismantle() {
    mShader = nullptr;
    mValues.Clear();
}

void Material::MatchKeywords() {
    mKeywordBits = 0;
    if (!mShader) return;
    const std::vector<std::string>& declared = mShader->Source().keywords;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        // The bit is the keyword's place in the shader's list, whatever the order of enabling:
        // with A, B, C declared and C and A enabled, the bits are 4 + 1 = 5. Names the shader
        // lacks get no bit but stay in mKeywords for a later shader. There is room for 32.
        if (IsKeywordEnabled(declared[i])) mKeywordBits |= 1u << i;
    }
}

}  // namespace qv::engine
