#pragma once

#include <string>
#include <string_view>

#include "engine/maths/vector.h"
#include "ui/screen/ui_base_main.h"
#include "ui/tips/ui_tips_view_pool.h"

namespace qv::widgets {
class Label;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace qv::widgets

namespace qv {

/// A toast tip: a line of text on a background strip, which stays for a while, fades out and goes back to the pool.
///
/// Each kind has its place, its stacking step and its way of closing, written down in its `Look`.
// Scripts show tips through the seven views below and make none of their own: a kind's look is native data, so
// there is nothing for a script class to take over.
class QV_SCRIPT UITipsViewBase : public UIBaseMain {
public:
    using TipsViewType = UITipsViewPool::TipsViewType;

    /// How a kind of tip looks and moves, in design pixels and seconds.
    struct Look {
        TipsViewType kind;
        UILayerType layer;
        int bgWidth;
        engine::Vector3 objectAt;
        engine::Vector3 childAt;
        /// 0 keeps the template's.
        int fontSize;
        /// Closing starts after this whatever the duration asked for; 0 goes by the duration.
        float fixedLife;
        /// `Move`(k) goes to the base position plus (moveX, k * moveStep); 0 for a kind that does not move.
        float moveStep;
        float moveX;
        float moveTime;
        /// `Move` sets x to 0 in place of keeping the base's.
        bool moveToZeroX;
        /// The child rises to y 120 while the tip fades.
        bool childRises;
    };

    UITipsViewBase() = default;

    UILayerType PanelLayerType() const override { return GetLook().layer; }
    QV_PROPERTY virtual int BG_Width() const { return GetLook().bgWidth; }
    QV_PROPERTY virtual TipsViewType TipPos() const { return GetLook().kind; }
    QV_PROPERTY const Ref<widgets::TweenAlpha>& TA() const { return mTweenAlpha; }
    QV_PROPERTY const Ref<widgets::TweenPosition>& TP() const { return mTweenPosition; }
    QV_PROPERTY const Ref<widgets::Label>& Label() const { return mlb_tips; }
    QV_PROPERTY const Ref<widgets::Sprite>& Background() const { return msp_bg; }
    QV_PROPERTY const Ref<engine::SceneObject>& ChildGo() const { return mChildGo; }

    /// Shows the text and starts closing after `timer` seconds.
    virtual void ShowTips(std::string_view content, float timer);
    virtual void SetExpType(int type, std::string_view content, float timer) { (void)type, (void)content, (void)timer; }
    /// Moves the tip `index` steps up from where it was shown; 0 leaves it.
    virtual void Move(int index);
    virtual void SetTipSize(int fontSize);
    virtual void SetTipSize(int fontSize, int spriteHight);
    /// The background as wide as the text plus the kind's margin.
    void SetBgWidth();
    void SetCustomTip(const engine::Vector3& position, std::string_view spriteName);

    void Init() override;
    void _InitScriptBinder() override;
    void OnRecycle() override;
    void Dispose() override;

    /// How this kind looks and moves.
    virtual const Look& GetLook() const = 0;

    static constexpr std::string_view kBackground = "zjm_skilldi";
    static constexpr std::string_view kWideBackground = "jb_l_d";

protected:
    /// The steps of the kind after the common ones, before the object is placed.
    virtual void Arrange() {}
    void ResetChildTweens();

    Ref<widgets::TweenAlpha> mTweenAlpha;
    Ref<widgets::TweenPosition> mTweenPosition;
    Ref<widgets::Label> mlb_tips;
    Ref<widgets::Sprite> msp_bg;
    Ref<engine::SceneObject> mSp_bgObj;
    Ref<engine::SceneObject> mChildGo;
    Ref<engine::Transform> ChildGoTrans;
    engine::Vector3 sceneObjectPos{};
    engine::Vector3 orgin{-4, 0, 0};
    engine::Vector3 changeorgin{-4, 2, 0};
    int defaultFont = 0;
    int defaultSpritreHeight = 0;

private:
    /// Starts the fade, and the rise for the kinds that rise; the faded tip goes back to the pool. The panel's own
    /// `Close` stays empty: only the tip's delayed call closes it.
    void StartClosing();
    void Closed();  // NOLINT(bugprone-virtual-near-miss): the fade's end, not the panel's `Close`
};

class QV_SCRIPT UITipsViewCenter final : public UITipsViewBase {
public:
    const Look& GetLook() const override;

protected:
    void Arrange() override;
};

class QV_SCRIPT UITipsViewLeftDown final : public UITipsViewBase {
public:
    const Look& GetLook() const override;
    void OnRecycle() override;

protected:
    void Arrange() override;
};

class QV_SCRIPT UITipsViewDown final : public UITipsViewBase {
public:
    const Look& GetLook() const override;
};

class QV_SCRIPT UITipsViewMoveUp final : public UITipsViewBase {
public:
    const Look& GetLook() const override;

protected:
    void Arrange() override;
};

class QV_SCRIPT UITipsViewMoveUpLingShi final : public UITipsViewBase {
public:
    const Look& GetLook() const override;

protected:
    void Arrange() override;
};

class QV_SCRIPT UITipsSeekTreasure final : public UITipsViewBase {
public:
    const Look& GetLook() const override;
    /// Not called by the client.
    void MoveUp(int index);
};

class QV_SCRIPT UITipRightMiddleMoveUp final : public UITipsViewBase {
public:
    const Look& GetLook() const override;
    /// Not called by the client.
    void MoveUp(int index);
};

}  // namespace qv
