/*
 * Turns the part ids of a model into asynchronous atlas requests and reports once the whole batch
 * has finished. UpdateModel stores its inputs and runs Analyze, which opens a new batch, lets the
 * subclass pick its parts in RequestParts and loads what the cache lacks. Update has to be polled
 * afterwards, because completion is noticed only there. The batch state (mModelDic, mStructures,
 * mResList) starts afresh with each Analyze, whereas mModelDictionary keeps assets across batches
 * until Destroy.
 */
#include "avatar/load/model_load_base.h"

#include <algorithm>

#include "avatar/model/cs_action.h"
#include "core/cs_misc.h"
#include "engine/world/scene_object.h"
#include "resources/cs_resource_manager.h"
#include "resources/cs_resoure_asset.h"
#include "resources/resource_type.h"
#include "tables/core/model_tables.h"
#include "widgets/ui_atlas.h"

namespace qv {

// Leaves HairModifyType alone, so Copy and Hide keep the bearing; the short overload and Clear
// zero it themselves.
void ModelLoadParts::Init(int _bodyID, int _weaponID, int _mountID, int _hairID, int _shiledID, int _nudeBodyID,
                          int _reservedID) {
    BodyID = _bodyID;
    WeaponID = _weaponID;
    MountID = _mountID;
    HairID = _hairID;
    ShieldID = _shiledID;
    NudeBodyID = _nudeBodyID;
    ReservedID = _reservedID;
}

void ModelLoadParts::Init(int _bodyID, int _weaponID, int _hairID) {
    Init(_bodyID, _weaponID, 0, _hairID, 0, 0, 0);
    HairModifyType = 0;
}

// A null part changes nothing, so UpdateModel with null parts requests the previous ids again.
Ref<ModelLoadParts> ModelLoadParts::Copy(const Ref<ModelLoadParts>& part) {
    if (part)
        Init(part->BodyID, part->WeaponID, part->MountID, part->HairID, part->ShieldID, part->NudeBodyID,
             part->ReservedID);
    return this;
}

void ModelLoadParts::Clear() {
    Init(0, 0, 0, 0, 0, 0, 0);
    HairModifyType = 0;
}

void ModelLoadParts::Hide() {
    // With NudeBodyID 0, RealLoadBodyID falls back to BodyID, so the body resolves to kHiddenId
    // too. The hidden id is positive and passes the `> 0` checks, so these parts are still
    // requested, unlike after Clear.
    Init(kHiddenId, kHiddenId, kHiddenId, kHiddenId, kHiddenId, 0, kHiddenId);
}

// The result tells whether the direction was stored, not whether it has an asset: a stored null
// gives true, and BeginLoadRes then does not ask for it again.
bool ModelDirectionDictionary::TryGetValue(int direction, Out<Ref<CSResoureAsset>> asset) const {
    const auto found = mDirtDic.find(direction);
    asset = found == mDirtDic.end() ? nullptr : found->second;
    return found != mDirtDic.end();
}

Ref<CSResoureAsset> ModelDirectionDictionary::Item(int direction) const {
    const auto found = mDirtDic.find(direction);
    return found == mDirtDic.end() ? nullptr : found->second;
}

void ModelDirectionDictionary::Dispose() {
    for (const auto& [direction, asset] : mDirtDic) {
        if (asset) CSResoureAsset::DestroyResourceAsset(asset->AssetName(), asset->FileName, asset->ResType());
    }
    mDirtDic.clear();
}

ModelLoadBase::ModelLoadBase() = default;

// Folds all motions into two: Run stays Run, while Mining or Dead, for example, becomes Stand.
int ModelLoadBase::RunOrStandMotion() const {
    return mCurMotion == CSMotion::Run ? CSMotion::Run : CSMotion::Stand;
}

int ModelLoadBase::ReservedMotion() const {
    return isReservedPartShowAllMotion ? mCurMotion : RunOrStandMotion();
}

void ModelLoadBase::UpdateModel(const Ref<CSAction>& action, int bodyID, const FinishCallBack& onFinishCallBack) {
    mAction = action;
    modelLoadParts->Clear();
    modelLoadParts->BodyID = bodyID;
    onExternalFinishCallBack = onFinishCallBack;
    Analyze();
}

void ModelLoadBase::UpdateModel(const Ref<CSAction>& action, int bodyID, int weaponID, int hairID,
                                const FinishCallBack& onFinishCallBack) {
    mAction = action;
    modelLoadParts->Init(bodyID, weaponID, hairID);
    onExternalFinishCallBack = onFinishCallBack;
    Analyze();
}

void ModelLoadBase::UpdateModel(const Ref<CSAction>& action, const Ref<ModelLoadParts>& parts,
                                const FinishCallBack& onFinishCallBack) {
    mAction = action;
    onExternalFinishCallBack = onFinishCallBack;
    modelLoadParts->Copy(parts);
    Analyze();
}

// An empty list makes Update return at once, which keeps the callback silent. Cache and slots
// stay, so atlases can still be looked up.
void ModelLoadBase::Release() {
    mResList.clear();
}

// Without onFinishAll, an Update that still drains mResList has nobody to tell. A body type set
// through BodyResType is lost here and must be set again before the next UpdateModel.
void ModelLoadBase::Destroy() {
    onFinishAll = nullptr;
    mBodyResType = 0;
    ReleaseModel();
}

void ModelLoadBase::Analyze() {
    // Without an action, the motion and direction of the last batch are used again.
    if (mAction) {
        mCurMotion = mAction->Motion();
        mCurDirection = mAction->Direction();
    }
    // Must precede RequestParts, which fills the maps that this wipes. If no part is requested,
    // mResList stays empty and Update never calls back.
    BeginBatch();
    RequestParts();
    // Bound weakly because the loader itself holds this callback; a strong reference would keep
    // the loader alive through its own member.
    onFinishAll = BindWeak(Ref<ModelLoadBase>(this), &ModelLoadBase::OnFinishAllCallBack);
    BeginLoadRes();
}

void ModelLoadBase::OnFinishAllCallBack(const Ref<ModelLoadBase>& b) {
    onExternalFinishCallBack.InvokeIfSet(b);
}

void ModelLoadBase::BeginBatch() {
    mResList.clear();
    mModelDic.clear();
    mStructures.fill(0);
}

// Only records the request; BeginLoadRes starts the loading. Within a batch the first request for
// a model, motion and direction wins, and a repeat returns before its slot is written.
void ModelLoadBase::Load(int modelID, int motion, int direction, int structure, int _resType) {
    if (!CSResourceManager::Singleton) return;
    // Runs before the duplicate check, so the bearing is recomputed from the current BodyID on
    // each hair request.
    if (structure == ModelStructure::Hair) {
        modelLoadParts->HairModifyType =
            ModelTableManager::Instance()->IsHairBearingModify(modelLoadParts->BodyID) ? ModelBearing::HeadBack : 0;
    }
    const std::int64_t key = CSMisc::GetKey(modelID, motion, direction);
    if (mModelDic.contains(key)) return;
    const int dir = motion == CSMotion::Dead ? CSDirection::Up : direction;
    mModelDic.emplace(key, ModelData{modelID, motion, dir, structure, _resType});
    // A structure outside the array's 12 slots is still loaded, but GetAsset cannot find it.
    if (InRange(structure, mStructures.size())) mStructures[structure] = key;
}

void ModelLoadBase::BeginLoadRes() {
    for (const auto& [key, request] : mModelDic) {
        const std::string bundle = CSMisc::GetCombineModel(request.modelID, request.motion);
        const std::string asset = std::to_string(request.dir);
        Ref<ModelDirectionDictionary>& directions = mModelDictionary[request.modelID][request.motion];
        if (!directions) directions = New<ModelDirectionDictionary>();
        Ref<CSResoureAsset> loaded;
        // If directions 2 and 4 of a motion are cached, a new request for 2 starts no load. It
        // still joins mResList, so that Update waits for an asset which an earlier batch left
        // unfinished.
        if (!directions->TryGetValue(request.dir, loaded)) {
            loaded = CSResoureAsset::LoadAsync(asset, bundle, request.resType);
            directions->Item(request.dir, loaded);
        }
        mResList.push_back(loaded);
    }
}

void ModelLoadBase::Update() {
    if (mResList.empty()) return;
    // A null asset counts as finished; otherwise it would hold up the batch forever.
    const bool done = std::all_of(mResList.begin(), mResList.end(),
                                  [](const Ref<CSResoureAsset>& asset) { return !asset || asset->IsDone(); });
    if (!done) return;
    // Emptied first, so that a batch which the callback starts is kept.
    mResList.clear();
    // Called through a copy, since a callback that starts a new batch makes Analyze overwrite
    // onFinishAll during the call.
    const FinishCallBack finish = onFinishAll;
    finish.InvokeIfSet(Ref<ModelLoadBase>(this));
}

// A slot stores a key, not an asset, so the key is split and followed through the cache. Key 0
// means that the batch did not fill the slot. After ReleaseModel the old keys remain, but the walk
// ends in null.
Ref<CSResoureAsset> ModelLoadBase::GetAsset(int structure) const {
    if (!InRange(structure, mStructures.size()) || mStructures[structure] == 0) return nullptr;
    int model = 0;
    int motion = 0;
    int direction = 0;
    CSMisc::SplitKey(mStructures[structure], model, motion, direction);
    const auto byModel = mModelDictionary.find(model);
    if (byModel == mModelDictionary.end()) return nullptr;
    const auto byMotion = byModel->second.find(motion);
    if (byMotion == byModel->second.end() || !byMotion->second) return nullptr;
    Ref<CSResoureAsset> asset;
    byMotion->second->TryGetValue(direction, asset);
    return asset;
}

Ref<widgets::UIAtlas> ModelLoadBase::GetAtlas(int structure) const {
    const Ref<CSResoureAsset> asset = GetAsset(structure);
    const Ref<engine::SceneObject> object = asset ? asset->Get<engine::SceneObject>() : nullptr;
    return object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
}

void ModelLoadBase::InitReservedPart(bool /*isRestore*/, bool isAllMotion) {
    isReservedPartShowAllMotion = isAllMotion;
}

void ModelLoadBase::ReleaseModel() {
    for (auto& [model, motions] : mModelDictionary) {
        for (auto& [motion, directions] : motions) {
            if (directions) directions->Dispose();
        }
    }
    mModelDictionary.clear();
}

namespace {

bool IsDead(int motion) {
    return motion == CSMotion::Dead;
}

}  // namespace

// BodyID decides whether a body is requested, even when NudeBodyID replaces it: BodyID 0 with
// NudeBodyID 5 loads none here, whereas PlayerModelLoad loads 5. Death drops wing, hair and
// reserved part.
void MainPlayerModelLoad::RequestParts() {
    const ModelLoadParts& parts = *modelLoadParts;
    const int cur = mCurMotion;
    const int dir = mCurDirection;
    const bool dead = IsDead(cur);
    if (parts.BodyID > 0) Load(parts.RealLoadBodyID(), cur, dir, ModelStructure::Body, ResourceType::PlayerAtlas);
    if (parts.WeaponID > 0) Load(parts.WeaponID, cur, dir, ModelStructure::Weapon, ResourceType::WeaponAtlas);
    if (parts.MountID > 0) Load(parts.MountID, cur, dir, ModelStructure::Mount, ResourceType::MountAtlas);
    if (parts.ShieldID > 0 && !dead) {
        Load(parts.ShieldID, RunOrStandMotion(), dir, ModelStructure::Wing, ResourceType::WingAtlas);
    }
    if (parts.HairID > 0 && !dead) Load(parts.HairID, cur, dir, ModelStructure::Hair, ResourceType::HairAtlas);
    if (parts.ReservedID > 0 && !dead) {
        Load(parts.ReservedID, ReservedMotion(), dir, ModelStructure::Reserved, ResourceType::WingAtlas);
    }
}

void MainPlayerModelLoad::LoadReservedPart(int motion, bool /*isRestore*/) {
    if (IsDead(mCurMotion) || modelLoadParts->ReservedID <= 0) return;
    Load(modelLoadParts->ReservedID, motion, mCurDirection, ModelStructure::Reserved, ResourceType::WingAtlas);
}

// Unlike for the main player, hair and wing survive death, the wing in its Stand motion. Hair is
// left out while mining.
void PlayerModelLoad::RequestParts() {
    const ModelLoadParts& parts = *modelLoadParts;
    const int cur = mCurMotion;
    const int dir = mCurDirection;
    const bool dead = IsDead(cur);
    if (parts.RealLoadBodyID() > 0) {
        Load(parts.RealLoadBodyID(), cur, dir, ModelStructure::Body, ResourceType::PlayerAtlas);
    }
    if (parts.WeaponID > 0) Load(parts.WeaponID, cur, dir, ModelStructure::Weapon, ResourceType::WeaponAtlas);
    if (parts.HairID > 0 && cur != CSMotion::Mining) {
        Load(parts.HairID, cur, dir, ModelStructure::Hair, ResourceType::HairAtlas);
    }
    if (parts.MountID > 0) Load(parts.MountID, cur, dir, ModelStructure::Mount, ResourceType::MountAtlas);
    if (parts.ShieldID > 0)
        Load(parts.ShieldID, RunOrStandMotion(), dir, ModelStructure::Wing, ResourceType::WingAtlas);
    if (parts.ReservedID > 0 && !dead) {
        Load(parts.ReservedID, ReservedMotion(), dir, ModelStructure::Reserved, ResourceType::WingAtlas);
    }
}

void PlayerModelLoad::LoadReservedPart(int motion, bool /*isRestore*/) {
    if (IsDead(mCurMotion) || modelLoadParts->ReservedID <= 0) return;
    Load(modelLoadParts->ReservedID, motion, mCurDirection, ModelStructure::Reserved, ResourceType::WingAtlas);
}

// Death leaves just the body and the wing. The mount follows only Run or Stand here, while for
// players it takes the current motion.
void ModelLoadBase::RequestCreatureParts(int bodyType) {
    const ModelLoadParts& parts = *modelLoadParts;
    const int cur = mCurMotion;
    const int dir = mCurDirection;
    const bool dead = IsDead(cur);
    if (parts.BodyID > 0) Load(parts.BodyID, cur, dir, ModelStructure::Body, bodyType);
    if (parts.WeaponID > 0 && !dead) Load(parts.WeaponID, cur, dir, ModelStructure::Weapon, ResourceType::WeaponAtlas);
    if (parts.HairID > 0 && !dead) Load(parts.HairID, cur, dir, ModelStructure::Hair, ResourceType::HairAtlas);
    if (parts.MountID > 0 && !dead) {
        Load(parts.MountID, RunOrStandMotion(), dir, ModelStructure::Mount, ResourceType::MountAtlas);
    }
    if (parts.ShieldID > 0)
        Load(parts.ShieldID, RunOrStandMotion(), dir, ModelStructure::Wing, ResourceType::WingAtlas);
    if (parts.ReservedID > 0 && !dead) {
        Load(parts.ReservedID, ReservedMotion(), dir, ModelStructure::Reserved, ResourceType::WingAtlas);
    }
}

void MonsterModelLoad::RequestParts() {
    // The default is written back, so BodyResType reports MonsterAtlas from then on; PetModelLoad
    // leaves its field at 0.
    if (mBodyResType == 0) mBodyResType = ResourceType::MonsterAtlas;
    RequestCreatureParts(mBodyResType);
}

void PetModelLoad::RequestParts() {
    RequestCreatureParts(mBodyResType == 0 ? ResourceType::MonsterAtlas : mBodyResType);
}

void NpcModelLoad::RequestParts() {
    if (modelLoadParts->BodyID > 0) {
        Load(modelLoadParts->BodyID, mCurMotion, mCurDirection, ModelStructure::Body, ResourceType::NpcAtlas);
    }
}

// Neither reads the action nor loads anything, so motion and direction keep their values.
void TriggerModelLoad::Analyze() {
    BeginBatch();
    onFinishAll = BindWeak(Ref<ModelLoadBase>(this), &ModelLoadBase::OnFinishAllCallBack);
}

}  // namespace qv
