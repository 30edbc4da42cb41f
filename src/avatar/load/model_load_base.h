#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/callback.h"
#include "base/list.h"

namespace qv {

namespace widgets {
class UIAtlas;
}

class CSAction;
class CSResoureAsset;

/// The part ids of one avatar; 0 or less is none.
class QV_SCRIPT ModelLoadParts final : public Object {
public:
    // Constructors are declared, so that scripts can make them; a loader of each kind is theirs to make too.
    ModelLoadParts() = default;

    /// Ids for which no atlas exists.
    static constexpr int kHiddenId = 9999999;

    int BodyID = 0;
    int WeaponID = 0;
    int MountID = 0;
    int ShieldID = 0;
    int HairID = 0;
    int NudeBodyID = 0;
    int ReservedID = 0;
    /// The bearing that the hair takes, which the loader writes: 0, or `HeadBack`.
    int HairModifyType = 0;

    QV_PROPERTY int RealLoadBodyID() const { return NudeBodyID > 0 ? NudeBodyID : BodyID; }
    /// Hair comes before the shield.
    void Init(int _bodyID, int _weaponID, int _mountID, int _hairID, int _shiledID, int _nudeBodyID, int _reservedID);
    void Init(int _bodyID, int _weaponID, int _hairID);
    /// The seven ids, not the hair's bearing.
    Ref<ModelLoadParts> Copy(const Ref<ModelLoadParts>& part);
    void Clear();
    /// Every part shows nothing.
    void Hide();
};

/// One request of a batch.
struct QV_SCRIPT ModelData {
    int modelID = 0;
    int motion = 0;
    int dir = 0;
    int structure = 0;
    int resType = 0;
};

/// The loaded assets of one model and motion, by direction.
class QV_SCRIPT ModelDirectionDictionary : public Object {
public:
    bool ContainsKey(int direction) const { return mDirtDic.contains(direction); }
    bool TryGetValue(int direction, Out<Ref<CSResoureAsset>> asset) const;
    /// Null for a direction without an asset.
    QV_INDEXER Ref<CSResoureAsset> Item(int direction) const;
    QV_INDEXER void Item(int direction, const Ref<CSResoureAsset>& asset) { mDirtDic[direction] = asset; }
    /// Gives back every asset.
    virtual void Dispose();

private:
    std::map<int, Ref<CSResoureAsset>> mDirtDic;
};

/// Turns an avatar's part ids, motion and direction into atlas requests, keeps whatever it loaded for as long as it
/// lives, and tells once when a batch is all there. Its controller polls it each frame.
class QV_SCRIPT ModelLoadBase : public Object {
public:
    using FinishCallBack = Callback<void(const Ref<ModelLoadBase>&)>;

    ModelLoadBase();

    Ref<ModelLoadParts> modelLoadParts = New<ModelLoadParts>();
    FinishCallBack onFinishAll;
    FinishCallBack onExternalFinishCallBack;

    /// For bodies of monsters and pets; 0 for the kind's own.
    QV_PROPERTY int BodyResType() const { return mBodyResType; }
    QV_PROPERTY void BodyResType(int type) { mBodyResType = type; }
    QV_PROPERTY const Ref<CSAction>& Action() const { return mAction; }
    QV_PROPERTY void Action(const Ref<CSAction>& action) { mAction = action; }
    QV_PROPERTY int RunOrStandMotion() const;
    QV_PROPERTY int curMotion() const { return mCurMotion; }
    QV_PROPERTY int curDirection() const { return mCurDirection; }

    void UpdateModel(const Ref<CSAction>& action, int bodyID, const FinishCallBack& onFinishCallBack);
    void UpdateModel(const Ref<CSAction>& action, int bodyID, int weaponID, int hairID,
                     const FinishCallBack& onFinishCallBack);
    void UpdateModel(const Ref<CSAction>& action, const Ref<ModelLoadParts>& parts,
                     const FinishCallBack& onFinishCallBack);
    /// The pending batch will not tell.
    void Release();
    /// Gives back every asset; the loader can start again.
    virtual void Destroy();
    QV_NATIVE void Update();
    /// The atlas of a slot in this batch.
    Ref<widgets::UIAtlas> GetAtlas(int structure) const;
    /// The asset behind `GetAtlas`, loaded or not.
    QV_NATIVE Ref<CSResoureAsset> GetAsset(int structure) const;
    void InitReservedPart(bool isRestore, bool isAllMotion);

    virtual void LoadReservedPart(int /*motion*/, bool /*isRestore*/) {}
    virtual void Analyze();
    virtual void OnFinishAllCallBack(const Ref<ModelLoadBase>& b);

protected:
    /// Requests by this kind, in its order.
    virtual void RequestParts() {}
    void BeginBatch();
    void Load(int modelID, int motion, int direction, int structure, int _resType);
    void BeginLoadRes();
    void ReleaseModel();
    /// The reserved part's motion.
    int ReservedMotion() const;
    /// Monsters and pets: the body in `bodyType`.
    void RequestCreatureParts(int bodyType);

    bool isReservedPartShowAllMotion = false;
    int mCurMotion = 0;
    int mCurDirection = 0;
    int mBodyResType = 0;
    std::map<int, std::map<int, Ref<ModelDirectionDictionary>>> mModelDictionary;
    std::map<std::int64_t, ModelData> mModelDic;
    std::array<std::int64_t, 12> mStructures{};
    std::vector<Ref<CSResoureAsset>> mResList;
    Ref<CSAction> mAction;
};

class QV_SCRIPT MainPlayerModelLoad final : public ModelLoadBase {
public:
    MainPlayerModelLoad() = default;

    void LoadReservedPart(int motion, bool isRestore) override;

protected:
    void RequestParts() override;
};

class QV_SCRIPT PlayerModelLoad final : public ModelLoadBase {
public:
    PlayerModelLoad() = default;

    void LoadReservedPart(int motion, bool isRestore) override;

protected:
    void RequestParts() override;
};

class QV_SCRIPT MonsterModelLoad final : public ModelLoadBase {
public:
    MonsterModelLoad() = default;

protected:
    void RequestParts() override;
};

class QV_SCRIPT PetModelLoad final : public ModelLoadBase {
public:
    PetModelLoad() = default;

protected:
    void RequestParts() override;
};

class QV_SCRIPT NpcModelLoad final : public ModelLoadBase {
public:
    NpcModelLoad() = default;

protected:
    void RequestParts() override;
};

/// Requests nothing, so it never tells.
class QV_SCRIPT TriggerModelLoad final : public ModelLoadBase {
public:
    TriggerModelLoad() = default;

    void Analyze() override;
};

}  // namespace qv
