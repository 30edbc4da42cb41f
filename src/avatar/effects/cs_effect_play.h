#pragma once

#include <string>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv {

namespace widgets {
class UIAtlas;
}

namespace engine {
class SceneObject;
}

class CSFillAtlas;
class CSResource;
class CSSprite;

/// Shows an effect atlas, loaded by name, on the sprite quad or the fill quad of its object, optionally animated, and
/// hides the sprite 3 s after it is told to start.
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
    QV_PROPERTY Ref<CSFillAtlas> Fill();
    /// Found or added on first use.
    QV_PROPERTY Ref<CSSprite> Sprite();
    QV_PROPERTY Ref<widgets::UIAtlas> spriteAtlas();
    QV_PROPERTY Ref<widgets::UIAtlas> fillAtlas();

    /// Loads the atlas and shows it instead of the present one, which goes at once. The name shown or loading now is
    /// not loaded again.
    void ShowSpriteAtlas(const std::string& filename, bool value, int fps, int rType);
    /// The same, but the present atlas stays until the new one arrives, and then `action` runs.
    void ShowSpriteAtlas(const std::string& filename, bool value, int rType, const Action& action);
    /// Loads the effect atlas for the fill quad, even when it is the one shown, and then `action` runs.
    void ShowFillAtlas(const std::string& filename, bool value, const Action& action);
    /// Makes the sprite quad of `gp` play its atlas's frames in a loop from the first.
    static void AddEffectAnimation(const Ref<engine::SceneObject>& gp, int fps);
    /// Makes the fill quad of `gp` play its atlas's frames in a loop from the first.
    static void AddFillEffectAnimation(const Ref<engine::SceneObject>& gp, int fps);
    void StartPlay();
    void SetSpriteActive(bool b);
    void SetFillActive(bool b);
    /// Takes the atlas off the sprite.
    void Clear();
    /// Shows that frame of the atlas on both quads.
    QV_PROPERTY void spriteName(const std::string& name);

private:
    void OnFrame() override;
    void DropReferences() override;

    /// Remembers in `awaited` which resource the quad waits for now.
    void Request(const std::string& filename, int rType, std::string& awaited,
                 void (CSEffectPlay::*completion)(const Ref<CSResource>&));
    /// The atlas the resource carries; none when it or this component is gone, or when the quad waits for another.
    Ref<widgets::UIAtlas> LoadedAtlas(const Ref<CSResource>& res, const std::string& awaited) const;
    void LoadSpriteAtlas(const Ref<CSResource>& res);
    void LoadFillAtlas(const Ref<CSResource>& res);

    Ref<CSFillAtlas> mFill;
    Ref<CSSprite> mSprite;
    Action mAction;
    // The relative paths of the last atlas asked for each quad. Loads end in any order, and one that was asked for
    // earlier would otherwise replace the one asked for last, while `fileName` names the last and refuses it.
    std::string mSpriteAwaited;
    std::string mFillAwaited;
};

}  // namespace qv
