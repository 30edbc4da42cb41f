/*
 * Plays picture frames on scene objects through a sprite and a frame component that sit together
 * on a child object. CSSpriteAnimation adds an optional shadow on a second child, while
 * CSSkillAnimation adds a delayed start. The constructors build the children, setAtlas supplies
 * the pictures and refreshes the frame names, Play starts, and repeated calls to Update advance
 * the frames. Built on a null object, an animation gets no components, and the methods that need
 * them skip their work or return false or 0.
 */
#include "avatar/animation/cs_sprite_animation.h"

#include "avatar/model/cs_action.h"
#include "core/cs_misc.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/px_base_frame.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// A shadow lies a little behind its part.
constexpr float kShadowDepth = 5;

/// The child of that name, made if there is none, at the parent's origin with scale 1.
Ref<engine::SceneObject> ChildAtOrigin(const Ref<engine::SceneObject>& parent, std::string_view name,
                                       const engine::Vector3& position) {
    // A child found by name gets the same local position and scale as a new one, so whatever an
    // earlier user of the object left there is overwritten.
    Ref<engine::Transform> found = parent->GetTransform()->Find(name);
    Ref<engine::SceneObject> child = found ? found->Owner() : New<engine::SceneObject>(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->LocalPosition(position);
    child->GetTransform()->LocalScale(engine::Vector3(1));
    return child;
}

}  // namespace

// Looked up on first need and then kept. While Go is null the result is a null reference and the
// next call tries again.
const Ref<engine::Transform>& CSBaseAnimation::CahcheTrans() {
    if (!mCahcheTrans && Go) mCahcheTrans = Go->GetTransform();
    return mCahcheTrans;
}

// The material is chosen by the sprite's atlas, so the atlas must be set before this is called.
// The alpha is written into the shared CSMisc::blackColor and stays there afterwards: 0.3 for a
// transparent part, 0.5 otherwise.
void CSBaseAnimation::SetShaodwShader(const Ref<CSSpriteBase>& sprite, int matType) {
    if (!sprite) return;
    const bool transparent = matType == EShareMatType::Transparent;
    CSMisc::blackColor.a = transparent ? 0.3f : 0.5f;
    const Ref<engine::Material> material = CSShareMaterial::Instance()->getShareMaterial(
        sprite->getAtlas(), transparent ? EShareMatType::Balck_Transparent : EShareMatType::Balck);
    sprite->SetShader(material, CSMisc::blackColor, CSMisc::greyColor);
}

CSSpriteAnimation::CSSpriteAnimation(const Ref<engine::SceneObject>& go, const Ref<CSAction>& action, bool isHasShoadow)
    : action(action), mIsHasShoadow(isHasShoadow) {
    Go = go;
    if (!go) return;
    const Ref<engine::SceneObject> uv = ChildAtOrigin(go, "UV", engine::Vector3(0));
    _SpriteUvGoTrans = uv->GetTransform();
    if (!Sprite) Sprite = uv->AttachComponent<CSSprite>();
    if (!FrameAni) FrameAni = uv->AttachComponent<CSSpriteFrame>();
    // The sprite must exist by now, because CreateShadow hands the shadow's sprite to it.
    CreateShadow();
    ShowShadow(isHasShoadow);
    FrameAni->Initialization();
}

// Works at most once, since shadowData is filled at the end and blocks later calls. A \"Shadow\"
// child that already carries a sprite keeps it instead of getting a second one.
void CSSpriteAnimation::CreateShadow() {
    if (!mIsHasShoadow || shadowData || !Go) return;
    const Ref<engine::SceneObject> shadow = ChildAtOrigin(Go, "Shadow", {0, 0, kShadowDepth});
    ShadowData data;
    data.ShadowUvGoTrans = shadow->GetTransform();
    data.ShadowSprite = shadow->FindComponent<CSSprite>();
    if (!data.ShadowSprite) data.ShadowSprite = shadow->AttachComponent<CSSprite>();
    data.ShadowSprite->isSlant = true;
    _Shadow = data.ShadowUvGoTrans;
    if (Sprite) Sprite->getShadowSprite(data.ShadowSprite);
    shadowData = data;
}

// The flag is set first because CreateShadow does nothing without it. Passing false hides an
// existing shadow but keeps it, and setAtlas, UpdateAnimationsNames and ClearAtlas then leave it
// alone until the flag is true again.
void CSSpriteAnimation::InitShadow(bool isShow) {
    mIsHasShoadow = isShow;
    CreateShadow();
    ShowShadow(isShow);
}

// Compares with the object's real state, so asking again for the same state fires no handlers.
void CSSpriteAnimation::ShowShadow(bool isShow) {
    if (!shadowData || !shadowData->ShadowUvGoTrans) return;
    const Ref<engine::SceneObject> shadow = shadowData->ShadowUvGoTrans->Owner();
    if (!shadow || shadow->ActiveSelf() == isShow) return;
    // The flag first: a handler under the switch, on a component that a script added, may drop the last reference to
    // this animation.
    mIsShowShoadow = isShow;
    // No member may be used after this call, as this animation may be gone. The local reference
    // keeps the shadow object itself alive through the switch.
    shadow->SetActive(isShow);
}

// Order matters: the shadow takes the new atlas before SetShaodwShader looks up a material by it,
// and the names are refreshed before the frame component's final step. The shader type affects the
// shadow alone.
void CSSpriteAnimation::setAtlas(const Ref<widgets::UIAtlas>& atlas, int curDirection, int shaderType) {
    if (!Sprite || !FrameAni) return;
    Sprite->getAtlas(atlas);
    if (mIsHasShoadow && shadowData) {
        shadowData->SetAtlas(atlas);
        SetShaodwShader(shadowData->ShadowSprite, shaderType);
    }
    UpdateAnimationsNames(curDirection, false);
    FrameAni->SetAtlasPostProc();
}

// Neither argument has an effect, so a call with another direction does the same work as one with
// the old direction.
void CSSpriteAnimation::UpdateAnimationsNames(int /*curDirection*/, bool /*isReset*/) {
    if (!FrameAni) return;
    if (mIsHasShoadow && shadowData && shadowData->ShadowSprite) shadowData->ShadowSprite->isNegative = true;
    if (Sprite) Sprite->ApplyScaleTrans(CahcheTrans(), engine::Vector3(1));
    FrameAni->RefreshNames();
}

void CSSpriteAnimation::Play(bool isReset) {
    if (FrameAni) FrameAni->Play(isReset);
}

void CSSpriteAnimation::setLoop(bool bl) {
    if (FrameAni) FrameAni->setLoop(bl);
}

bool CSSpriteAnimation::getLoop() const {
    return FrameAni && FrameAni->getLoop();
}

void CSSpriteAnimation::Update() {
    if (FrameAni) FrameAni->UpdateFrame();
}

// Reports whether frames are playing and advances nothing; Update does that.
bool CSSpriteAnimation::Run() const {
    return FrameAni && FrameAni->isPlaying();
}

// While mIsChange is false the value is dropped, not saved for later, so the caller must set it
// again. SetFrameRate follows the same rule.
void CSSpriteAnimation::setFPS(int fps) {
    if (FrameAni && FrameAni->mIsChange) FrameAni->mFPS = fps;
}

void CSSpriteAnimation::SetFrameRate(float rate) {
    if (FrameAni && FrameAni->mIsChange) FrameAni->mFrameRate = rate;
}

void CSSpriteAnimation::SetCurrentFrame(int frame) {
    if (FrameAni) FrameAni->CurrentNameCount(frame);
}

// Death must not fall back to its first picture: for Dead, both None and Delay become End. For
// other motions None becomes First and Delay stays. A type that is neither None nor Delay is
// returned unchanged, even for Dead.
int CSSpriteAnimation::NormalStopFrame(int motion, int stopType) {
    const bool dead = motion == CSMotion::Dead;
    if (stopType == EActionStopFrameType::Delay) return dead ? EActionStopFrameType::End : stopType;
    if (stopType == EActionStopFrameType::None) return dead ? EActionStopFrameType::End : EActionStopFrameType::First;
    return stopType;
}

void CSSpriteAnimation::SetStopFrameType(int motion, int stopType) {
    if (FrameAni) FrameAni->StopFrame = NormalStopFrame(motion, stopType);
}

// A looping animation never counts as ended. The motion must also match the action's current one,
// so the last frame of one motion is not taken for the end of another.
bool CSSpriteAnimation::EndOfAction(int motion, const std::string& /*m*/) const {
    return FrameAni && action && !FrameAni->getLoop() && FrameAni->IsPlayingOnLastOneFrame() &&
           motion == action->Motion();
}

float CSSpriteAnimation::getTime() const {
    return FrameAni ? FrameAni->EstimateTakeTime() : 0;
}

// Moves the picture's child and not Go, keeping x and y. With a depth of -2 the picture is at z -2
// while the shadow stays at 5.
void CSSpriteAnimation::setAniGoDepth(float depth) {
    if (!_SpriteUvGoTrans) return;
    engine::Vector3 position = _SpriteUvGoTrans->LocalPosition();
    position.z = depth;
    _SpriteUvGoTrans->LocalPosition(position);
}

void CSSpriteAnimation::SetSprite(const std::string& spriteName) {
    if (Sprite) Sprite->InitSetSpriteName(spriteName);
}

// The frame component is cleared while the sprite still has its atlas, and the atlas is taken away
// after that.
void CSSpriteAnimation::ClearAtlas() {
    if (!Sprite || !FrameAni) return;
    FrameAni->Clear();
    Sprite->getAtlas(nullptr);
    if (mIsHasShoadow && shadowData) shadowData->SetAtlas(nullptr);
}

// The shadow's sprite goes whatever mIsHasShoadow says, because a shadow that was switched off
// still has one.
void CSSpriteAnimation::Destroy() {
    if (Sprite) Sprite->Destroy();
    if (shadowData && shadowData->ShadowSprite) shadowData->ShadowSprite->Destroy();
}

// Adds a new unnamed child each time instead of looking for one, so several skill animations can
// share an object without sharing a sprite.
CSSkillAnimation::CSSkillAnimation(const Ref<engine::SceneObject>& go, const Ref<Controller>& avater) {
    Go = go;
    IAvater = avater;
    if (!go) return;
    const auto child = New<engine::SceneObject>();
    child->GetTransform()->SetParent(go->GetTransform(), false);
    child->GetTransform()->LocalPosition(engine::Vector3(0));
    child->GetTransform()->LocalScale(engine::Vector3(1));
    mChild = child->GetTransform();
    Sprite = child->AttachComponent<CSSprite>();
    FrameAni = child->AttachComponent<CSSkillFrame>();
    FrameAni->Initialization();
}

// The argument is a delay, not a length: at time 10 with 0.5, Update holds the frames back until
// 10.5. The frame component is started at once, and Run asks it alone, without regard to the
// delay.
void CSSkillAnimation::Play(float time) {
    mPlayBeginTime = engine::Time::Now() + time;
    if (FrameAni) FrameAni->Play(true);
}

void CSSkillAnimation::Update() {
    if (!FrameAni || !FrameAni->isPlaying() || engine::Time::Now() < mPlayBeginTime) return;
    // The stage's start callbacks run in place of the steps until they take themselves off.
    if (FrameAni->onStart) return FrameAni->onStart();
    // First reached on an Update after onStart has become empty, since a call that runs onStart
    // returns there.
    FrameAni->UpdateFrame();
}

// The sprite takes the atlas even without a frame component. With one, the names are refreshed
// before the first is set, so the choice is not made from the former list.
void CSSkillAnimation::setAtlas(const Ref<widgets::UIAtlas>& atlas) {
    if (!Sprite) return;
    Sprite->getAtlas(atlas);
    if (!FrameAni) return;
    FrameAni->RefreshNames();
    FrameAni->setFirstName();
    FrameAni->setMeshRenderer(false);
    FrameAni->SetAtlasPostProc();
}

void CSSkillAnimation::UpdateAnimationsNames(int /*curDirection*/) {
    if (FrameAni) FrameAni->RefreshNames();
}

void CSSkillAnimation::SetCurrentNames(int frame) {
    if (FrameAni) FrameAni->CurrentNameCount(frame);
}

void CSSkillAnimation::ClearCurrentNames() {
    if (FrameAni) FrameAni->Clear();
}

// Goes through the frame component, unlike CSSpriteAnimation::ClearAtlas, which takes the atlas
// from the sprite directly.
void CSSkillAnimation::ClearAtlas() {
    if (FrameAni) FrameAni->ClearAtlas();
}

void CSSkillAnimation::Stop() {
    if (FrameAni) FrameAni->Stop();
}

// Dropped while mIsChange is false, as in CSSpriteAnimation, and so is the rate in SetFrameRate.
void CSSkillAnimation::setFPS(int fps) {
    if (FrameAni && FrameAni->mIsChange) FrameAni->mFPS = fps;
}

void CSSkillAnimation::SetFrameRate(float rate) {
    if (FrameAni && FrameAni->mIsChange) FrameAni->mFrameRate = rate;
}

void CSSkillAnimation::setLoop(bool bl) {
    if (FrameAni) FrameAni->setLoop(bl);
}

bool CSSkillAnimation::Run() const {
    return FrameAni && FrameAni->isPlaying();
}

// Both vectors are repacked in the order x, y, z, w into the colour type that the sprite takes, so
// w must carry the alpha.
void CSSkillAnimation::SetShader(const Ref<engine::Material>& mat, const engine::Vector4& color,
                                 const engine::Vector4& greyColor) {
    if (Sprite)
        Sprite->SetShader(mat, {color.x, color.y, color.z, color.w},
                          {greyColor.x, greyColor.y, greyColor.z, greyColor.w});
}

}  // namespace qv
