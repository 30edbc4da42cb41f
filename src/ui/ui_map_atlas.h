#pragma once

#include <cstdint>
#include <vector>

#include "base/dictionary.h"
#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Texture;
}  // namespace qv::engine

namespace qv {

/// One numbered sprite of a map atlas, in pixels of the atlas texture.
struct QV_SCRIPT UIMapSpriteData {
    std::uint16_t name = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::int16_t paddingLeft = 0;
    std::int16_t paddingRight = 0;
    std::int16_t paddingTop = 0;
    std::int16_t paddingBottom = 0;

    void SetRect(int left, int top, int w, int h);
    void SetPadding(int left, int bottom, int right, int top);
    void CopyFrom(const UIMapSpriteData& other) { *this = other; }
};

/// An atlas of sprites known by number.
class QV_SCRIPT UIMapAtlas : public engine::Component {
public:
    UIMapAtlas() = default;

    std::vector<UIMapSpriteData> mSprites;
    Ref<engine::Material> material;

    /// The record of that number; false without one.
    bool GetSprite(int number, Out<UIMapSpriteData> sprite) const;
    /// The material's main texture, or null.
    QV_PROPERTY Ref<engine::Texture> texture() const;
    /// Indexes the records again; a later record of a number replaces an earlier one.
    void Rebuild();

    QV_NATIVE void OnAfterLoad() override { Rebuild(); }

protected:
    void DropReferences() override { material = nullptr; }

private:
    Dictionary<int, UIMapSpriteData> mSpriteDict;
};

}  // namespace qv
