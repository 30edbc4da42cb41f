#pragma once

#include <string>

#include "engine/maths/color.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class Curve;
class Texture;
}  // namespace engine

class CSSprite;

/// A ground circle drawn from a plain picture, which pulses its colour once over `Duration` when shown: a selection or
/// area marker. It changes nothing without a sprite.
class QV_SCRIPT CSRangeCircle final : public engine::Component {
public:
    /// The pulse's shape over [0, 1].
    Ref<engine::Curve> animCurve;
    /// Seconds of game time.
    float Duration = 1;

    /// Found or added on first use.
    QV_PROPERTY Ref<CSSprite> Sprite();
    QV_PROPERTY const Ref<engine::Transform>& CacheTrans() const { return mCacheTrans; }

    /// A single rise to full colour at the half and fall back.
    void InitAnimationCurve();
    /// Shows the picture, invisible for now, at that size, with the material of that `EShareMatType`.
    void InitTexture(const std::string& _spriteName, const Ref<engine::Texture>& texture, const engine::Vector2& _UV,
                     const engine::Vector2& _mSize, int type);
    /// Pulses in the colour of `type`; it changes nothing while a pulse runs.
    void ShowSelectArea(int type);
    /// Green at once, with no pulse.
    void ShowEscortPrisonerArea();
    void SetSpriteShader(const engine::Color& color);
    void SetSpriteShaderNotNewMat(const engine::Color& color);

    /// 3 yellow, 2 red, any other white.
    static engine::Color GetColor(int type);

private:
    void OnCreated() override;
    void OnFrame() override;
    void DropReferences() override;

    Ref<CSSprite> mSprite;
    float mLastTime = 0;
    engine::Color mColor = engine::Color::White();
    Ref<engine::Transform> mCacheTrans;
};

}  // namespace qv
