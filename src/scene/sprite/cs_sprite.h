#pragma once

#include <array>
#include <string>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class Material;
class MeshHolder;
class MeshRenderer;
class PropertyBlock;
class Texture;
}  // namespace engine

namespace widgets {
class SpriteRecord;
class UIAtlas;
}  // namespace widgets

/// One textured quad on its scene object: a named frame of an atlas, or a plain picture. Materials are shared; each
/// sprite carries its texture and colours in a property block of its own, so that quads of one shader batch.
class QV_SCRIPT CSSpriteBase : public engine::Component {
public:
    /// The slant of shadows, in degrees.
    static constexpr float angle = 48.78f;

    /// Pixel size of the quad.
    engine::Vector2 UV{1, 1};
    /// Pixel size of the texture in use.
    engine::Vector2 mSize{0, 0};
    Ref<engine::Texture> mPicture;
    /// Draw the quad as a slanted shadow, to the other side with `isNegative`.
    bool isSlant = false;
    bool isNegative = false;

    QV_PROPERTY const engine::Color& LastShaderGrey() const { return mLastShaderGrey; }
    QV_PROPERTY void LastShaderGrey(const engine::Color& grey) { mLastShaderGrey = grey; }
    /// Where the trimmed frame's centre lies from the untrimmed frame's.
    QV_PROPERTY engine::Vector2 getCentre() const { return mCentre; }
    QV_PROPERTY bool IsInit() const { return mIsInit; }
    /// Set whenever the quad is rebuilt; reading clears it.
    QV_PROPERTY bool IsUVChange() { return std::exchange(misUVChange, false); }
    /// The same, leaving the change to be taken.
    QV_NATIVE bool HasUVChange() const { return misUVChange; }
    QV_PROPERTY const Ref<engine::Transform>& CacheTrans() const { return mCacheTrans; }

    QV_PROPERTY virtual engine::Vector2 getUV() const { return UV; }
    QV_PROPERTY virtual void getUV(const engine::Vector2& uv) { UV = uv; }
    QV_PROPERTY virtual Ref<CSSpriteBase> getShadowSprite() const { return nullptr; }
    QV_PROPERTY virtual void getShadowSprite(const Ref<CSSpriteBase>&) {}
    QV_PROPERTY virtual Ref<widgets::UIAtlas> getAtlas() const { return nullptr; }
    QV_PROPERTY virtual void getAtlas(const Ref<widgets::UIAtlas>&) {}
    QV_PROPERTY virtual const std::string& SpriteName() const { return mSpriteName; }
    QV_PROPERTY virtual void SpriteName(const std::string& name) { mSpriteName = name; }
    QV_PROPERTY virtual const Ref<engine::Material>& MainMaterial() const { return mMaterial; }
    QV_PROPERTY virtual void MainMaterial(const Ref<engine::Material>& material) { mMaterial = material; }
    virtual void SetShader(const Ref<engine::Material>& /*mat*/, const engine::Color& /*color*/,
                           const engine::Color& /*greyColor*/) {}
    virtual void Destroy() {}

    /// Also puts it into the property block as "_MainTex", and takes its size.
    QV_PROPERTY const Ref<engine::Texture>& Texture() const { return mTexture; }
    QV_PROPERTY void Texture(const Ref<engine::Texture>& texture);
    /// Made on first use.
    QV_PROPERTY const Ref<engine::PropertyBlock>& MatPropertyBlock();
    /// Held until the sprite starts, then written to `SpriteName`.
    QV_PROPERTY const std::string& InitSetSpriteName() const { return mInitSetSpriteName; }
    QV_PROPERTY void InitSetSpriteName(const std::string& name);
    /// A scale for `trans` that the next frame assignment applies.
    void ApplyScaleTrans(const Ref<engine::Transform>& trans, const engine::Vector3& vec);
    void ResetMesh();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    /// Takes or adds the mesh holder and the renderer, and gives the renderer `MainMaterial`. Nothing without a
    /// texture.
    void PrepareComponents();
    /// Uploads the quad from the shared scratch arrays.
    void UploadQuad();
    /// Applies the property block to the renderer, if there is one.
    void ApplyBlock();

    // Scratch space that each upload fills and copies: all sprites work on the main thread.
    static inline std::array<engine::Vector3, 4> mSprVertices{};
    static inline std::array<engine::Vector2, 4> mSprUVs{};
    static constexpr std::array<int, 6> mSprTriangles{0, 1, 2, 1, 3, 2};

    engine::Color mLastShaderGrey = engine::Color::White();
    engine::Vector2 mCentre{1, 1};
    std::string mSpriteName;
    bool mIsInit = false;
    bool misUVChange = false;
    Ref<engine::PropertyBlock> mMatPropertyBlock;
    Ref<engine::Material> mMaterial;
    Ref<engine::MeshHolder> mMeshFilter;
    Ref<engine::MeshRenderer> mMeshRenderer;
    Ref<engine::Transform> mScaleTrans;
    engine::Vector3 mScaleTransVec{1};
    bool mIsScalTrans = false;
    Ref<engine::Texture> mTexture;
    std::string mInitSetSpriteName;
    Ref<engine::Transform> mCacheTrans;
};

/// A sprite that shows frames of a widget atlas, or a picture, and may draw its shadow through a second sprite.
class QV_SCRIPT CSSprite : public CSSpriteBase {
public:
    QV_PROPERTY const Ref<widgets::UIAtlas>& Atlas() const { return mAtlas; }
    QV_PROPERTY void Atlas(const Ref<widgets::UIAtlas>& atlas);
    /// Shows the picture, at its own size, centred on the object.
    QV_PROPERTY const Ref<engine::Texture>& Picture() const { return mPicture; }
    QV_PROPERTY void Picture(const Ref<engine::Texture>& picture);
    QV_PROPERTY const Ref<CSSprite>& ShoadowSprite() const { return mShadow; }
    QV_PROPERTY void ShoadowSprite(const Ref<CSSprite>& shadow) { mShadow = shadow; }
    QV_PROPERTY const engine::Color& LastShaderColor() const { return mLastShaderColor; }
    QV_PROPERTY void LastShaderColor(const engine::Color& color) { mLastShaderColor = color; }

    QV_PROPERTY Ref<CSSpriteBase> getShadowSprite() const override { return mShadow; }
    QV_PROPERTY void getShadowSprite(const Ref<CSSpriteBase>& shadow) override;
    QV_PROPERTY Ref<widgets::UIAtlas> getAtlas() const override { return mAtlas; }
    QV_PROPERTY void getAtlas(const Ref<widgets::UIAtlas>& atlas) override { Atlas(atlas); }
    QV_PROPERTY const std::string& SpriteName() const override { return mSpriteName; }
    QV_PROPERTY void SpriteName(const std::string& name) override;
    QV_PROPERTY const Ref<engine::Material>& MainMaterial() const override { return mMaterial; }
    QV_PROPERTY void MainMaterial(const Ref<engine::Material>& material) override;
    /// Nothing changes when the material and both colours are those of the last call. Without a material the
    /// colours wait for the next refresh.
    void SetShader(const Ref<engine::Material>& mat, const engine::Color& color,
                   const engine::Color& greyColor) override;

    /// Puts the colours into the property block, for a material that has "_MainTexRGBA" or "_MainTexGrey".
    void RefrshShader();
    void UpdateSpriteData();
    void UpdateSprite(const std::string& name);
    /// The quad of a plain picture, shown only while the sprite has a name.
    virtual void AssignSpriteUV();
    /// The quad of an atlas frame. Null changes nothing.
    void AssignSpriteUV(const Ref<widgets::SpriteRecord>& spriteData);
    void RecalculateBounds();

protected:
    void OnStarted() override;
    /// Sprites that are each other's shadows would keep each other.
    void DropReferences() override { mShadow = nullptr; }

private:
    void ShowRenderer(bool show);

    Ref<widgets::UIAtlas> mAtlas;
    Ref<CSSprite> mShadow;
    engine::Color mLastShaderColor = engine::Color::White();
    /// Handing a name down the shadows now.
    bool mPassingName = false;
};

/// The shadow of an animated part.
struct ShadowData {
    Ref<engine::Transform> ShadowUvGoTrans;
    Ref<CSSpriteBase> ShadowSprite;

    void SetAtlas(const Ref<widgets::UIAtlas>& atlas) const {
        if (ShadowSprite) ShadowSprite->getAtlas(atlas);
    }
};

}  // namespace qv
