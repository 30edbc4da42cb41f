/*
 * Declares two drawable widgets, a named atlas sprite and a free texture, on a common base that
 * holds the fill settings and the geometry code. Each of the two overrides OnFill and the border
 * and size queries, while the base keeps the fill type, direction, amount and the outer and inner
 * UV rectangles. The sprite refers to its picture by atlas and name and holds a record beside
 * them; the texture holds its own texture, material and shader references.
 */
#pragma once

#include <string>

#include "ui/toolkit/qv_widget.h"

namespace qv::widgets {
// Used here only inside Ref, so the names are enough. Code that reaches into an atlas includes its
// header itself, as the sprite animation does.
class SpriteRecord;
class UIAtlas;
}  // namespace qv::widgets

namespace qv {

/// The fills that the sprite and the texture share: a simple quad, nine slices, or a part cut linearly or radially.
class QV_REGISTERED QVBasicSprite : public QVWidget {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    // A plain public field: writing it runs no setter, unlike type, fillDirection and fillAmount.
    bool mInvert = false;

    virtual Type type() const { return mType; }
    virtual void type(Type value);
    FillDirection fillDirection() const { return mFillDirection; }
    void fillDirection(FillDirection value);
    float fillAmount() const { return mFillAmount; }
    void fillAmount(float value);
    // Shared code has to call this rather than assume 1, because QVSprite overrides it.
    virtual float pixelSize() const { return 1; }
    bool hasBorder() const;
    engine::Color32 drawingColor() const;
    void SetScale(const engine::Vector3& scale);
    int minWidth() const override;
    int minHeight() const override;

    /// Cuts one quarter quad about `corner` as far as `fill`; false when nothing of it is drawn.
    static bool RadialCut(engine::Vector2* xy, engine::Vector2* uv, float fill, bool invert, int corner);

protected:
    // Protected, so that only derived classes can be created.
    QVBasicSprite() = default;

    // Open to derived classes, whereas the three fills for the single types stay private to the
    // base.
    void Fill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
              std::vector<engine::Color32>& cols, const engine::Rect& outer, const engine::Rect& inner);

    engine::Rect mOuterUV{};
    engine::Rect mInnerUV{};

private:
    void SimpleFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                    std::vector<engine::Color32>& cols);
    void SlicedFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                    std::vector<engine::Color32>& cols);
    void FilledFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                    std::vector<engine::Color32>& cols);
    int SlicedMinimum(float border) const;

    Type mType = Type::Simple;
    FillDirection mFillDirection = FillDirection::Horizontal;
    // The starting values, a simple quad with an amount of 1, need no setter call first.
    float mFillAmount = 1;
};

/// One named sprite of an atlas of the widget library.
class QV_REGISTERED QVSprite : public QVBasicSprite {
public:
    QVSprite() = default;

    // Returns a reference to the member, so a caller that needs the old atlas after a change has
    // to copy the Ref.
    QV_PROPERTY QV_STORED const Ref<widgets::UIAtlas>& atlas() const { return mAtlas; }
    QV_PROPERTY void atlas(const Ref<widgets::UIAtlas>& value);
    QV_PROPERTY QV_STORED const std::string& spriteName() const { return mSpriteName; }
    QV_PROPERTY void spriteName(std::string_view value);
    void SetAtlasSprite(const Ref<widgets::SpriteRecord>& sprite);
    // Not const, and so isValid, which calls it, cannot be const either; neither can be used
    // through a const QVSprite.
    Ref<widgets::SpriteRecord> GetAtlasSprite();
    bool isValid() { return static_cast<bool>(GetAtlasSprite()); }

    Ref<engine::Material> material() const override;
    engine::Vector4 border() const override;
    float pixelSize() const override;
    int minWidth() const override;
    int minHeight() const override;
    engine::Vector4 drawingDimensions() override;
    void MakePixelPerfect() override;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color32>& cols) override;
    void DropReferences() override;

private:
    void Paddings(int& left, int& bottom, int& right, int& top) const;

    Ref<widgets::UIAtlas> mAtlas;
    std::string mSpriteName;
    Ref<widgets::SpriteRecord> mSprite;
    bool mSpriteSet = false;
};

/// A whole texture, or the part `uvRect` of it, with an optional border.
class QVTexture : public QVBasicSprite {
public:
    QVTexture() = default;

    Ref<engine::Texture> mainTexture() const override;
    void mainTexture(const Ref<engine::Texture>& value) override;
    // Hands back the stored reference as it is, which is null as long as no material is held.
    Ref<engine::Material> material() const override { return mMat; }
    void material(const Ref<engine::Material>& value) override;
    Ref<engine::Shader> shader() const override;
    void shader(const Ref<engine::Shader>& value) override;
    engine::Vector4 border() const override { return mBorder; }
    void border(const engine::Vector4& value) override;
    const engine::Rect& uvRect() const { return mRect; }
    void uvRect(const engine::Rect& value);
    engine::Vector4 drawingDimensions() override;
    void MakePixelPerfect() override;

protected:
    void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                std::vector<engine::Color32>& cols) override;
    void DropReferences() override;

private:
    bool OwnsItsDrawCall() const;

    // In shares of the texture's size, so the default covers the whole texture.
    engine::Rect mRect{0, 0, 1, 1};
    Ref<engine::Texture> mTexture;
    Ref<engine::Material> mMat;
    // Mutable, so that the const getter shader() may assign it; reading the shader can therefore
    // change this object.
    mutable Ref<engine::Shader> mShader;
    engine::Vector4 mBorder{0, 0, 0, 0};
};

}  // namespace qv
