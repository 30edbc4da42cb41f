/*
 * Wraps one drawable part of an avatar around a sprite animation, passing orders on to it and
 * ignoring them while there is none. `InitOrgan` makes the animation; before that, setters do
 * nothing and queries give false, 0 or null. `Update` steps the animation's frame player, whose
 * callbacks may run scripts. The body adds a collider box that follows its sprite's size, and a
 * player's weapon changes its depth frame by frame. Body and weapon read the direction from the
 * action object handed to them, so it has to be current before the player steps.
 */
#include "avatar/model/cs_organ.h"

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/cs_depth_util.h"
#include "avatar/model/cs_action.h"
#include "base/numbers.h"
#include "core/cs_misc.h"
#include "engine/input/box_collider.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/px_base_frame.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

bool AddressesShadow(int type) {
    return type == EShareMatType::Balck || type == EShareMatType::Balck_Transparent;
}

void MoveObject(const Ref<engine::SceneObject>& go, const engine::Vector3& position) {
    if (go) go->GetTransform()->LocalPosition(position);
}

}  // namespace

CSOrgan::CSOrgan(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
    : Go(gb), GoTrans(gb ? gb->GetTransform() : nullptr), avatarType(avatarType), action(action) {}

void CSOrgan::Initialization() {
    if (Animation) return;
    Animation = New<CSSpriteAnimation>(Go, action, IsHasShadow);
}

void CSOrgan::SetAtlas(const Ref<widgets::UIAtlas>& atlas, int curDirection, int shaderType) {
    if (Animation) Animation->setAtlas(atlas, curDirection, shaderType);
}

void CSOrgan::InitOrgan() {
    Initialization();
    SetLoop(true);
}

void CSOrgan::SwitchAction(int curDirection, bool isReset, float depth) {
    SwitchActionDirection(curDirection, isReset, depth);
}

void CSOrgan::SwitchActionDirection(int curDirection, bool isReset, float depth) {
    if (!Animation) return;
    SetPartDepth(depth);
    Animation->UpdateAnimationsNames(curDirection, isReset);
}

void CSOrgan::SetPartDepth(float depth) {
    if (Animation) Animation->setAniGoDepth(depth);
}

void CSOrgan::ClearAtlas() {
    if (Animation) Animation->ClearAtlas();
}

void CSOrgan::SetFPS(int fps) {
    if (Animation) Animation->setFPS(fps);
}

void CSOrgan::SetFrameRate(float frameRate) {
    if (Animation) Animation->SetFrameRate(frameRate);
}

void CSOrgan::SetLoop(bool bl) {
    if (Animation) Animation->setLoop(bl);
}

void CSOrgan::SetCurrentFrame(int frame) {
    if (Animation) Animation->SetCurrentFrame(frame);
}

void CSOrgan::SetStopFrameType(int motion, int stopType) {
    if (Animation) Animation->SetStopFrameType(motion, stopType);
}

void CSOrgan::Update() {
    // The animation's step, which is its player's. This runs for every part of every avatar each frame, so it reads the
    // part alone while the part keeps the animation that it took the player from; scripts may give it another, or none.
    if (Animation.Untyped() != mStepped.Untyped()) return StepAnotherAnimation();
    if (mPlayer) mPlayer->UpdateFrame();
}

// Takes the player afresh from the animation that is there now; with none, the player is null and
// later updates do nothing until an animation is set.
void CSOrgan::StepAnotherAnimation() {
    mStepped = Animation;
    mPlayer = Animation ? Animation->FrameAni : nullptr;
    if (mPlayer) mPlayer->UpdateFrame();
}

void CSOrgan::Play(bool isReset) {
    if (Animation) Animation->Play(isReset);
}

bool CSOrgan::getLoop() const {
    return Animation && Animation->getLoop();
}

// Gives whether the animation runs, whatever the name suggests; `CSModel` reads true as still
// playing.
bool CSOrgan::getMediaStop() const {
    return Animation && Animation->Run();
}

bool CSOrgan::EndOfAction(int motion, const std::string& m) const {
    return Animation && Animation->EndOfAction(motion, m);
}

float CSOrgan::getMediaTime() const {
    return Animation ? Animation->getTime() : 0;
}

void CSOrgan::ShowShadow(bool isShow) {
    if (Animation) Animation->ShowShadow(isShow);
}

void CSOrgan::InitShadow(bool isShow) {
    if (Animation) Animation->InitShadow(isShow);
}

int CSOrgan::GetModelHeight() const {
    const Ref<CSSpriteBase> sprite = MainSprite();
    // The height is cut to a whole number, so 63.9 gives 63.
    return sprite ? static_cast<int>(Truncate(sprite->getUV().y)) : 0;
}

Ref<engine::EngineObject> CSOrgan::GetShareMatObj() const {
    const Ref<CSSpriteBase> sprite = MainSprite();
    if (!sprite) return nullptr;
    // The atlas is the key of the shared material when there is one; a sprite without an atlas is
    // known by its picture.
    if (const Ref<widgets::UIAtlas> atlas = sprite->getAtlas()) return atlas;
    return sprite->mPicture;
}

void CSOrgan::SetShareMat(int type, int matType, const engine::Color& color, const engine::Color& greyColor) {
    if (!Animation) return;
    // Looked up by the main sprite's atlas or picture even when the shadow is the target. A part
    // without a shadow then gets nothing set, rather than its main sprite taking the shadow's
    // colour.
    const Ref<engine::Material> material = CSShareMaterial::Instance()->getShareMaterial(GetShareMatObj(), matType);
    Ref<CSSpriteBase> target = MainSprite();
    if (AddressesShadow(type)) {
        const ShadowData* shadow = Animation->GetShadowData();
        target = shadow ? shadow->ShadowSprite : nullptr;
    }
    if (target) target->SetShader(material, color, greyColor);
}

void CSOrgan::SetShareMat(int type, int matType, const engine::Color& color) {
    SetShareMat(type, matType, color, CSMisc::greyColor);
}

void CSOrgan::SetShaderColor(const Ref<engine::Material>& mat, const engine::Color& color) {
    // Keeps the sprite's last grey, since the caller gives only the main colour.
    if (const Ref<CSSpriteBase> sprite = MainSprite()) sprite->SetShader(mat, color, sprite->LastShaderGrey());
}

void CSOrgan::Release() {
    if (Animation) Animation->Destroy();
}

Ref<CSSpriteBase> CSOrgan::MainSprite() const {
    return Animation ? Animation->Sprite : nullptr;
}

CSBody::CSBody(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
    : CSOrgan(gb, action, avatarType, 1, ModelStructure::Body) {}

void CSBody::Initialization() {
    CSOrgan::Initialization();
    // Read after the base call, which makes the animation that the sprite comes from.
    sprite = MainSprite();
    if (avatarType == EAvatarType::MainPlayer || !GoTrans) return;
    const Ref<engine::Transform> parent = GoTrans->Parent();
    // The box goes on the parent object, and a box already held is kept when this runs again. The
    // main player has returned above and gets none.
    if (!box && parent && parent->Owner()) box = parent->Owner()->AttachComponent<engine::BoxCollider>();
    if (avatarType == EAvatarType::Monster) ResetOffsetPosition();
}

void CSBody::Update() {
    // The player's step may call the scripts back, and they may drop this part.
    const Ref<CSBody> self(this);
    CSOrgan::Update();
    // Most frames show no new frame, which the sprite tells alone: the box, the action and the atlas stay untouched.
    if (!sprite || !sprite->HasUVChange()) return;
    if (!box || !action || !sprite->getAtlas() || !sprite->IsUVChange()) return;
    const engine::Vector2 size = sprite->getUV();
    engine::Vector2 centre = sprite->getCentre();
    // Directions numbered above `Down` mirror the centre, so an x of 12 becomes -12; the order of
    // the direction values matters here.
    if (action->Direction() > CSDirection::Down) centre.x = -centre.x;
    box->size = {size.x, size.y, 2};
    box->center = {centre.x, centre.y, 2};
}

void CSBody::ResetPosition() {
    MoveObject(Go, engine::Vector3(0));
}

void CSBody::ResetOffsetPosition() {
    MoveObject(Go, BODY_OFFSET);
}

const Ref<WeaponData> CSWeapon::WeaponDepth = New<WeaponData>();

CSWeapon::CSWeapon(const Ref<engine::SceneObject>& gb, const Ref<CSAction>& action, int avatarType)
    : CSOrgan(gb, action, avatarType, 5, ModelStructure::Weapon) {}

void CSWeapon::Initialization() {
    CSOrgan::Initialization();
    // Needs the base call first, which makes the animation. Kinds other than the two players keep
    // the depth set by `CSModel`.
    if (!Animation || !Animation->FrameAni) return;
    if (avatarType != EAvatarType::MainPlayer && avatarType != EAvatarType::Player) return;
    // Bound weakly: the part holds the animation and through it the player, so a strong reference
    // back would keep all three alive for good.
    Animation->FrameAni->onChangeOneFrame = BindWeak(Ref<CSWeapon>(this), &CSWeapon::OnChangeOneFrame);
}

void CSWeapon::OnChangeOneFrame(int frame) {
    if (!action) return;
    const int depth = WeaponDepth->Frame(action->Motion(), action->Direction(), frame);
    // A depth of 0 is taken as no entry for this frame, and the part keeps its last depth.
    if (depth != 0) SetPartDepth(static_cast<float>(depth));
}

void CSOrgan::PlaceAt(float x, float y, float z) const {
    MoveObject(Go, {x, y, z});
}

}  // namespace qv
