#pragma once

#include <string>

#include "base/callback.h"
#include "containers/cs_better_list.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class MeshRenderer;
}
namespace widgets {
class UIAtlas;
}

class CSSpriteBase;

/// What a sequence does at its ends.
class QV_SCRIPT EActionStopFrameType {
public:
    EActionStopFrameType() = delete;

    static constexpr int None = 0;
    /// A loop starts again from the first frame.
    static constexpr int First = 1;
    /// It stays on the last frame.
    static constexpr int End = 2;
    /// It shows only the last frame.
    static constexpr int LastFrame = 3;
    static constexpr int Delay = 4;
};

class QV_SCRIPT EPlayType {
public:
    EPlayType() = delete;

    static constexpr int Loop = 0;
    static constexpr int Once = 1;
};

/// What owners ask of a frame player.
class QV_SCRIPT IBaseFrame {
public:
    virtual ~IBaseFrame() = default;

    virtual void Play(bool isReset) = 0;
    virtual void Initialization() = 0;
    QV_PROPERTY virtual bool isPlaying() const = 0;
    virtual void UpdateFrame() = 0;
    QV_PROPERTY virtual float EstimateTakeTime() const = 0;
    QV_PROPERTY virtual bool isChange() const = 0;
    QV_PROPERTY virtual void isChange(bool value) = 0;
    QV_PROPERTY virtual int FPS() const = 0;
    QV_PROPERTY virtual void FPS(int value) = 0;
    QV_PROPERTY virtual bool Loop() const = 0;
    QV_PROPERTY virtual void Loop(bool value) = 0;
    virtual void setLoop(bool bl) = 0;
    virtual bool getLoop() const = 0;
    virtual void Clear() = 0;
    virtual void RefreshNames() = 0;
    virtual void SetAtlasPostProc() = 0;
    virtual void Stop() = 0;
    QV_PROPERTY virtual Ref<widgets::UIAtlas> atlas() const = 0;
    QV_PROPERTY virtual int curFrame() const = 0;
    QV_PROPERTY virtual void curFrame(int value) = 0;
    virtual bool IsPlayingOnLastOneFrame() const = 0;
};

/// Shows a list of frame names one after another on the sprite of its object, on real time, so that animations keep
/// their speed when the game's time runs slower. Owners step it once a frame; it never steps by itself.
class QV_SCRIPT PXBaseFrame : public engine::Component, public IBaseFrame {
public:
    /// A fixed frame duration counts only above this.
    static constexpr float FRAME_RATE_MIN = 1e-5f;

    // What a frame's step reads comes first, together: every part of every avatar takes one step a frame.
    int mFPS = 10;
    bool mLoop = false;
    /// Whether owners may change `mFPS` and `mFrameRate`.
    bool mIsChange = true;
    bool mIsPlaying = false;
    int mCurFrame = 0;
    /// Seconds gathered towards the next step.
    float mDelta = 0;
    /// Seconds a frame; 0 to go by `mFPS`.
    float mFrameRate = 0;
    /// How many frames the sequence has: the motion's count, whatever the atlas holds.
    int mCurrentNameCount = 8;
    int StopFrame = EActionStopFrameType::First;
    Ref<CSSpriteBase> mSprite;
    /// Scripts may set it to null: that is no names, and a new list takes the next that are written.
    Ref<CSBetterList<std::string>> mCurrentNames = New<CSBetterList<std::string>>();
    Ref<engine::MeshRenderer> mMeshRenderer;
    Action onStart;
    /// A sequence that does not loop has ended.
    Action onFinish;
    Callback<void(int)> onChangeOneFrame;

    int NameCount() const { return mCurrentNames ? mCurrentNames->Count() : 0; }
    CSBetterList<std::string>& WrittenNames();

    QV_PROPERTY int curFrame() const override { return mCurFrame; }
    QV_PROPERTY void curFrame(int value) override { mCurFrame = value; }
    QV_PROPERTY virtual int CurrentNameCount() const { return mCurrentNameCount; }
    QV_PROPERTY virtual void CurrentNameCount(int value) { mCurrentNameCount = value; }
    QV_PROPERTY float EstimateTakeTime() const override;
    virtual void setFirstName();
    QV_PROPERTY bool isPlaying() const override { return mIsPlaying; }
    void Stop() override {}
    void Initialization() override;
    void Play(bool isReset) override;
    void SetAtlasPostProc() override;
    virtual void Pause() { mIsPlaying = false; }
    /// Also starts it advancing again.
    void setLoop(bool bl) override;
    bool getLoop() const override { return mLoop; }
    virtual void setMeshRenderer(bool bl);
    void Clear() override;
    void RefreshNames() override;
    virtual void RebuildSpriteList() {}
    virtual void ResetToBeginning() { curFrame(0); }
    void UpdateFrame() override {}

    /// Takes this list as its names. An empty one changes nothing.
    void RefreshNames(const Ref<CSBetterList<std::string>>& list, bool isReset);
    void ClearAtlas();
    bool IsPlayingOnLastOneFrame() const override { return mCurrentNameCount == curFrame() + 1; }
    QV_PROPERTY Ref<widgets::UIAtlas> atlas() const override;

    QV_PROPERTY int FPS() const override { return mFPS; }
    QV_PROPERTY void FPS(int value) override { mFPS = value; }
    QV_PROPERTY bool Loop() const override { return mLoop; }
    QV_PROPERTY void Loop(bool value) override { mLoop = value; }
    QV_PROPERTY bool isChange() const override { return mIsChange; }
    QV_PROPERTY void isChange(bool value) override { mIsChange = value; }
    QV_PROPERTY float FrameRate() const { return mFrameRate; }
    QV_PROPERTY void FrameRate(float value) { mFrameRate = value; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void DropReferences() override;

    /// Shows frame `index` if the list has it.
    void ShowFrame(int index) const;
    /// Gathers real time; the duration of a step, or a negative number when there is no step to make.
    float NextStep();
    /// The names of the sprite's atlas, in its own order.
    void FillFromAtlas();
};

/// Plays an avatar part. One frame is enough to play.
class QV_SCRIPT PXSpriteFrame : public PXBaseFrame {
public:
    void Play(bool isReset) override;
    void SetAtlasPostProc() override;
    void UpdateFrame() override;
};

class QV_SCRIPT CSSpriteFrame final : public PXSpriteFrame {
public:
    void RebuildSpriteList() override { FillFromAtlas(); }
};

/// Plays a skill stage. A stage that does not loop ends on its first frame.
class QV_SCRIPT CSSkillFrame final : public PXBaseFrame {
public:
    void UpdateFrame() override;
    /// Also rewinds, and tells `onFinish`.
    void Stop() override;
    void setFirstName() override;
    void RebuildSpriteList() override { FillFromAtlas(); }

protected:
    void OnStarted() override;
};

}  // namespace qv
