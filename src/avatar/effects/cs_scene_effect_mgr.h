#pragma once

#include "base/callback.h"
#include "base/dictionary.h"
#include "engine/maths/vector.h"

namespace qv {

namespace engine {
class Transform;
}

class SceneEffect;

/// Pooled effects that belong to the map: under an anchor at the row's offset, on a cell, or at a point.
class QV_SCRIPT CSSceneEffectMgr {
public:
    CSSceneEffectMgr() = delete;

    /// At `pos` under the anchor, its resource deletable.
    static void Play(int effectId, const Ref<engine::Transform>& anchor, const engine::Vector3& pos,
                     const Action& onLoadCallBack, bool isRecycle);
    static void Play(int effectId, const Ref<engine::Transform>& anchor, const Action& onLoadCallBack, bool isRecycle);
    /// Null without the pools, or when it went back at once.
    static Ref<SceneEffect> GetPlay(int effectId, const Ref<engine::Transform>& anchor, const Action& onLoadCallBack,
                                    bool isRecycle, bool isCanBeDelete);
    static Ref<SceneEffect> GetPlay(int effectId, const Ref<engine::Transform>& anchor, int coordX, int coordY,
                                    const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
    /// The buff's scene effect on the cell; null for a buff without one.
    static Ref<SceneEffect> GetPlayBuff(int buffId, const Ref<engine::Transform>& anchor, int coordX, int coordY,
                                        const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete);
};

/// Draws the border of a safe area once: a row of scene effects along each of its four edges.
class QV_SCRIPT CSSafeAreaEffectMgr {
public:
    CSSafeAreaEffectMgr() = delete;

    /// The areas drawn since the last `Clear`.
    static inline const Ref<Dictionary<int, bool>> m_SafeAreaConfigIdDic = New<Dictionary<int, bool>>();

    /// Nothing for an area drawn already or without a row.
    static void Play(int safeAreaConfigId);
    /// Forgets the areas drawn; their effects stay.
    static void Clear() { m_SafeAreaConfigIdDic->Clear(); }

private:
    static void DrawEdge(int effectId, int xa, int ya, int xb, int yb, int distance);
};

}  // namespace qv
