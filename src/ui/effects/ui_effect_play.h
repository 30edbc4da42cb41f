#pragma once

#include "ui/effects/ui_effect_play_base.h"

namespace qv::widgets {
class Sprite;
class SpriteAnimation;
}  // namespace qv::widgets

namespace qv {

/// Plays the frames of a loaded atlas on the sprite of its host.
class QV_SCRIPT UIEffectPlay final : public UIEffectPlayBase {
public:
    UIEffectPlay() = default;

    /// Frames a second; 0 keeps the animation's own.
    int mSpeed = 0;
    bool mIsLoop = false;
    Ref<widgets::Sprite> _sprite;
    Ref<widgets::SpriteAnimation> tempAnimation;
    /// Runs after every load, whatever it brought.
    Action action;

    /// Asks for the atlas, or with the name already asked for restarts the animation with the speed and loop that
    /// are stored; the arguments of such a call are not applied. `loadType` changes nothing.
    void ShowUIEffect(const Ref<engine::SceneObject>& host, const std::string& name, int speed, bool loop, int type,
                      bool isDelete, int loadType, const Action& callback);
    void OnLoadUIEffect(const Ref<CSResource>& res);

    void DestroyEffect() override;
    void Destroy() override;

private:
    void Restart();
};

}  // namespace qv
