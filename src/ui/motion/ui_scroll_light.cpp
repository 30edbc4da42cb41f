/*
 * Prepares the atlas material for the sweep, then blinks it by flipping the sprite's colour on a
 * named repeating call. `Init` does both, while `OpenEffect` and `CloseEffect` restart and stop
 * the blinking alone. `mState` holds the present half of the period and is written only through
 * `SetActive`, which keeps the colour in step with it.
 */
#include "ui/motion/ui_scroll_light.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {

namespace {

// Starts and cancels the same repeating call, so both places must use this name.
constexpr std::string_view kRepeat = "StartScroll";
constexpr engine::Color kOn{1, 0, 1, 1};

}  // namespace

Ref<widgets::Sprite> UIScrollLight::Sprite() {
    if (!mSprite && Owner()) mSprite = Owner()->FindComponent<widgets::Sprite>();
    return mSprite;
}

void UIScrollLight::Init() {
    const Ref<widgets::Sprite> sprite = Sprite();
    const Ref<widgets::SpriteRecord> record = sprite ? sprite->Record() : nullptr;
    const Ref<widgets::UIAtlas> atlas = sprite ? sprite->Atlas() : nullptr;
    const Ref<engine::Material> material = atlas ? atlas->SpriteMaterial() : nullptr;
    const Ref<engine::Texture> texture = material ? material->MainTexture() : nullptr;
    // Without a record or a usable texture nothing is opened; the size test also guards the
    // divisions below.
    if (!record || !texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    widthRate = static_cast<float>(record->width) / width;
    heightRate = static_cast<float>(record->height) / height;
    xOffsetRate = static_cast<float>(record->x) / width;
    // The atlas counts y from the top, the shader from the bottom.
    yOffsetRate = (height - static_cast<float>(record->y) - static_cast<float>(record->height)) / height;
    material->SetFloat("_WidthRate", widthRate);
    material->SetFloat("_HeightRate", heightRate);
    material->SetFloat("_XOffset", xOffsetRate);
    material->SetFloat("_YOffset", yOffsetRate);
    material->SetFloat("_UVSpeed", uvSpeed);
    OpenEffect();
}

void UIScrollLight::OpenEffect() {
    // Closing first drops an earlier repeat and resets the state to off, so the `StartScroll` that
    // follows surely turns the light on. With a `time` of 3 it goes off at 3 s and on again at 6
    // s.
    CloseEffect();
    StartScroll();
    // The callback holds a bare `this`, so the repeat has to be cancelled before the component
    // goes; `OnDestroyed` does that through `CloseEffect`.
    CallRepeatedly(kRepeat, time, time, [this] { StartScroll(); });
}

void UIScrollLight::CloseEffect() {
    CancelCalls(kRepeat);
    SetActive(false);
}

void UIScrollLight::StartScroll() {
    SetActive(!mState);
}

void UIScrollLight::SetActive(bool state) {
    mState = state;
    if (const Ref<widgets::Sprite> sprite = Sprite()) sprite->Color(state ? kOn : engine::Color::White());
}

void UIScrollLight::DropReferences() {
    mSprite = nullptr;
}

}  // namespace qv
