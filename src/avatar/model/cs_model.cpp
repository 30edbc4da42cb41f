/*
 * Keeps the parts of one avatar in step: a change of motion, direction, speed or colour is worked
 * out once here and then handed to the parts in the list. `InitData` comes first, because
 * `InitPart` gives the parts the kind stored there and one shared action object. The motion and
 * turning methods write that action before they renew the depths, which are computed from it, and
 * then report to the equipment's callback. `Update` steps the parts' players and applies materials
 * last. Colours go through `CSMisc::color` and `CSMisc::blackColor`, which all models share, so
 * they hold good only within one `SetShaderName`.
 */
#include "avatar/model/cs_model.h"

#include <algorithm>
#include <cmath>

#include "avatar/cs_depth_util.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model_tools.h"
#include "avatar/model/cs_organ.h"
#include "avatar/state/avatar_state.h"
#include "core/cs_misc.h"
#include "core/static_resource.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/grid/utility_main.h"
#include "scene/sprite/cs_share_material.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// The frames of a motion that the table does not list.
constexpr int kDefaultFrames = 6;
/// `m_AdjustTime` that means no adjustment.
constexpr float kNoAdjustment = 0.0001f;
constexpr float kHiddenAlpha = 0.45f;
constexpr float kDeadAlpha = 0.8f;
/// Half the length of the hit flash, and how bright it gets at its height.
constexpr float kFlashHalf = 0.05f;
constexpr float kFlashGain = 30;

bool Loops(int motion) {
    return motion == CSMotion::Stand || motion == CSMotion::Run || motion == CSMotion::Mining ||
           motion == CSMotion::Walk;
}

}  // namespace

void CSModelModule::DropReferences() {
    Root = Top = Body = Weapon = Effect = Bottom = Mount = MountHead = Wing = Hair = ReservedPart = BuffToot = nullptr;
}

CSModel::CSModel() : mAction(New<CSAction>()) {}

void CSModel::ShaderType(int type) {
    if (type == mShaderType) return;
    mShaderType = type;
    mIsShaderChange = true;
}

bool CSModel::IsHiding() const {
    return avatarState && avatarState->IsState(AvatarState::YIN_SHEN);
}

void CSModel::InitData(const Ref<engine::Transform>& tr, int _avatarType, const Callback<void(bool)>& _replaceEquip,
                       const Ref<AvatarState>& state) {
    rootTransform = tr;
    avatarType = _avatarType;
    replaceEquip = _replaceEquip;
    avatarState = state;
}

// A part's frame player calls the scripts back as it shows a frame or ends a motion, and they may add, drop or replace
// parts meanwhile: the list is read again for each part, and the part is held while it runs. Walking the list itself
// would raise that it was changed, out of the avatar's step, and the later avatars would miss theirs.
template <class F>
void CSModel::EachPart(const F& order) const {
    for (int i = 0; Parts && i < Parts->Count(); ++i) {
        if (const Ref<CSOrgan> part = (*Parts)[i]) order(*part);
    }
}

template <class T>
void CSModel::AddPart(Ref<T>& slot, const Ref<engine::SceneObject>& go) {
    // A filled slot keeps its part, so a second `InitPart` adds no duplicate to the list; a
    // missing object leaves the slot empty.
    if (!go || slot) return;
    slot = New<T>(go, mAction, avatarType);
    Parts->Add(slot);
}

void CSModel::InitPart(const Ref<CSModelModule>& module) {
    if (!module) return;
    AddPart(Body, module->Body);
    AddPart(Weapon, module->Weapon);
    if (module->Bottom && !Bottom) module->Bottom->SetActive(false);
    AddPart(Bottom, module->Bottom);
    AddPart(Effect, module->Effect);
    AddPart(mMount, module->Mount);
    AddPart(mMountHead, module->MountHead);
    AddPart(mHair, module->Hair);
    if (UtilityMain::IsOpenPart(ModelStructure::Wing)) AddPart(Wing, module->Wing);
    if (UtilityMain::IsOpenPart(ModelStructure::Reserved)) AddPart(ReservedPart, module->ReservedPart);
    // The order matters: `InitOrgan` makes the animation, and without one a part ignores both the
    // depth and the frame rate set after it.
    EachPart([&](CSOrgan& part) { part.InitOrgan(); });
    EachPart([&](CSOrgan& part) { part.SetPartDepth(getDepth(part.Structure, part.modifyType)); });
    SetFrameRate();
}

void CSModel::initAnimationFPS() {
    CSModelTools::InitAnimationFrameRate(avatarType);
}

void CSModel::setAction(int motion, int stopType) {
    // The parts' players and the equipment's callback call the scripts, which may drop the last other reference to the
    // model, as its controller's field; the motion's change goes on with the model.
    const Ref<CSModel> self(this);
    // These three calls take the new motion as an argument because the shared action still holds
    // the old one.
    SetFrameRateMotion(motion);
    SetFrame(motion);
    EachPart([&](CSOrgan& part) { part.SetStopFrameType(motion, stopType); });
    lastMotionBeginTime = engine::Time::Now();
    if (mAction->setAction(motion)) {
        const bool loop = Loops(motion);
        EachPart([&](CSOrgan& part) { part.SetLoop(loop); });
        EachPart([&](CSOrgan& part) { part.Play(true); });
        SwitchAction(true);
    } else if (mAction->Motion() != CSMotion::Dead) {
        // A repeated Dead does not get here, so a dead avatar is not played again. For other
        // motions a looping body gives `Play(false)`; a body that does not loop, or no body at
        // all, gives a restart.
        const bool loop = Body && Body->getLoop();
        EachPart([&](CSOrgan& part) { part.Play(!loop); });
        if (!loop) {
            EachPart([&](CSOrgan& part) { part.Play(true); });
        }
    }
    // After `SwitchAction` both values are recorded already, so this does not call back twice for
    // one change.
    ReplaceEquip();
}

void CSModel::SwitchAction(bool isReset) {
    EachPart([&](CSOrgan& part) {
        part.SwitchAction(mAction->Direction(), isReset, getDepth(part.Structure, part.modifyType));
    });
    ReplaceEquip();
}

void CSModel::SwitchActionDirection(bool isReset) {
    EachPart([&](CSOrgan& part) {
        part.SwitchActionDirection(mAction->Direction(), isReset, getDepth(part.Structure, part.modifyType));
    });
    ReplaceEquip();
}

void CSModel::setDirection(int direction, bool /*isForceSet*/) {
    if (direction == mAction->Direction()) return;
    // Held, as in `setAction`: the equipment's callback runs before the turn's.
    const Ref<CSModel> self(this);
    // Written first, since the new depths are read from the action; `onDirectionChange` comes last
    // and finds the parts already turned.
    mAction->setDirection(direction);
    SwitchActionDirection(false);
    onDirectionChange.InvokeIfSet(direction);
}

void CSModel::setDirection(const engine::Vector3& position, const Ref<CSCell>& oldCell) {
    setDirection(mAction->getDirection(oldCell, position), false);
}

void CSModel::SetAttackDirection(const engine::Vector3& position, const Ref<CSCell>& oldCell) {
    setDirection(mAction->GetAttackDirection(oldCell, position), false);
}

// Reports a motion and a turn together as one call. -1 means nothing is recorded yet: the first
// call on a new or reset model only records, so going from -1 to Stand is silent while Stand to
// Run calls back. The values are stored before the callback runs, so a nested call finds nothing
// new.
void CSModel::ReplaceEquip() {
    bool changed = false;
    if (lastMotion != mAction->Motion()) {
        changed = lastMotion != -1;
        lastMotion = mAction->Motion();
    }
    if (lastDirection != mAction->Direction()) {
        changed = changed || lastDirection != -1;
        lastDirection = mAction->Direction();
    }
    if (changed) replaceEquip.InvokeIfSet(true);
}

float CSModel::getDepth(int structure, int bearing) const {
    return static_cast<float>(CSDepthUtil::GetDepth(structure, mAction->Motion(), mAction->Direction(), bearing));
}

void CSModel::SetFrameRateMotion(int motion) {
    if (avatarType == 0) return;
    // Starts from 0 each time, so an adjustment does not pile up on the one before. A kind without
    // a table has a base rate of 0.
    m_CurFrameRate = 0;
    Ref<Dictionary<int, float>> rates;
    if (CSMisc::partsFrameRate->TryGetValue(avatarType, rates) && rates) {
        if (!rates->TryGetValue(motion, m_CurFrameRate)) rates->TryGetValue(CSMotion::None, m_CurFrameRate);
    }
    int frames = 0;
    // The adjustment is a time for the whole motion, spread over its frames: 0.12 s over 6 frames
    // makes each 0.02 s longer. Motions other than attacks ignore it, and a count of 0 is shut out
    // before the division. An adjustment of 0 passes the test but adds nothing.
    if (m_AdjustTime != kNoAdjustment && CSMotion::IsAttackMotion(motion) &&
        CSMisc::motionNamsCount->TryGetValue(motion, frames) && frames != 0) {
        m_CurFrameRate += m_AdjustTime / static_cast<float>(frames);
    }
    EachPart([&](CSOrgan& part) { part.SetFrameRate(m_CurFrameRate); });
}

void CSModel::SetFrameRate() {
    SetFrameRateMotion(mAction->Motion());
}

void CSModel::RefreshFrameRate(float deltaTime) {
    m_AdjustTime = deltaTime;
    SetFrameRate();
}

void CSModel::SetFPS() {
    SetFPSMotion(mAction->Motion());
}

void CSModel::SetFPSMotion(int motion) {
    Ref<Dictionary<int, int>> rates;
    if (!CSMisc::partsFPS->TryGetValue(avatarType, rates) || !rates) return;
    int fps = 0;
    if (!rates->TryGetValue(motion, fps)) rates->TryGetValue(CSMotion::None, fps);
    EachPart([&](CSOrgan& part) { part.SetFPS(fps); });
}

void CSModel::SetLoop(bool bl) {
    EachPart([&](CSOrgan& part) { part.SetLoop(bl); });
}

void CSModel::SetFrame(int motion) {
    int frames = kDefaultFrames;
    if (!CSMisc::motionNamsCount->TryGetValue(motion, frames)) frames = kDefaultFrames;
    EachPart([&](CSOrgan& part) { part.SetCurrentFrame(frames); });
}

void CSModel::setModelAtlas(const Ref<ModelLoadBase>& p) {
    if (!Parts || !p) return;
    // The atlases go in before the materials, because a part looks up its shared material by the
    // atlas its sprite holds.
    SetPartsAtlas(*p);
    SetBottom();
    SetShaderName();
}

void CSModel::SetPartsAtlas(ModelLoadBase& p) {
    EachPart([&](CSOrgan& part) {
        if (part.Structure == ModelStructure::Bottom) return;
        // Hair can change its type with the batch, and the type feeds the depth, so both are
        // renewed together.
        if (part.Structure == ModelStructure::Hair && p.modelLoadParts->HairModifyType != part.modifyType) {
            part.modifyType = p.modelLoadParts->HairModifyType;
            part.SetPartDepth(getDepth(ModelStructure::Hair, part.modifyType));
        }
        if (const Ref<widgets::UIAtlas> atlas = p.GetAtlas(part.Structure)) {
            part.SetAtlas(atlas, mAction->Direction(), mShaderType);
        } else {
            part.SetAtlas(nullptr, 0, mShaderType);
        }
    });
}

void CSModel::SetBottom() {
    if (!Body || !Bottom) return;
    const Ref<widgets::UIAtlas> atlas = StaticResources::Atlas("Scelect");
    if (!atlas) return;
    Bottom->SetAtlas(atlas, mAction->Direction(), mShaderType);
    if (Bottom->Go) Bottom->Go->GetTransform()->LocalPosition({0, 0, 1});
}

void CSModel::AttachBottom(const Ref<CSBottom>& b, const Ref<engine::Transform>& p) {
    // No bottom means removal for other kinds, but the main player keeps the one it has. The new
    // part is not put into `Parts` here, so being attached does not bring it into the passes over
    // the list; `SetBottom` reaches it through the field.
    if (!b && avatarType == EAvatarType::MainPlayer) return;
    Bottom = b;
    if (!b || !b->Go) return;
    b->Go->GetTransform()->SetParent(p, false);
    b->Go->GetTransform()->LocalPosition({0, 0, 1});
}

void CSModel::ClearBottom() {
    if (avatarType == EAvatarType::MainPlayer || (Bottom && !Bottom->Go)) return;
    Bottom = nullptr;
}

void CSModel::Update() {
    // As `EachPart`, but each frame for every part of every avatar, so the parts are not held here: a part's update
    // touches nothing of the part once its player has called the scripts back, but the body's, which holds itself.
    for (int i = 0;; ++i) {
        const List<Ref<CSOrgan>>* const parts = Parts.Get();
        if (!parts || i >= parts->Count()) break;
        if (CSOrgan* const part = (*parts)[i].Get()) part->Update();
    }
    UpdateShaderName();
}

void CSModel::UpdateShaderName() {
    if (mIsShaderChange) {
        mIsShaderChange = false;
        SetShaderName();
    }
    // The flash's brightness depends on the time, so the materials are set at each update while it
    // lasts. The flag then allows one more pass, which puts the plain colour back.
    if (engine::Time::Now() < mBeAttackTime) {
        mIsPlayingBeAttackShader = true;
        SetShaderName();
    } else if (mIsPlayingBeAttackShader) {
        mIsPlayingBeAttackShader = false;
        SetShaderName();
    }
}

void CSModel::SetShaderName() {
    // `a` is the look asked for and `b` the material that draws it. Hiding overrides the set type,
    // dead included; a dead avatar borrows the transparent material and differs by its alpha, 0.8
    // against 0.45.
    const int a = IsHiding() ? EShareMatType::Transparent : mShaderType;
    engine::Color& colour = CSMisc::color;
    // Shared by all models, so it is reset before use, or a previous avatar's tint would remain.
    colour = engine::Color::White();
    if (a == EShareMatType::Transparent) colour.a = kHiddenAlpha;
    if (a == EShareMatType::DeadTransparent) colour.a = kDeadAlpha;
    CSMisc::blackColor.a = a == EShareMatType::Transparent ? 0.3f : 0.5f;
    engine::Color grey = CSMisc::greyColor;
    int b = a == EShareMatType::DeadTransparent ? EShareMatType::Transparent : a;
    if (avatarState && avatarState->IsColor()) {
        b = a == EShareMatType::Transparent ? avatarState->GetShaderMatTypeTransparent(b)
                                            : avatarState->GetShaderMatType(b);
        if (avatarState->IsColorState(AvatarState::COLOR_GREY)) {
            grey = engine::Color::Grey();
        } else {
            colour = avatarState->GetColor();
        }
    }
    const float now = engine::Time::Now();
    if (now < mBeAttackTime) {
        // With T as the end of the flash, `k` is 0 at T - 0.1, 0.05 at T - 0.05 and 0 again at T,
        // so the peak adds 0.05 * 30 = 1.5 to a channel. With more than 0.1 s left `k` is negative
        // and darkens, so the curve counts on T being set no further ahead.
        const float k = kFlashHalf - std::abs(mBeAttackTime - kFlashHalf - now);
        const engine::Color flash = engine::Color::White() * (k * kFlashGain);
        const float alpha = colour.a;
        const bool wasWhite = colour.r == 1 && colour.g == 1 && colour.b == 1;
        colour = flash + colour;
        if (!wasWhite) {
            // Lifts a tinted avatar until its weakest channel reaches 1, keeping the differences
            // between channels: (1, 0.5, 0.2) plus a flash of 0.3 is (1.3, 0.8, 0.5), and 0.5 more
            // gives (1.8, 1.3, 1).
            const float least = std::min({colour.r, colour.g, colour.b});
            if (least < 1) {
                colour.r += 1 - least;
                colour.g += 1 - least;
                colour.b += 1 - least;
            }
        }
        // The flash was added to the alpha too; without this a hidden avatar would grow more
        // opaque as it is hit.
        colour.a = alpha;
        b = a == EShareMatType::Transparent ? EShareMatType::ColorBright_Transparent : EShareMatType::ColorBright;
    }
    const int shadow = a == EShareMatType::Transparent ? EShareMatType::Balck_Transparent : EShareMatType::Balck;
    // The type picks the sprite inside the part: the two black types go to the shadow, the others
    // to the main sprite.
    SetShareMat(shadow, shadow, CSMisc::blackColor, grey);
    SetShareMat(a, b, colour, grey);
}

void CSModel::SetShareMat(int type, int matType, const engine::Color& colour, const engine::Color& grey) {
    EachPart([&](CSOrgan& part) {
        if (part.Type != 9) part.SetShareMat(type, matType, colour, grey);
    });
}

void CSModel::InitShadow(bool isShow) {
    if (Body) Body->InitShadow(isShow);
}

void CSModel::ShowShadow(int /*stru*/, bool isShow) {
    if (Body) Body->ShowShadow(isShow);
}

int CSModel::getModelHeight() const {
    return Body ? Body->GetModelHeight() : 0;
}

void CSModel::ResetBodyPosition() {
    if (Body) Body->ResetPosition();
}

void CSModel::ResetBodyOffsetPosition() {
    if (Body) Body->ResetOffsetPosition();
}

bool CSModel::EndOfAction(int motion, const std::string& m) const {
    return Body && Body->EndOfAction(motion, m);
}

// True while the body's animation runs, whatever the name suggests; `IsPlayingWithin` relies on
// that sense.
bool CSModel::EndOfAction() const {
    return Body && Body->getMediaStop();
}

float CSModel::AttackActionTime() const {
    return Body ? Body->getMediaTime() : 0;
}

// The interval counts from the last `setAction`, repeats included: with 0.6 s, an attack ordered
// at 10.0 counts until 10.6, or ends sooner if the body stops.
bool CSModel::IsPlayingWithin(int first, int last, float interval) const {
    const int motion = mAction->Motion();
    return motion >= first && motion <= last && engine::Time::Now() - lastMotionBeginTime <= interval && Body &&
           Body->getMediaStop();
}

bool CSModel::IsAttackPlaying() const {
    return IsPlayingWithin(CSMotion::Attack8, CSMotion::Attack9, ATTACK_INTERVAL_TIME);
}

bool CSModel::IsReadyPlaying() const {
    return IsPlayingWithin(CSMotion::Ready, CSMotion::Ready, READY_INTERVAL_TIME);
}

void CSModel::SetWeaponCareer(int career) {
    roleCareer = career;
    if (Weapon) Weapon->SetCareer(career);
}

void CSModel::ClearAction() {
    replaceEquip = nullptr;
    onDirectionChange = nullptr;
}

void CSModel::ClearOrgan() {
    EachPart([&](CSOrgan& part) { part.ClearAtlas(); });
}

void CSModel::Release() {
    replaceEquip = nullptr;
    // The turn's callback goes as well as the equipment's: a script's delegate is held for as long as native code holds
    // it, and one that reaches this model would keep both alive for good once the avatar is released.
    onDirectionChange = nullptr;
    // Each part tells its animation's sprites that it goes, which changes nothing of them: they stay on the template's
    // objects, whose owner destroys them.
    EachPart([&](CSOrgan& part) { part.Release(); });
    Parts->Clear();
    Bottom = nullptr;
}

// The -1 values make the next `ReplaceEquip` record silently. The shared action keeps its motion
// and direction.
void CSModel::Reset() {
    ModelHeight = 0;
    lastMotion = lastDirection = -1;
    m_AdjustTime = 0;
}

void CSModel::Destroy() {
    Reset();
    ClearOrgan();
}

}  // namespace qv
