#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/owned_data.h"
#include "engine/maths/rect.h"
#include "engine/world/component.h"

namespace qv::engine {
class Material;
class Texture;
}  // namespace qv::engine

namespace qv::widgets {

/// One picture of an atlas. All numbers are in the texture's pixels.
class QV_SCRIPT SpriteRecord final : public Object, public OwnedData {
public:
    SpriteRecord() = default;
    SpriteRecord(std::string_view name, int x, int y, int width, int height)
        : name(name), x(x), y(y), width(width), height(height) {}

    std::string name;

    // Where it lies, from the texture's top left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The rim that a sliced sprite does not stretch.
    int borderLeft = 0;
    int borderRight = 0;
    int borderTop = 0;
    int borderBottom = 0;

    // The transparent margins that were trimmed off.
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;

    /// Left, bottom, right, top.
    QV_PROPERTY engine::Vector4 Border() const { return {borderLeft, borderBottom, borderRight, borderTop}; }
    /// Left, bottom, right, top.
    QV_PROPERTY engine::Vector4 Padding() const { return {paddingLeft, paddingBottom, paddingRight, paddingTop}; }
    /// The size before trimming.
    QV_PROPERTY engine::Vector2 FullSize() const;

    /// Its texture coordinates.
    engine::Rect OuterUv(const engine::Texture& texture) const;
    /// The same for what lies inside the border.
    engine::Rect InnerUv(const engine::Texture& texture) const;
};

/// A rectangle in pixels from the top left corner as texture coordinates. An empty size leaves it as it is.
engine::Rect PixelsToUv(const engine::Rect& pixels, int textureWidth, int textureHeight);

/// A texture with named pictures. It needs no notification, so it works on a template that is never cloned.
class QV_SCRIPT UIAtlas final : public engine::Component {
public:
    UIAtlas() = default;

    /// The path of the resource that it came from, for those who load it to fill in.
    QV_TRANSIENT std::string mResPath;

    /// What its sprites are drawn with.
    QV_PROPERTY QV_STORED const Ref<engine::Material>& SpriteMaterial() const { return mMaterial; }
    QV_PROPERTY void SpriteMaterial(const Ref<engine::Material>& material) { mMaterial = material; }
    /// The material's main texture, or null.
    QV_PROPERTY Ref<engine::Texture> MainTexture() const;

    /// How many design pixels one of its pixels covers; from 0.25 to 4.
    QV_PROPERTY QV_STORED float PixelSize() const { return mPixelSize; }
    QV_PROPERTY void PixelSize(float size);

    /// In their stored order. The list is never null and may be appended to at any time; an entry may be null.
    QV_PROPERTY QV_STORED const Ref<List<Ref<SpriteRecord>>>& Records() const { return mRecords; }
    QV_PROPERTY void Records(const Ref<List<Ref<SpriteRecord>>>& records);
    /// The first record of that name, or null.
    Ref<SpriteRecord> FindRecord(std::string_view name) const;

    /// Once: gives the material the program's own shader of the name that its shader has.
    void InitShaderMiss();

private:
    void DropReferences() override { mMaterial = nullptr; }

    Ref<engine::Material> mMaterial;
    Ref<List<Ref<SpriteRecord>>> mRecords = New<List<Ref<SpriteRecord>>>();
    // Where each name was last found. Only a hint, since the records are open to change.
    mutable std::map<std::string, int, std::less<>> mFoundAt;
    float mPixelSize = 1;
    bool mShaderRebound = false;
};

}  // namespace qv::widgets
