/*
 * Carries one stage of a skill from its table row to a playing sprite. TakeColumns copies the
 * stage's columns, and MakeObject and MakeAnimation supply what is drawn. Play then places, turns
 * and deepens the object, starts the animation and asks for the atlas. The atlas comes back
 * through OnLoadedRes, which drops outdated answers, to OnLoad, which starts the animation again
 * with it. Caster and target are read through a weakly held group at each use, so they can be null
 * at any step.
 */
#include "avatar/skills/cs_skill_effect.h"

#include <cmath>

#include <fmt/format.h>

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/audio/cs_audio_mgr.h"
#include "avatar/control/controller.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/skill_effect_kinds.h"
#include "core/cs_misc.h"
#include "core/pools/cs_object_pool_mgr.h"
#include "engine/maths/quaternion.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "resources/cs_resource_manager.h"
#include "resources/resource_type.h"
#include "resources/update/versions.h"
#include "scene/grid/cs_cell.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/sprite/cs_share_material.h"
#include "scene/sprite/px_base_frame.h"
#include "tables/core/skill_tables.h"
#include "tables/schema/skills.proto.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// Offsets in the direction table are stored with this added, so that they are never negative.
constexpr int kOffsetBias = 10000;
/// What part of a model's height an effect is raised by.
constexpr float kAnchorShare = 0.6f;
constexpr float kDegreesPerRadian = 57.29578f;

/// The stage columns of a row, by `mType`.
struct StageColumns {
    int model = 0;
    int fps = 0;
    int rotation = 0;
    int depthType = 0;
    Ref<TABLE::IntList> frameList;
    int layer = 0;
    int frames = 0;
    int scale = 0;
    int audio = 0;
    int follow = 0;
};

// The column suffix is not the stage number: the flight (2) reads the columns ending in 3, and the
// hit (3) those ending in 2. The brace lists are positional, so their order must match the fields
// of StageColumns. The flight and the hit alone have audio, and stage 4 alone has a follow type;
// the others pass 0 there.
StageColumns ColumnsOf(const TABLE::SKILLEFFECT& row, int stage) {
    switch (stage) {
        case 1:
            return {row.model(),
                    row.zhenlv(),
                    row.xuanzhuan(),
                    row.cengji(),
                    row.modelframelist(),
                    row.layer(),
                    row.frame(),
                    row.scale(),
                    0,
                    0};
        case 2:
            return {row.model3(), row.zhenlv3(), row.xuanzhuan3(), row.cengji3(),  row.modelframelist3(),
                    row.layer3(), row.frame3(),  row.scale3(),     row.flyAudio(), 0};
        case 3:
            return {row.model2(), row.zhenlv2(), row.xuanzhuan2(), row.cengji2(),  row.modelframelist2(),
                    row.layer2(), row.frame2(),  row.scale2(),     row.hitAudio(), 0};
        case 4:
            return {row.model4(),     row.zhenlv4(),         row.xuanzhuan4(),
                    row.cengji4(),    row.modelframelist4(), row.layer4(),
                    row.frame4(),     row.scale4(),          0,
                    row.followType4()};
        default: return {};
    }
}

bool IsHit(int stage) {
    return stage == 3 || stage == 4;
}

}  // namespace

Ref<CSSkillEffectMultiGroup> CSSkillEffect::skillOwner() const {
    return mSkillOwner.Lock();
}

// The loading flag is cleared even when the effect was not playing before. The callback in
// onLoadCallBack stays; it is Stop that drops it.
void CSSkillEffect::isPlaying(bool value) {
    if (mIsPlaying != value) mIsPlaying = value;
    if (!value) mIsLoadingRes = false;
}

void CSSkillEffect::Init(const Ref<CSSkillEffectMultiGroup>& owner) {
    mSkillOwner = owner;
    skillEffect = owner ? owner->skillEffect : nullptr;
}

bool CSSkillEffect::TakeColumns(const Ref<CSSkillEffectMultiGroup>& owner) {
    // The qualified call skips virtual dispatch, so a kind's own Init is not entered from here.
    CSSkillEffect::Init(owner);
    const StageColumns columns = skillEffect ? ColumnsOf(*skillEffect, mType()) : StageColumns{};
    modelID = columns.model;
    if (modelID == 0) {
        // A stage without a model shows nothing, also when it had one before a rebinding.
        Stop();
        // The animation is set aside, not destroyed, and MakeAnimation takes it back. While
        // Animation is null, Play ends early and requests no atlas.
        if (Animation) mSpareAnimation = std::exchange(Animation, nullptr);
        return false;
    }
    fps = columns.fps;
    rotationBeginDir = columns.rotation;
    depthType = columns.depthType;
    modelFrameList = columns.frameList;
    layer = columns.layer;
    currentFrameNamesCount = columns.frames;
    scale = columns.scale;
    audioID = columns.audio;
    followType = columns.follow;
    const auto directions = SkillDirectionTableManager::Instance()->modelDic;
    skillDirectionDic = directions ? directions->GetOrDefault(modelID) : nullptr;
    return true;
}

// A second call keeps the same object but hides it again.
void CSSkillEffect::MakeObject() {
    if (!Go) Go = New<engine::SceneObject>("skillEffect");
    CacheTrans = Go->GetTransform();
    Go->SetActive(false);
}

// MakeObject has to run first, because a new animation is built on Go. A spare set aside by
// TakeColumns is used before a new one is made.
void CSSkillEffect::MakeAnimation() {
    if (Animation) return;
    Animation = mSpareAnimation ? std::exchange(mSpareAnimation, nullptr) : New<CSSkillAnimation>(Go, Caster());
}

// Only anchor 0 raises the effect: a ModelHeight of 150 gives 90, and another anchor gives 0.
float CSSkillEffect::GetAnchorHeight(int anchor, const Ref<Controller>& avatar) {
    if (anchor != 0 || !avatar || !avatar->Model) return 0;
    return kAnchorShare * static_cast<float>(avatar->Model->ModelHeight);
}

void CSSkillEffect::Play(float time) {
    // The position comes first because SetRotation measures its angle from it. A hit's mDepth is
    // renewed only in SetDepth, but the angle uses just x and y, so the older z in TargetPos does
    // not affect it.
    SetPos();
    SetRotation(TargetPos());
    SetDepth();
    playTime = time;
    if (!Animation || !Animation->FrameAni) {
        isPlaying(false);
        // The hook runs on this path too, so a kind gets its call with or without an animation.
        OnLoadCallBack();
        return;
    }
    Animation->ClearCurrentNames();
    Animation->ClearAtlas();
    SetFrame();
    Animation->SetCurrentNames(currentFrameNamesCount);
    Animation->Play(playTime);
    isPlaying(Animation->FrameAni->isPlaying());
    OnLoadCallBack();
    LoadRes(BindWeak(this, &CSSkillEffect::OnLoad));
}

// An effect with a frame list has an atlas for each direction and is scaled; others use direction
// 0 at scale 1.
void CSSkillEffect::LoadRes(const ResourceHandler& callback) {
    onLoadCallBack = callback;
    const Ref<Controller> caster = Caster();
    int direction = 0;
    if (modelFrameList && modelFrameList->list()->Count() > 0) {
        direction = caster && caster->Model && caster->Model->Action() ? caster->Model->Action()->Direction() : 0;
        const float size = static_cast<float>(scale) * 0.01f;
        // The left-facing directions are drawn from their right-facing twins, mirrored.
        const bool mirrored = direction >= CSDirection::Left_Down && direction <= CSDirection::Left_Up;
        // With directions counted clockwise from up and None as 8, Left_Down (5) becomes 3, its
        // right-facing twin. The negative x scale below then flips the picture: a scale of 80
        // gives -0.8 in x and 0.8 in y.
        if (mirrored) direction = CSDirection::None - direction;
        if (Go) Go->GetTransform()->LocalScale({mirrored ? -size : size, size, size});
    } else if (Go) {
        // The object is reused, so this clears a size or mirroring left by an earlier row.
        Go->GetTransform()->LocalScale(engine::Vector3(1));
    }

    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    if (!resources) return;
    std::string path = resources->GetKeyPath(CSMisc::GetKey(modelID, 0, direction));
    // Without a registered path the name is built from model and direction, such as "1200_3" for
    // model 1200 facing 3.
    if (path.empty())
        path = Versions::GetRelateName(fmt::format("{}_{}", modelID, direction), ResourceType::SkillAtlas);
    isLoadingRes(true);
    if (Animation && Animation->FrameAni) isPlaying(Animation->FrameAni->isPlaying());

    int assist = 0;
    // The caster's type decides the load priority; without a caster or an entry for its type,
    // nothing is queued.
    if (!caster || !CSMisc::avatarLoadProriDic->TryGetValue(caster->AvatarType, assist)) return;
    // Kept in the form that OnLoadedRes compares with the resource's path, and set before AddQueue
    // so that even an immediate answer would be compared with the right one.
    mRequestedPath = Versions::RelateGetPath(path);
    resources->AddQueue(path, ResourceType::SkillAtlas, BindWeak(this, &CSSkillEffect::OnLoadedRes), assist, true);
}

void CSSkillEffect::OnLoadedRes(const Ref<CSResource>& res) {
    // An atlas of an earlier request is not this play's: the callback waits for the one asked for last.
    if (res && res->Path != mRequestedPath) return;
    isLoadingRes(false);
    // The member is emptied before the call, so the callback runs once and may itself start
    // another request. After Stop it is empty, and a late atlas sets off nothing.
    std::exchange(onLoadCallBack, nullptr).InvokeIfSet(res);
}

void CSSkillEffect::OnLoad(const Ref<CSResource>& res) {
    const Ref<engine::SceneObject> object = res ? As<engine::SceneObject>(res->MirrorObj) : nullptr;
    const Ref<widgets::UIAtlas> atlas = object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
    if (!atlas) return;
    // The path must be set before AtlasPoolItemDeal, which finds the pool item by it.
    atlas->mResPath = res->Path;
    AtlasPoolItemDeal(atlas);
    isLoadingRes(false);
    if (!Animation || !Animation->FrameAni) {
        isPlaying(false);
        return;
    }
    Animation->setAtlas(atlas);
    Animation->Play(playTime);
    const Ref<engine::Material> material = CSShareMaterial::Instance()->getShareMaterial(
        atlas, SkillEffectLayer::MaterialTypeOf(layer), std::string(), true);
    Animation->SetShader(material, engine::Vector4(1), engine::Vector4(1));
    isPlaying(Animation->FrameAni->isPlaying());
}

void CSSkillEffect::AtlasPoolItemDeal(const Ref<widgets::UIAtlas>& atlas) {
    const Ref<CSObjectPoolMgr> pools = CSObjectPoolMgr::Instance();
    if (!pools || !atlas) return;
    // The item is fetched or added and given up at once, so the effect holds no pool item itself.
    pools->RemovePoolItem(pools->GetAndAddPoolItem_Resource(atlas->mResPath, nullptr, false), false);
}

// A target avatar wins over the cells, and the row's offset applies to cells only. Aiming at a
// cell also renews skillDir, through GetDeviationValue.
engine::Vector3 CSSkillEffect::TargetPos() {
    engine::Vector3 point(0);
    if (const Ref<Controller> target = TargetAvatar()) {
        point = target->getRealPosition2() + halfTargetHeight;
    } else if (const Ref<CSCell> cell = AttackPosition ? AttackPosition : AttackPositionSecond) {
        point = cell->WorldPosition3();
        const engine::Vector3 offset = GetDeviationValue();
        if (offset != engine::Vector3(0)) point += WorldRootPoint(offset);
    }
    // Comes last so that it overrides the z of whichever point was chosen, the origin included.
    if (IsHit(mType())) point.z = mDepth;
    return point;
}

// Stored values of 10025 and 9980 give the offset (25, -20). The row for curDirection is tried
// first, then the one for None. A row without a usable position list gives a zero offset but stays
// in skillDir, so its anchor still counts in AnchoredOffset.
engine::Vector3 CSSkillEffect::GetDeviationValue() {
    skillDir = nullptr;
    if (!skillDirectionDic) return engine::Vector3(0);
    skillDir = skillDirectionDic->GetOrDefault(curDirection);
    if (!skillDir) skillDir = skillDirectionDic->GetOrDefault(CSDirection::None);
    if (!skillDir || !skillDir->posList()) return engine::Vector3(0);
    const Ref<List<int>> values = skillDir->posList()->list();
    if (values->Count() < 2) return engine::Vector3(0);
    return {static_cast<float>((*values)[0] - kOffsetBias), static_cast<float>((*values)[1] - kOffsetBias), 0};
}

void CSSkillEffect::RemoveAttach() {
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    const Ref<engine::Transform> anchor = root ? root->SkillPoolAnchor() : nullptr;
    // Without an anchor the effect is not hidden either.
    if (!anchor || !CacheTrans) return;
    Show(false);
    CacheTrans->SetParent(anchor, true);
}

// A target straight to the right is at 0 degrees, so a rotationBeginDir of 2 turns the sprite to
// 90. With None the rotation stays as it is.
void CSSkillEffect::SetRotation(const engine::Vector3& targetPos) {
    if (!Go || rotationBeginDir == CSDirection::None || !CacheTrans) return;
    const engine::Vector3 towards = targetPos - CacheTrans->Position();
    const float degrees =
        std::atan2(towards.y, towards.x) * kDegreesPerRadian + static_cast<float>(rotationBeginDir * 45);
    CacheTrans->Rotation(engine::FromEuler({0, 0, degrees}));
}

// Without a cell both the z and mDepth keep their values. A depthType of 0 is replaced by 200 in
// the field itself.
void CSSkillEffect::SetDepth() {
    if (!Go || !CacheTrans) return;
    const Ref<CSCell> cell = DepthCell();
    if (!cell) return;
    if (depthType == 0) depthType = 200;
    const float z = WorldRootPoint({0, 0, CSMisc::GetDepth(cell, depthType, 0)}).z;
    engine::Vector3 position = CacheTrans->Position();
    position.z = z;
    CacheTrans->Position(position);
    if (IsHit(mType())) mDepth = z;
}

// There is no fallback to AttackPositionSecond as in TargetPos, so a hit with neither a target
// avatar nor an AttackPosition gets null.
Ref<CSCell> CSSkillEffect::DepthCell() const {
    const Ref<Controller> caster = Caster();
    const int stage = mType();
    if (stage == 1 || stage == 2 || (IsHit(stage) && followType != 0)) return caster ? caster->OldCell() : nullptr;
    if (!IsHit(stage)) return nullptr;
    if (const Ref<Controller> target = TargetAvatar()) return target->OldCell();
    return AttackPosition;
}

// The animation takes seconds per frame: 20 fps with an attack speed factor of 1.25 is 25 frames a
// second, or 0.04. A factor of 0 or less is ignored, and an fps of 0 becomes 20.
void CSSkillEffect::SetFrame() {
    if (fps == 0) fps = 20;
    const Ref<Controller> caster = Caster();
    const float rate = caster && caster->attackSpeedFactor > 0 ? static_cast<float>(fps) * caster->attackSpeedFactor
                                                               : static_cast<float>(fps);
    if (Animation && rate != 0) Animation->SetFrameRate(1 / rate);
}

// The queued request is not cancelled; only the callback that would use its atlas is dropped.
void CSSkillEffect::Stop() {
    onLoadCallBack = nullptr;
    isPlaying(false);
    Show(false);
}

void CSSkillEffect::OnFinish() {
    const Ref<PXBaseFrame> player = Animation ? Animation->FrameAni : nullptr;
    const Action self = BindWeak(this, &CSSkillEffect::OnFinish);
    // The hook is removed only if it is still this effect's own, so one set by another user of the
    // player stays.
    if (player && player->onFinish == self) player->onFinish = nullptr;
    Stop();
    // Stop has just set the flag to false, so the player's real state must be read after it.
    if (player) isPlaying(player->isPlaying());
}

float CSSkillEffect::getEffectTime() {
    return Animation && Animation->FrameAni ? Animation->FrameAni->EstimateTakeTime() : 0;
}

void CSSkillEffect::Update() {
    // Held while it runs the stage's handlers, which may take it from the effect.
    if (const Ref<CSSkillAnimation> animation = Animation) animation->Update();
}

void CSSkillEffect::PlayAudio() {
    const Ref<Controller> caster = Caster();
    const Ref<CSAudioMgr> audio = CSAudioMgr::Instance();
    // An audioID of 0, which ColumnsOf gives the flash and the foot hit, means silence.
    if (!caster || audioID <= 0 || !audio) return;
    audio->Play(audioID, caster->AvatarType == EAvatarType::MainPlayer, nullptr, 0);
}

Ref<Controller> CSSkillEffect::Caster() const {
    const Ref<CSSkillEffectMultiGroup> owner = skillOwner();
    return owner ? owner->IAvater() : nullptr;
}

Ref<Controller> CSSkillEffect::TargetAvatar() const {
    const Ref<CSSkillEffectMultiGroup> owner = skillOwner();
    return owner ? owner->Target() : nullptr;
}

// Without rows for the model, the default height alone applies; with rows but none for this
// facing, there is no offset and no height. An offset of (25, -20) with anchor 0 and a ModelHeight
// of 150 gives (25, 70). GetDeviationValue must run before skillDir is read, as it sets it.
engine::Vector3 CSSkillEffect::AnchoredOffset(const Ref<Controller>& avatar) {
    if (!skillDirectionDic) return {0, GetAnchorHeight(0, avatar), 0};
    const engine::Vector3 offset = GetDeviationValue();
    if (!skillDir) return engine::Vector3(0);
    return {offset.x, offset.y + GetAnchorHeight(skillDir->anchor(), avatar), 0};
}

// Moving the effect this way keeps the z that SetDepth gave it.
void CSSkillEffect::PlaceAt(const engine::Vector3& point) {
    if (!CacheTrans) return;
    const engine::Vector3 position = CacheTrans->Position();
    CacheTrans->Position({point.x, point.y, position.z});
}

void CSSkillEffect::Show(bool show) {
    if (Go && Go->ActiveSelf() != show) Go->SetActive(show);
}

// The hooks are assigned, not added, so they replace whatever the player had. Without a player,
// onStart is dropped and not run.
void CSSkillEffect::HookStartAndFinish(const Action& onStart) {
    const Ref<PXBaseFrame> player = Animation ? Animation->FrameAni : nullptr;
    if (!player) return;
    player->onStart = onStart;
    player->onFinish = BindWeak(this, &CSSkillEffect::OnFinish);
}

engine::Vector3 CSSkillEffect::WorldRootPoint(const engine::Vector3& point) {
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    return root ? root->WorldTransformPoint(point) : point;
}

}  // namespace qv
