/*
 * Draws a trail of fading copies behind an avatar. `GhostController` holds the copies and, in a
 * second list under the same index, the point where each one stands. `ResetGhost` loads and hides
 * the copies and `Run` starts the trail; after that `Update` releases them one by one, keeps each
 * at its point while the avatar moves on, and lets each fade. A `Ghost` joins a cloned object, a
 * `GhostModel` that gives its parts the avatar's atlases, and a `GhostAction` that counts the
 * alpha down.
 */
#include "avatar/ghost/ghost_controller.h"

#include "avatar/animation/cs_sprite_animation.h"
#include "avatar/control/controller.h"
#include "avatar/cs_depth_util.h"
#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/model/cs_organ.h"
#include "core/cs_misc.h"
#include "core/static_resource.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/sprite/px_base_frame.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// Below this a copy has faded out.
constexpr float kFadedOut = 0.001f;

// Null as soon as one link is missing, so callers need a single check.
Ref<CSAction> ActionOf(const Ref<Controller>& avatar) {
    return avatar && avatar->Model ? avatar->Model->Action() : nullptr;
}

template <class T>
int CountOf(const Ref<List<T>>& list) {
    return list ? list->Count() : 0;
}

/// Each copy or part in a list that scripts can reach, with its position. A null list has none, and a null entry is
/// passed over, as the model passes over a null part: either would otherwise raise out of the controllers' step of the
/// frame and leave the avatars after this one unstepped. The list is read again for each entry, since a copy's or a
/// part's step may call the scripts.
template <class T, class Step>
void EachOf(const Ref<List<Ref<T>>>& list, const Step& step) {
    for (int i = 0; i < CountOf(list); ++i) {
        // The local reference keeps the entry alive even if its step takes it out of the list. If
        // entry `i` is removed that way, the next one moves into its place and is passed over in
        // this round.
        if (const Ref<T> entry = (*list)[i]) step(*entry, i);
    }
}

}  // namespace

Ref<engine::SceneObject> GhostModule::GetRoot(const Ref<engine::SceneObject>& object) {
    if (!object) return nullptr;
    const Ref<engine::Transform> root = object->GetTransform()->Find("root");
    return root ? root->Owner() : nullptr;
}

void GhostModule::DropReferences() {
    m_Body = m_Weapon = m_Wing = m_Hair = nullptr;
}

// `part` is the caller's own field and serves as the cache. A child that is not found leaves it
// null, so a later call searches again.
const Ref<engine::SceneObject>& GhostModule::Found(Ref<engine::SceneObject>& part, std::string_view path) {
    if (!part && GetTransform()) {
        if (const Ref<engine::Transform> found = GetTransform()->Find(path)) part = found->Owner();
    }
    return part;
}

GhostAction::GhostAction(const Ref<engine::Transform>& transform, float delayTime)
    : transform(transform), m_NextPlayTime(engine::Time::Now() + delayTime) {}

void GhostAction::Update() {
    // A negative start time means that none is set, and the copy keeps its alpha. Otherwise alpha
    // falls by a fixed amount per call, not per second, so the length of the fade follows the
    // update rate.
    if (!transform || m_NextPlayTime < 0 || !(engine::Time::Now() > m_NextPlayTime) || !(m_Alpha > kFadedOut)) return;
    m_Alpha = std::max(m_Alpha - DELTA_ALPHA, 0.0f);
}

void GhostAction::Reset() {
    // Clears the start time as well, so after a reset nothing fades until `SetDelayTime` is
    // called.
    m_NextPlayTime = -1;
    m_Alpha = DEFAULT_ALPAH;
    SetLocalPosition(engine::Vector3(0));
}

void GhostAction::SetLocalPosition(const engine::Vector3& point) {
    // Stored even when there is no transform to move.
    m_localPosition = point;
    if (transform) transform->LocalPosition(point);
}

void GhostAction::SetDelayTime(float d) {
    m_NextPlayTime = engine::Time::Now() + d;
}

const Ref<Dictionary<int, bool>> GhostModel::ghostOpenFlagDic = [] {
    auto flags = New<Dictionary<int, bool>>();
    for (const int structure :
         {ModelStructure::Body, ModelStructure::Weapon, ModelStructure::Mount, ModelStructure::Hair}) {
        flags->Add(structure, true);
    }
    return flags;
}();

void GhostModel::Initialized(const Ref<Ghost>& ghost) {
    m_Ghost = ghost;
    if (!ghost) return;
    const Ref<Controller> avatar = ghost->noumenonAvatar();
    m_modelLoadBase = avatar ? avatar->ModelLoad : nullptr;
    frameIndex = ghost->index;
    if (!ghostModule) ghostModule = ghost->GetModule();
    if (!ghostModule) return;
    AddPart(m_BodyGhost, ghostModule->Body(), ModelStructure::Body);
    AddPart(m_WeaponGhost, ghostModule->Weapon(), ModelStructure::Weapon);
    AddPart(m_HairGhost, ghostModule->Hair(), ModelStructure::Hair);
    // The child "Wing" shows the mount's atlas.
    AddPart(m_WingGhost, ghostModule->Wing(), ModelStructure::Mount);
}

void GhostModel::AddPart(Ref<CSOrgan>& part, const Ref<engine::SceneObject>& go, int structure) {
    // A structure that is absent from the flags counts as off. The flag is read when the part is
    // added, so turning it off later does not take away a part that exists.
    if (!ghostOpenFlagDic->GetOrDefault(structure) || part || !go) return;
    part = New<CSOrgan>(go, nullptr, 0);
    part->Initialization();
    part->Structure = structure;
    m_PartList->Add(part);
}

void GhostModel::UpdateAtlas() {
    const Ref<Ghost> ghost = m_Ghost.Lock();
    if (!m_modelLoadBase || CountOf(m_PartList) == 0) return;
    const Ref<CSAction> action = ghost ? ActionOf(ghost->noumenonAvatar()) : nullptr;
    // Without an avatar or its action the parts still get their atlases, with the `None` direction
    // and motion.
    const int direction = action ? action->Direction() : CSDirection::None;
    const int motion = action ? action->Motion() : CSMotion::None;
    EachOf(m_PartList, [&](CSOrgan& part, int) {
        const Ref<widgets::UIAtlas> atlas = m_modelLoadBase->GetAtlas(part.Structure);
        // A part whose atlas is not there is emptied, so it does not keep the picture of an
        // earlier one.
        if (!atlas) return part.SetAtlas(nullptr, 0, 0);
        // Only the body counts as loaded. Until its atlas is there, `Ghost::Update` comes back
        // here at each call instead of fading; a weapon or hair that is still absent by then waits
        // for the next `UpdateModel`.
        if (part.Structure == ModelStructure::Body) isLoaded = true;
        part.SetAtlas(atlas, direction, 0);
        part.SetPartDepth(
            static_cast<float>(CSDepthUtil::GetDepth(part.Structure, motion, direction, part.modifyType)));
        part.SetShareMat(1, 1, CSMisc::color);
        const Ref<PXBaseFrame> player = part.Animation ? part.Animation->FrameAni : nullptr;
        if (!player) return;
        player->StopFrame = EActionStopFrameType::None;
        // `frameIndex` is the copy's place in the trail, so the copies made by the constructor get
        // different frames of the motion.
        player->curFrame(frameIndex);
        player->SetAtlasPostProc();
    });
}

void GhostModel::Update(float alpha) {
    // The colour is shared by all models, so the alpha must be written right before the parts take
    // it.
    ghostColor.a = alpha;
    EachOf(m_PartList, [](CSOrgan& part, int) { part.SetShareMat(1, 1, ghostColor); });
}

void GhostModel::Destroy() {
    EachOf(m_PartList, [](CSOrgan& part, int) { part.ClearAtlas(); });
    isLoaded = false;
}

void GhostModel::Play() {
    // Each part's player shows its first frame to the scripts' handler, which may change the list.
    EachOf(m_PartList, [](CSOrgan& part, int) { part.Play(true); });
}

Ref<Controller> Ghost::noumenonAvatar() const {
    return mNoumenonAvatar.Lock();
}

void Ghost::noumenonAvatar(const Ref<Controller>& avatar) {
    mNoumenonAvatar = avatar;
}

void Ghost::Init(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, float /*delayTime*/,
                 int position) {
    mNoumenonAvatar = avatar;
    m_ParentTrans = parent;
    index = position;
    // The order matters: the model looks for its parts under the cloned object, and the action
    // takes the clone's transform.
    Initialized();
    InitModel();
    InitDirection();
    m_GhostAction = New<GhostAction>(transform, 0.0f);
}

void Ghost::Initialized() {
    // The object is cloned once and kept, so a second `Init` neither clones again nor moves it to
    // another parent.
    if (gameObject) return;
    gameObject = StaticResources::Clone("avatarghost");
    if (!gameObject) return;
    transform = gameObject->GetTransform();
    transform->SetParent(m_ParentTrans, false);
    transform->LocalScale(engine::Vector3(1));
    transform->LocalPosition(engine::Vector3(0));
}

void Ghost::InitModel() {
    if (ghostModel) return;
    ghostModel = New<GhostModel>();
    ghostModel->Initialized(this);
}

void Ghost::InitDirection() {
    if (const Ref<CSAction> action = ActionOf(mNoumenonAvatar.Lock())) direction = action->Direction();
}

void Ghost::Update() {
    if (!m_GhostAction || !ghostModel) return;
    // The fade does not start while the body is absent, so a copy that loads late is not already
    // half gone when it appears.
    if (!ghostModel->isLoaded) return ghostModel->UpdateAtlas();
    m_GhostAction->Update();
    ghostModel->Update(m_GhostAction->Alpha());
    if (m_GhostAction->Alpha() <= kFadedOut) Stop();
}

void Ghost::Destroy() {
    if (ghostModel) ghostModel->Destroy();
}

void Ghost::Run() {
    if (gameObject) gameObject->SetActive(true);
    // Read again, because the avatar may have turned since `Init`; `GhostController::Update` uses
    // the direction for the copy's depth.
    InitDirection();
}

void Ghost::Stop() {
    // Hiding makes `IsActive` false, which is how the controller's update learns that this copy is
    // done.
    Hide();
    Reset();
    if (ghostModel) ghostModel->Reset();
}

void Ghost::Hide() {
    if (gameObject) gameObject->SetActive(false);
}

void Ghost::Reset() {
    if (m_GhostAction) m_GhostAction->Reset();
}

bool Ghost::IsActive() const {
    return gameObject && gameObject->ActiveSelf();
}

void Ghost::SetLocalPosition(const engine::Vector3& point) {
    if (m_GhostAction) m_GhostAction->SetLocalPosition(point);
}

void Ghost::SetDelayTime(float d) {
    if (m_GhostAction) m_GhostAction->SetDelayTime(d);
}

void Ghost::UpdateModel() {
    if (ghostModel) ghostModel->UpdateAtlas();
}

Ref<GhostModule> Ghost::GetModule() {
    const Ref<engine::SceneObject> root = GhostModule::GetRoot(gameObject);
    return root ? root->AttachComponent<GhostModule>() : nullptr;
}

GhostObject::GhostObject(const Ref<engine::SceneObject>& go)
    : animation(New<CSSpriteAnimation>(go, nullptr, false)), gameObject(go) {}

void GhostObject::SetAtlas(const Ref<widgets::UIAtlas>& atlas, int direction, int shaderType) {
    if (animation) animation->setAtlas(atlas, direction, shaderType);
}

GhostController::GhostController(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, int count) {
    m_avatarTrans = avatar ? avatar->transform : nullptr;
    lastParentPosition = AvatarPosition();
    m_GhostList->Clear();
    for (int i = 0; i < count; ++i) {
        const auto ghost = New<Ghost>();
        ghost->Init(avatar, parent, m_DelayTime, i);
        m_GhostList->Add(ghost);
        // One point for each copy, added together with it: `Update` and `Remove` use the same
        // index for both lists.
        m_LocalPositionList->Add(engine::Vector3(0));
    }
}

engine::Vector3 GhostController::AvatarPosition() const {
    return m_avatarTrans ? m_avatarTrans->LocalPosition() : engine::Vector3(0);
}

void GhostController::Add(const Ref<Controller>& avatar, const Ref<engine::Transform>& parent, float delayTime) {
    const auto ghost = New<Ghost>();
    ghost->Init(avatar, parent, delayTime, 0);
    m_GhostList->Add(ghost);
    m_LocalPositionList->Add(engine::Vector3(0));
}

void GhostController::Remove(int index) {
    if (!InRange(index, static_cast<std::size_t>(m_GhostList->Count()))) return;
    // Later copies move down a place in the list but keep the `index` they were given, which sets
    // their frame and depth.
    m_GhostList->RemoveAt(index);
    if (InRange(index, static_cast<std::size_t>(m_LocalPositionList->Count()))) m_LocalPositionList->RemoveAt(index);
}

void GhostController::SetPoint(int index, const engine::Vector3& point) {
    // An index past the end, or a null list, is ignored, so the callers need not check.
    if (index < CountOf(m_LocalPositionList)) (*m_LocalPositionList)[index] = point;
}

void GhostController::ResetGhost(float delayTime) {
    if (!m_avatarTrans) return;
    // Held while the copies hide, as below.
    const Ref<GhostController> self = this;
    for (int i = 0; i < CountOf(m_LocalPositionList); ++i) SetPoint(i, AvatarPosition());
    // `Update` releases copies only while this is set, and `Stop` and `Destroy` clear it, so this
    // method has to come before a new `Run`.
    m_IsLoaded = true;
    m_LastPostitionTime = engine::Time::Now();
    m_DelayTime = delayTime;
    EachOf(m_GhostList, [this](Ghost& ghost, int i) {
        ghost.UpdateModel();
        ghost.Reset();
        ghost.Hide();
        // Must follow `Reset`, which would wipe the start time. The fades are staggered from this
        // moment, not from `Run`: with a delay of 0.2 s, copies 0, 1 and 2 may start fading after
        // 0, 0.2 and 0.4 s.
        ghost.SetDelayTime(m_DelayTime * static_cast<float>(i));
    });
}

void GhostController::Run() {
    isActive = true;
    m_Index = 0;
    // The time is set ahead, so the first copy waits for this extra share on top of the normal
    // delay.
    m_LastPostitionTime = engine::Time::Now() + m_DelayTime * FIRST_GHOST_DELAY_TIME_FACTPR;
    SetPoint(0, AvatarPosition());
}

void GhostController::Update() {
    const int count = CountOf(m_GhostList);
    if (!isActive || count == 0) return;
    // Held while it runs: a copy shows and hides its object, whose components a script may have added, and a
    // script's handler under them may drop the avatar's field that holds the trail.
    const Ref<GhostController> self = this;
    const float now = engine::Time::Now();
    if (m_IsLoaded && now - m_LastPostitionTime > m_DelayTime && m_Index < count) {
        // The avatar may have moved since `Run`, so the first copy takes the point where it is
        // now.
        if (m_Index == 0) SetPoint(0, AvatarPosition());
        m_LastPostitionTime = now;
        if (const Ref<Ghost> ghost = (*m_GhostList)[m_Index]) ghost->Run();
        ++m_Index;
        // The next copy's point is fixed now, one delay before it shows. With 0.2 s between
        // copies, copy 1 appears where the avatar stood 0.2 s earlier, and so falls behind it.
        if (m_Index < CountOf(m_GhostList)) SetPoint(m_Index, AvatarPosition());
    }
    // Once a copy has been released, the trail stays active only if the loop below finds one still
    // showing. Before that the flag is left alone, or the trail would end while waiting for its
    // first copy.
    if (m_Index > 0) isActive = false;
    const engine::Vector3 avatar = AvatarPosition();
    EachOf(m_GhostList, [&](Ghost& ghost, int i) {
        if (!ghost.IsActive()) return;
        isActive = true;
        const engine::Vector3 point = i < CountOf(m_LocalPositionList) ? (*m_LocalPositionList)[i] : avatar;
        // Taking away the avatar's position cancels its movement for a copy that is carried along
        // with it: a point at x 100 with the avatar at x 130 gives -30, and -40 once the avatar is
        // at 140.
        ghost.SetLocalPosition({point.x - avatar.x, point.y - avatar.y,
                                static_cast<float>(CSDepthUtil::GetGhostDepth(ghost.direction, ghost.index))});
        ghost.Update();
    });
}

void GhostController::Stop() {
    // Held while the copies hide, as above.
    const Ref<GhostController> self = this;
    isActive = false;
    m_IsLoaded = false;
    m_Index = 0;
    EachOf(m_GhostList, [](Ghost& ghost, int) { ghost.Stop(); });
}

void GhostController::Destroy() {
    isActive = false;
    m_IsLoaded = false;
    // With the avatar gone `ResetGhost` returns at once, and with the list emptied below `Update`
    // does too, so the trail cannot be started again.
    m_avatarTrans = nullptr;
    m_Index = 0;
    EachOf(m_GhostList, [](Ghost& ghost, int) { ghost.Destroy(); });
    if (m_GhostList) m_GhostList->Clear();
    if (m_LocalPositionList) m_LocalPositionList->Clear();
}

}  // namespace qv
