/*
 * Runs a toast tip from showing to fading, with one constant `Look` per kind supplying the numbers
 * the shared code works from. `ShowTips` puts back the defaults, lets the kind adjust them in
 * `Arrange`, shows the text and schedules `StartClosing`; that starts the fade, and `Closed` hands
 * the view to the pool, which calls `OnRecycle`. Views are reused, so whatever one showing changes
 * has to be put back by `OnRecycle` or by the next `ShowTips`. `Move` and the size and sprite
 * setters adjust a tip that is already up, so they come after `ShowTips`.
 */
#include "ui/tips/ui_tips_view_base.h"

#include "ui/screen/script_binder.h"
#include "ui/utility_obj.h"
#include "widgets/label.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/tween.h"

namespace qv {

using engine::SceneObject;
using engine::Vector3;
using widgets::TweenAlpha;
using widgets::TweenPosition;
using widgets::TweenScale;

namespace {

using Kind = UITipsViewPool::TipsViewType;

// Times the child's rise as well, so the rise and the fade end together.
constexpr float kFadeSeconds = 1;
constexpr Vector3 kChildRisesTo{0, 120, 0};

// kind, layer, background margin, object at, child at, font, fixed life, move step, move x, move time, x to 0, rises
constexpr UITipsViewBase::Look kCenter{
    Kind::Center, UILayerType::TopWindow, 240, {0, 200, 0}, {0, -205, 0}, 0, 0, 0, 0, 0, false, false};
constexpr UITipsViewBase::Look kLeftDown{
    Kind::LeftDown, UILayerType::Base, 240, {-560, -106, 0}, {-1, -174, 0}, 0, 0, 22, 0, 0.3f, false, false};
constexpr UITipsViewBase::Look kDown{
    Kind::Down, UILayerType::TopWindow, 120, {0, 0, 0}, {-1, -145, 0}, 16, 0, 50, 0, 0.2f, false, false};
constexpr UITipsViewBase::Look kMoveUp{
    Kind::MoveUp, UILayerType::TopWindow, 355, {0, 0, 0}, {0, 80, 0}, 0, 1, 45, 0, 0.2f, false, true};
// `Move`(1) heads for x 0 and y -150, as the base is at y -200 and the step is 50.
constexpr UITipsViewBase::Look kMoveUpLingShi{
    Kind::MoveUpLingShi, UILayerType::TopWindow, 230, {108, -200, 0}, {0, 80, 0}, 0, 1, 50, 0, 0.2f, true, true};
constexpr UITipsViewBase::Look kSeekTreasure{
    Kind::SeekTreasure, UILayerType::TopWindow, 100, {0, 0, 0}, {-40, -174, 0}, 16, 0, 31, 0, 0.2f, false, false};
// With the base at the origin, `Move`(2) heads for x 100 and y 120: the sideways shift stays the
// same and y alone grows with the index.
constexpr UITipsViewBase::Look kRightMoveUp{
    Kind::RightMoveUp, UILayerType::TopWindow, 100, {0, 0, 0}, {-40, -174, 0}, 16, 0, 60, 100, 0.2f, false, false};

// A tween that code adds waits until it is played.
template <class T>
Ref<T> FindOrAddIdle(SceneObject& object) {
    // A tween already on the object is returned as it is, enabled or not.
    if (Ref<T> found = object.FindComponent<T>()) return found;
    Ref<T> added = object.AttachComponent<T>();
    added->Enabled(false);
    return added;
}

template <class T>
void Stop(const Ref<T>& tween) {
    if (!tween) return;
    tween->ResetToBeginning();
    tween->Enabled(false);
}

}  // namespace

void UITipsViewBase::Init() {
    if (mUIObject) {
        // The fade may be missing, and then `StartClosing` goes straight to `Closed`; the position
        // tween is added when absent.
        mTweenAlpha = mUIObject->FindComponent<TweenAlpha>();
        mTweenPosition = FindOrAddIdle<TweenPosition>(*mUIObject);
    }
    UIBaseMain::Init();
}

void UITipsViewBase::_InitScriptBinder() {
    const Ref<qv::ScriptBinder> binder = ScriptBinder();
    if (!binder) return;
    mlb_tips = binder->GetScript<widgets::Label>("lb_tips");
    // Remembered because `SetTipSize` and some kinds overwrite the label's size, and a reused view
    // has to find its way back to it.
    if (mlb_tips) defaultFont = mlb_tips->FontSize();
    msp_bg = binder->GetScript<widgets::Sprite>("sp_bg");
    if (msp_bg) {
        mSp_bgObj = msp_bg->Owner();
        defaultSpritreHeight = msp_bg->Height();
    }
    mChildGo = binder->GetScript<SceneObject>("SceneObject");
    // Set together with `mChildGo`; `UITipsViewMoveUpLingShi::Arrange` tests that one and then
    // uses this.
    ChildGoTrans = mChildGo ? mChildGo->GetTransform() : nullptr;
}

void UITipsViewBase::ShowTips(std::string_view content, float timer) {
    const Look& look = GetLook();
    if (msp_bg) {
        msp_bg->SpriteName(kBackground);
        msp_bg->Width(BG_Width());
        msp_bg->Height(defaultSpritreHeight);
        msp_bg->GetTransform()->LocalPosition(orgin);
    }
    if (mlb_tips) mlb_tips->FontSize(look.fontSize > 0 ? look.fontSize : defaultFont);
    if (!mUIObject) return;
    mUIObject->GetTransform()->LocalPosition(look.objectAt);
    if (ChildGoTrans) ChildGoTrans->LocalPosition(look.childAt);
    // Comes after the common defaults, so that a kind can override them, and before the base
    // position is recorded.
    Arrange();

    UtilityObj::SetActive(mUIObject, true);
    // `Move` counts from this recorded place and not from the current one, so calls do not add up:
    // `Move`(1) and then `Move`(2) ends two steps up, not three.
    sceneObjectPos = mUIObject->GetTransform()->LocalPosition();
    if (mlb_tips) mlb_tips->Text(content);
    if (look.kind != Kind::LeftDown) UtilityObj::SetActive(mSp_bgObj, true);
    if (const Ref<qv::ScriptBinder> binder = ScriptBinder()) {
        // A MoveUp tip asked to stay 3 s starts closing after 1 s, because its `fixedLife` wins; a
        // Down tip has 0 there and waits the 3 s.
        binder->Invoke(look.fixedLife > 0 ? look.fixedLife : timer, BindWeak(this, &UITipsViewBase::StartClosing));
    }
    // Comes last, since the strip takes in the label's width, which depends on the font and the
    // text.
    SetBgWidth();
}

void UITipsViewBase::Move(int index) {
    const Look& look = GetLook();
    if (index == 0 || look.moveStep == 0 || !mUIObject) return;
    const float x = look.moveToZeroX ? 0 : sceneObjectPos.x + look.moveX;
    // Kept in the field so that `Closed` and `OnRecycle` can stop the movement.
    mTweenPosition = TweenPosition::Begin(*mUIObject, look.moveTime,
                                          {x, sceneObjectPos.y + look.moveStep * static_cast<float>(index), 0});
}

void UITipsViewBase::SetTipSize(int fontSize) {
    if (mlb_tips) mlb_tips->FontSize(fontSize);
}

// Holds until the next `ShowTips`, which puts back font and height. The strip's width is not
// worked out again here; `SetBgWidth` does that.
void UITipsViewBase::SetTipSize(int fontSize, int spriteHight) {
    SetTipSize(fontSize);
    if (msp_bg) msp_bg->Height(spriteHight);
}

void UITipsViewBase::SetBgWidth() {
    // A Down tip with a label 200 wide gets 120 + 200 = 320; without a label the margin alone is
    // left.
    if (msp_bg) msp_bg->Width(BG_Width() + (mlb_tips ? mlb_tips->Width() : 0));
}

void UITipsViewBase::SetCustomTip(const Vector3& position, std::string_view spriteName) {
    if (ChildGoTrans) ChildGoTrans->LocalPosition(position);
    if (msp_bg) msp_bg->SpriteName(spriteName);
}

void UITipsViewBase::StartClosing() {
    if (!mUIObject) return;
    if (GetLook().childRises && mChildGo) TweenPosition::Begin(*mChildGo, kFadeSeconds, kChildRisesTo);
    if (!mTweenAlpha) return Closed();  // Without its fade the tip would never come back.
    // Each showing adds its own handler to the same tween, so the earlier one has to go first, or
    // `Closed` would run several times for one fade.
    mTweenAlpha->onFinished.Clear();
    mTweenAlpha->onFinished += BindWeak(this, &UITipsViewBase::Closed);
    // Starts from the present alpha, so the fade does not begin with a jump.
    mTweenAlpha->from = mTweenAlpha->Value();
    mTweenAlpha->to = 0;
    mTweenAlpha->duration = kFadeSeconds;
    mTweenAlpha->ResetToBeginning();
    mTweenAlpha->PlayForward();
}

void UITipsViewBase::Closed() {  // NOLINT(bugprone-virtual-near-miss): the fade's end, not the panel's `Close`
    if (mTweenPosition) mTweenPosition->Enabled(false);
    if (GetLook().childRises) ResetChildTweens();
    if (const Ref<UITipsViewPool> pool = UITipsViewPool::Instance()) pool->PushUITipPanel(this);
}

// Reached through `PushUITipPanel` when a tip has closed, and straight from the pool when a shown
// view is taken over or the pool is disposed. The tip may therefore still be fading or moving,
// which is why alpha, place and scale are put back and both tweens stopped.
void UITipsViewBase::OnRecycle() {
    if (mlb_tips) mlb_tips->Text("");
    if (const Ref<widgets::Panel> panel = Panel()) {
        panel->Alpha(1);
        panel->SortingOrder(0);
    }
    if (mUIObject) {
        mUIObject->GetTransform()->LocalPosition({0, 0, 0});
        mUIObject->GetTransform()->LocalScale({1, 1, 1});
        UtilityObj::SetActive(mUIObject, false);
    }
    if (ChildGoTrans) ChildGoTrans->LocalScale({1, 1, 1});
    sceneObjectPos = {0, 0, 0};
    Stop(mTweenAlpha);
    Stop(mTweenPosition);
}

void UITipsViewBase::Dispose() {
    if (GetLook().childRises) ResetChildTweens();
    UIBaseMain::Dispose();
}

void UITipsViewBase::ResetChildTweens() {
    if (!mChildGo) return;
    Stop(mChildGo->FindComponent<TweenPosition>());
    Stop(mChildGo->FindComponent<TweenScale>());
}

const UITipsViewBase::Look& UITipsViewCenter::GetLook() const {
    return kCenter;
}

void UITipsViewCenter::Arrange() {
    if (ChildGoTrans) ChildGoTrans->LocalScale({1, 1, 1});
}

const UITipsViewBase::Look& UITipsViewLeftDown::GetLook() const {
    return kLeftDown;
}

void UITipsViewLeftDown::Arrange() {
    UtilityObj::SetActive(mSp_bgObj, false);
    if (!mlb_tips) return;
    mlb_tips->Pivot(widgets::Pivot::Left);
    mlb_tips->GetTransform()->LocalPosition({0, 0, 0});
}

void UITipsViewLeftDown::OnRecycle() {
    UITipsViewBase::OnRecycle();
    // The pool may take over a LeftDown tip before its delayed close has come; the pending call is
    // dropped so that it does not cut the next text short.
    if (const Ref<qv::ScriptBinder> binder = ScriptBinder()) binder->StopInvoke();
    if (!mlb_tips) return;
    mlb_tips->Pivot(widgets::Pivot::Center);
    mlb_tips->GetTransform()->LocalPosition({0, 0, 0});
}

const UITipsViewBase::Look& UITipsViewDown::GetLook() const {
    return kDown;
}

const UITipsViewBase::Look& UITipsViewMoveUp::GetLook() const {
    return kMoveUp;
}

void UITipsViewMoveUp::Arrange() {
    if (!msp_bg) return;
    // Replaces the sprite, height and offset that `ShowTips` has just set. `ShowTips` sets them
    // anew at each showing, so nothing has to be undone here.
    msp_bg->SpriteName(kWideBackground);
    msp_bg->Height(44);
    msp_bg->GetTransform()->LocalPosition(changeorgin);
}

const UITipsViewBase::Look& UITipsViewMoveUpLingShi::GetLook() const {
    return kMoveUpLingShi;
}

void UITipsViewMoveUpLingShi::Arrange() {
    if (!mChildGo) return;
    // Pops in: the child grows from half to full size in 0.1 s while it goes from y 80 to 105.
    // Closing later takes it on to 120.
    ChildGoTrans->LocalScale({0.5f, 0.5f, 0.5f});
    TweenScale::Begin(*mChildGo, 0.1f, {1, 1, 1});
    TweenPosition::Begin(*mChildGo, 0.1f, {0, 105, 0});
}

const UITipsViewBase::Look& UITipsSeekTreasure::GetLook() const {
    return kSeekTreasure;
}

void UITipsSeekTreasure::MoveUp(int index) {
    // Counts from zero, not from the recorded place as `Move` does: index 2 heads for y 62.
    if (mUIObject) mTweenPosition = TweenPosition::Begin(*mUIObject, 0.2f, {0, 31.f * static_cast<float>(index), 0});
}

const UITipsViewBase::Look& UITipRightMiddleMoveUp::GetLook() const {
    return kRightMoveUp;
}

void UITipRightMiddleMoveUp::MoveUp(int index) {
    // Goes in steps of 31 at x 0, where `Move` for this kind goes in steps of 60 and shifts x by
    // 100.
    if (mUIObject) mTweenPosition = TweenPosition::Begin(*mUIObject, 0.2f, {0, 31.f * static_cast<float>(index), 0});
}

}  // namespace qv
