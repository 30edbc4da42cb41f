#pragma once

#include "scene/sprite/px_base_frame.h"

namespace qv {

class CSFillAtlas;

/// Plays every sprite of a fill quad's atlas, in name order, as a frame sequence. One that does not loop ends showing
/// its first frame.
class QV_SCRIPT CSFillSpriteFrame final : public PXBaseFrame {
public:
    CSFillSpriteFrame() = default;

    using PXBaseFrame::Play;
    /// Plays from the first frame.
    void Play() {
        mIsPlaying = true;
        curFrame(0);
    }
    void Pause() override { mIsPlaying = false; }
    QV_PROPERTY bool Active() const { return mIsPlaying; }
    /// Also starts playing from the first frame.
    void setLoop(bool bl) override;
    bool getLoop() const override { return mLoop; }
    void setMeshRenderer(bool bl) override;
    void setFirstName() override;
    /// Takes the fill quad of the object if it has none, and rebuilds the list from its atlas.
    void RefreshNames() override;
    void RebuildSpriteList() override;
    void ResetToBeginning() override;

    QV_PROPERTY const Ref<CSFillAtlas>& FillAtlas() const { return mFillAtlas; }

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void DropReferences() override;

private:
    /// Shows the name and rebuilds the quad.
    void ShowName(int index);

    Ref<CSFillAtlas> mFillAtlas;
};

}  // namespace qv
