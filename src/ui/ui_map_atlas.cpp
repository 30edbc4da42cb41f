/*
 * Stores sprite rectangles and paddings in 16-bit fields and finds sprites by number in a
 * dictionary built from mSprites. Later changes to that list reach GetSprite only after another
 * Rebuild.
 */
#include "ui/ui_map_atlas.h"

#include <algorithm>
#include <limits>

#include "base/numbers.h"
#include "engine/render/material.h"

namespace qv {

namespace {

// Limits a value to the range of T instead of letting it wrap: for std::uint16_t, -5 gives 0 and
// 70000 gives 65535, where a plain cast would give 65531 and 4464.
template <class T>
T Narrow(int value) {
    return static_cast<T>(std::clamp<int>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

void UIMapSpriteData::SetRect(int left, int top, int w, int h) {
    x = Narrow<std::uint16_t>(left);
    y = Narrow<std::uint16_t>(top);
    width = Narrow<std::uint16_t>(w);
    height = Narrow<std::uint16_t>(h);
}

void UIMapSpriteData::SetPadding(int left, int bottom, int right, int top) {
    paddingLeft = Narrow<std::int16_t>(left);
    paddingBottom = Narrow<std::int16_t>(bottom);
    paddingRight = Narrow<std::int16_t>(right);
    paddingTop = Narrow<std::int16_t>(top);
}

bool UIMapAtlas::GetSprite(int number, Out<UIMapSpriteData> sprite) const {
    return mSpriteDict.TryGetValue(number, sprite);
}

Ref<engine::Texture> UIMapAtlas::texture() const {
    return material ? material->MainTexture() : nullptr;
}

void UIMapAtlas::Rebuild() {
    mSpriteDict.Clear();
    for (const UIMapSpriteData& sprite : mSprites) mSpriteDict.Set(sprite.name, sprite);
}

}  // namespace qv
