#pragma once

#include <string>

#include "widgets/widget.h"

namespace qv::widgets {

class SpriteRecord;
class UIAtlas;

enum class QV_SCRIPT SpriteType {
    /// The picture stretched over the rectangle.
    Simple,
    /// The border kept at its size and the middle stretched.
    Sliced,
    /// A part of the picture, as a bar or a clock hand sweeps it.
    Filled,
};

enum class QV_SCRIPT FillDirection {
    Horizontal,
    Vertical,
    /// About the bottom-left corner, from the bottom edge up to the left one.
    Radial90,
    /// About the middle of the bottom edge, from the left over the top to the right.
    Radial180,
    /// About the centre, clockwise from the top.
    Radial360,
};

/// A picture of an atlas.
class QV_SCRIPT Sprite : public Widget {
public:
    Sprite() = default;

    /// Changing it moves the sprite into a batch of the new atlas.
    QV_PROPERTY QV_STORED const Ref<UIAtlas>& Atlas() const { return mAtlas; }
    QV_PROPERTY void Atlas(const Ref<UIAtlas>& atlas);
    QV_PROPERTY QV_STORED const std::string& SpriteName() const { return mSpriteName; }
    QV_PROPERTY void SpriteName(std::string_view name);
    /// The atlas's record of that name, or null.
    QV_PROPERTY Ref<SpriteRecord> Record() const;

    QV_PROPERTY QV_STORED SpriteType Type() const { return mType; }
    QV_PROPERTY void Type(SpriteType type) { ChangeLook(mType, type); }
    QV_PROPERTY QV_STORED FillDirection Direction() const { return mDirection; }
    QV_PROPERTY void Direction(FillDirection direction) { ChangeLook(mDirection, direction); }
    /// From 0 to 1.
    QV_PROPERTY QV_STORED float FillAmount() const { return mFillAmount; }
    QV_PROPERTY void FillAmount(float amount) { ChangeLook(mFillAmount, engine::Clamp01(amount)); }
    /// Fills from the other end, or the other way round.
    QV_PROPERTY QV_STORED bool Invert() const { return mInvert; }
    QV_PROPERTY void Invert(bool invert) { ChangeLook(mInvert, invert); }
    /// Of a sliced sprite: whether the middle is drawn.
    QV_PROPERTY QV_STORED bool FillCenter() const { return mFillCenter; }
    QV_PROPERTY void FillCenter(bool fill) { ChangeLook(mFillCenter, fill); }

    Ref<engine::Material> Material() const override;
    engine::Vector4 Border() const override;
    /// The picture's size before trimming, in design pixels.
    void MakePixelPerfect() override;

protected:
    void OnFill(Geometry& geometry) override;
    virtual void FillSimple(Geometry& geometry, const SpriteRecord& record);
    virtual void FillSliced(Geometry& geometry, const SpriteRecord& record);
    virtual void FillFilled(Geometry& geometry, const SpriteRecord& record);

private:
    float PixelSize() const;

    Ref<UIAtlas> mAtlas;
    std::string mSpriteName;
    SpriteType mType = SpriteType::Simple;
    FillDirection mDirection = FillDirection::Radial360;
    float mFillAmount = 1;
    bool mInvert = false;
    bool mFillCenter = true;
};

}  // namespace qv::widgets
