#pragma once

#include <string>

#include "base/callback.h"
#include "base/list.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class MeshRenderer;
}

class CSSprite;

/// Plays the frames of its sprite's atlas by itself each frame, on real time: the player of pooled effects.
class QV_SCRIPT CSEffectAnimation final : public engine::Component {
public:
    int FPS = 10;
    bool Loop = false;
    bool mActive = true;
    int mIndex = 0;
    float mDelta = 0;
    Ref<CSSprite> mSprite;
    /// Scripts may set it to null: that is no names, and a new list takes the next that are written.
    Ref<List<std::string>> mCurrentNames = New<List<std::string>>();
    Ref<engine::MeshRenderer> mMeshRenderer;
    /// A sequence that does not loop has ended, back on its first frame.
    Action onFinish;

    void Play();
    void setLoop(bool bl);
    /// The frames of the sprite's atlas, from the start.
    void RefreshNames();
    void RebuildSpriteList();
    void ResetToBeginning();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void DropReferences() override { onFinish = nullptr; }

private:
    void OnFrame() override;
    void Show(int index) const;
    int NameCount() const;
};

}  // namespace qv
