/*
 * Looks up named pictures in one texture and turns their pixel rectangles into texture
 * coordinates. SpriteRecord passes its rectangles to PixelsToUv, while UIAtlas holds the records
 * and the material that supplies the texture. FindRecord remembers positions in mFoundAt and
 * checks each one before use, since the list can change behind it.
 */
#include "widgets/ui_atlas.h"

#include <algorithm>

#include "engine/render/material.h"

namespace qv::widgets {

using namespace engine;

Vector2 SpriteRecord::FullSize() const {
    const Vector4 padding = Padding();
    return Vector2(width, height) + Vector2(padding.x + padding.z, padding.y + padding.w);
}

Rect SpriteRecord::OuterUv(const Texture& texture) const {
    return PixelsToUv(Rect(x, y, width, height), texture.Width(), texture.Height());
}

Rect SpriteRecord::InnerUv(const Texture& texture) const {
    const Rect outer(x, y, width, height);
    const Rect inner = Rect::FromEdges(outer.x + borderLeft, outer.y + borderTop, outer.XMax() - borderRight,
                                       outer.YMax() - borderBottom);
    return PixelsToUv(inner, texture.Width(), texture.Height());
}

Rect PixelsToUv(const Rect& pixels, int textureWidth, int textureHeight) {
    if (textureWidth == 0 || textureHeight == 0) return pixels;
    // Pixels count down from the top, texture coordinates up from the bottom, so the vertical
    // edges swap. In a 256 by 256 texture, the 64 by 32 picture at 0, 0 spans 0 to 0.25 across and
    // 0.875 to 1 upwards.
    return Rect::FromEdges(pixels.x / textureWidth, 1 - pixels.YMax() / textureHeight, pixels.XMax() / textureWidth,
                           1 - pixels.y / textureHeight);
}

Ref<Texture> UIAtlas::MainTexture() const {
    return mMaterial ? mMaterial->MainTexture() : nullptr;
}

void UIAtlas::PixelSize(float size) {
    mPixelSize = size > 0.25f ? std::min(size, 4.0f) : 0.25f;
}

void UIAtlas::Records(const Ref<List<Ref<SpriteRecord>>>& records) {
    mRecords = records ? records : New<List<Ref<SpriteRecord>>>();
    // The remembered positions belong to the old list.
    mFoundAt.clear();
}

Ref<SpriteRecord> UIAtlas::FindRecord(std::string_view name) const {
    const auto records = mRecords->Span();
    const auto isNamed = [&](const Ref<SpriteRecord>& record) { return record && record->name == name; };

    const auto hint = mFoundAt.find(name);
    if (hint != mFoundAt.end() && hint->second < mRecords->Count() && isNamed(records[hint->second])) {
        return records[hint->second];
    }
    const auto found = std::find_if(records.begin(), records.end(), isNamed);
    if (found == records.end()) return nullptr;
    mFoundAt.insert_or_assign(std::string(name), static_cast<int>(found - records.begin()));
    return *found;
}

void UIAtlas::InitShaderMiss() {
    if (mShaderRebound || !mMaterial || !mMaterial->GetShader()) return;
    // Set before the search, so a failed one is not repeated; a call without a material or shader
    // does not use up the one attempt.
    mShaderRebound = true;
    if (const Ref<Shader> shader = Shader::Find(mMaterial->GetShader()->Name())) mMaterial->SetShader(shader);
}

}  // namespace qv::widgets
