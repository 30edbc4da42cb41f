#pragma once

#include "engine/world/component.h"

namespace qv::widgets {
class Sprite;
}  // namespace qv::widgets

namespace qv {

enum class QV_SCRIPT PlayModel { Once, Loop };

/// A light sweep over its sprite, drawn by its atlas's shader, that is on for `time` seconds and off for as long,
/// alternately. The sprite's rectangle goes to the atlas material, so every sprite of that atlas shares it.
class QV_SCRIPT UIScrollLight : public engine::Component {
public:
    UIScrollLight() = default;

    /// Kept for the scripts; the component does not read it.
    PlayModel playModel = PlayModel::Loop;
    float uvSpeed = 2;
    /// The switching period, in seconds.
    float time = 3;
    /// The light is on.
    bool mState = false;
    // The sprite's rectangle as fractions of its atlas texture, y upwards.
    float widthRate = 0;
    float heightRate = 0;
    float xOffsetRate = 0;
    float yOffsetRate = 0;

    /// Hands the sprite's rectangle to the atlas material and opens the effect.
    void Init();
    void OpenEffect();
    void CloseEffect();
    /// One switch of the period.
    void StartScroll();
    /// Magenta on the sprite is the shader's switch; white is off.
    void SetActive(bool state);
    void Destroy() { CloseEffect(); }

protected:
    void OnDestroyed() override { CloseEffect(); }
    void DropReferences() override;

private:
    Ref<widgets::Sprite> Sprite();

    Ref<widgets::Sprite> mSprite;
};

}  // namespace qv
