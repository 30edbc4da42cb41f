#pragma once

#include <string>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

namespace widgets {
class UIAtlas;
}

class CSResource;
class CSSprite;

/// Shows an effect atlas, loaded by name, on the sprite quad of its object, and hides the sprite 3 s after it is told
/// to start.
class QV_SCRIPT CSEffectPlay final : public engine::Component {
public:
    /// Seconds from `StartPlay` to the hiding.
    static constexpr float FACE_DELAY_TIME = 3.0f;

    /// The atlas shown or loading.
    std::string fileName;
    /// Whether to animate the frames.
    bool mAnimation = false;
    /// For the scripts only.
    int quality = 0;
    /// The game time of `StartPlay`.
    float playTime = 0;
    bool isStartPlaying = false;
    int fps = 10;

    /// Found or added on first use.
    QV_PROPERTY Ref<CSSprite> Sprite();
    QV_PROPERTY Ref<widgets::UIAtlas> spriteAtlas();

    /// Loads the atlas and shows it instead of the present one, which goes at once. The name shown or loading now is
    /// not loaded again.
    void ShowSpriteAtlas(const std::string& filename, bool value, int fps, int rType);
    /// The same, but the present atlas stays until the new one arrives, and then `action` runs.
    void ShowSpriteAtlas(const std::string& filename, bool value, int rType, const Action& action);
    void StartPlay();
    void SetSpriteActive(bool b);
    /// Takes the atlas off the sprite.
    void Clear();
    /// Shows that frame of the atlas.
    QV_PROPERTY void spriteName(const std::string& name);

private:
    void OnFrame() override;
    void DropReferences() override;

    void Request(const std::string& filename, int rType);
    void LoadSpriteAtlas(const Ref<CSResource>& res);

    Ref<CSSprite> mSprite;
    Action mAction;
};

}  // namespace qv
