/*
 * Starts pooled scene effects and lays them along the borders of safe areas. Each start takes a
 * `SceneEffect` from the pool and passes the request to the matching `Play` of that effect; the
 * `GetPlay` forms also return it. Buffs are first translated to an effect id through their table
 * row. The border drawing goes through the same pooled start for every point of an edge, and a
 * shared dictionary of area ids keeps it from repeating.
 */
#include "avatar/effects/cs_scene_effect_mgr.h"

#include "avatar/effects/effect_base.h"
#include "core/pools/utility_main_object_pool.h"
#include "scene/grid/utility_main_math.h"
#include "scene/root/cs_pre_loading_base.h"
#include "tables/core/buff_tables.h"
#include "tables/core/map_tables.h"
#include "tables/schema/maps.proto.h"
#include "tables/schema/skills.proto.h"

namespace qv {
namespace {

// An effect without a pool item has already gone back to the pool, which may hand it to someone
// else, so the caller gets null instead. The test only makes sense after `Play`, during which the
// effect may go back.
Ref<SceneEffect> Played(const Ref<SceneEffect>& effect) {
    return effect && effect->PoolItem() ? effect : nullptr;
}

}  // namespace

void CSSceneEffectMgr::Play(int effectId, const Ref<engine::Transform>& anchor, const engine::Vector3& pos,
                            const Action& onLoadCallBack, bool isRecycle) {
    if (const Ref<SceneEffect> effect = UtilityMainObjectPool::AddPool<SceneEffect>())
        effect->Play(effectId, anchor, pos, onLoadCallBack, isRecycle, true);
}

void CSSceneEffectMgr::Play(int effectId, const Ref<engine::Transform>& anchor, const Action& onLoadCallBack,
                            bool isRecycle) {
    // The returned effect is dropped, so the caller has no handle to stop it by.
    GetPlay(effectId, anchor, onLoadCallBack, isRecycle, true);
}

Ref<SceneEffect> CSSceneEffectMgr::GetPlay(int effectId, const Ref<engine::Transform>& anchor,
                                           const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    const Ref<SceneEffect> effect = UtilityMainObjectPool::AddPool<SceneEffect>();
    if (effect) effect->Play(effectId, anchor, onLoadCallBack, isRecycle, isCanBeDelete);
    return Played(effect);
}

Ref<SceneEffect> CSSceneEffectMgr::GetPlay(int effectId, const Ref<engine::Transform>& anchor, int coordX, int coordY,
                                           const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    const Ref<SceneEffect> effect = UtilityMainObjectPool::AddPool<SceneEffect>();
    if (effect) effect->Play(effectId, anchor, coordX, coordY, onLoadCallBack, isRecycle, isCanBeDelete);
    return Played(effect);
}

Ref<SceneEffect> CSSceneEffectMgr::GetPlayBuff(int buffId, const Ref<engine::Transform>& anchor, int coordX, int coordY,
                                               const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    Ref<TABLE::BUFFER> row;
    // Checked before the pool is touched: a buff whose row has effect id 0 takes no effect from
    // it.
    if (!BufferTableManager::Instance()->TryGetValue(buffId, row) || !row || row->effectId() <= 0) return nullptr;
    return GetPlay(row->effectId(), anchor, coordX, coordY, onLoadCallBack, isRecycle, isCanBeDelete);
}

void CSSafeAreaEffectMgr::Play(int safeAreaConfigId) {
    Ref<TABLE::SAFEAREANEW> row;
    // An id without a row is not recorded, so a later call looks it up again.
    if (m_SafeAreaConfigIdDic->ContainsKey(safeAreaConfigId) ||
        !SafeAreaNewTableManager::Instance()->TryGetValue(safeAreaConfigId, row) || !row) {
        return;
    }
    const int effect = row->effectid();
    const int distance = row->distance();
    // The corners are joined in the order 1-2, 2-3, 3-4, 4-1, and the last edge closes the
    // outline. The row must list them in order around the area, or the edges would cross.
    DrawEdge(effect, row->x1(), row->y1(), row->x2(), row->y2(), distance);
    DrawEdge(effect, row->x2(), row->y2(), row->x3(), row->y3(), distance);
    DrawEdge(effect, row->x3(), row->y3(), row->x4(), row->y4(), distance);
    DrawEdge(effect, row->x4(), row->y4(), row->x1(), row->y1(), distance);
    m_SafeAreaConfigIdDic->Set(safeAreaConfigId, true);
}

void CSSafeAreaEffectMgr::DrawEdge(int effectId, int xa, int ya, int xb, int yb, int distance) {
    const Ref<CSPreLoadingBase> root = CSPreLoadingBase::Sington;
    if (!root) return;
    // `distance` goes to the point list unchanged; each point returned gets an effect of its own,
    // so a list of 5 points starts 5.
    const Ref<List<engine::Vector3>> points = UtilityMainMath::GetLinePointList(xa, ya, xb, yb, distance);
    if (!points) return;
    const Ref<engine::Transform> anchor = root->OtherAnchor();
    // The list is shared scratch space: the edge is done before the next one asks for its points.
    for (int i = 0; i < points->Count(); ++i) CSSceneEffectMgr::Play(effectId, anchor, (*points)[i], nullptr, true);
}

}  // namespace qv
