/*
 * Plays pooled effects for buffs on an avatar's anchor, and turns a buff's colour into a material
 * type or tint. The manager takes an effect from the pool and calls its Play, which works out
 * offset and scale and passes them to PlayRow. A play can send the effect back to the pool before
 * it returns, so the manager looks at PoolItem before handing the effect to its caller. Recycling
 * clears the ids and the transform for the next use. BuffBehavior is separate from this path: it
 * holds flags and a colour that it looks up in static tables.
 */
#include "avatar/effects/buff_effect.h"

#include <array>

#include "avatar/effects/sprite_effect_base.h"
#include "core/avatar_kinds.h"
#include "core/cs_misc.h"
#include "core/pools/utility_main_object_pool.h"
#include "engine/maths/quaternion.h"
#include "engine/world/transform.h"
#include "scene/sprite/cs_share_material.h"
#include "tables/core/model_tables.h"
#include "tables/schema/models.proto.h"

namespace qv {
namespace {

/// By direction, clockwise from up.
constexpr std::array<CSMisc::Dot2, 8> kSideOffsets{
    {{0, 40}, {40, 40}, {40, 0}, {40, -40}, {0, -40}, {-40, -40}, {-40, 0}, {-40, 40}}};

template <class V>
Ref<Dictionary<int, V>> TableOf(std::initializer_list<std::pair<int, V>> entries) {
    auto table = New<Dictionary<int, V>>();
    for (const auto& [key, value] : entries) table->Set(key, value);
    return table;
}

/// Null without the pools, or when the play sent it back at once.
Ref<BuffEffect> Played(const Ref<BuffEffect>& effect) {
    // Without this test the caller could keep an effect that the pool is free to give to somebody
    // else.
    return effect && effect->PoolItem() ? effect : nullptr;
}

}  // namespace

// Has the three colours alone; the other values of BuffBehaviorType find no entry and leave the
// material as it was.
const Ref<Dictionary<int, int>> BuffBehavior::colorToShaderMatTypeDic = TableOf<int>({
    {BuffBehaviorType::COLOR_GREEN, EShareMatType::ColorSet_Green},
    {BuffBehaviorType::COLOR_RED, EShareMatType::ColorSet_Red},
    {BuffBehaviorType::COLOR_GREY, EShareMatType::ColorSet_Grey},
});

const Ref<Dictionary<int, int>> BuffBehavior::colorTransparentToShaderMatTypeDic = TableOf<int>({
    {BuffBehaviorType::COLOR_GREEN, EShareMatType::ColorSet_Green_Transparent},
    {BuffBehaviorType::COLOR_RED, EShareMatType::ColorSet_Red_Transparent},
    {BuffBehaviorType::COLOR_GREY, EShareMatType::ColorSet_Grey_Transparent},
});

const Ref<Dictionary<int, engine::Color>> BuffBehavior::colorTypeDic = TableOf<engine::Color>({
    {BuffBehaviorType::COLOR_GREEN, CSMisc::ColorGreen},
    {BuffBehaviorType::COLOR_RED, CSMisc::ColorRed},
    {BuffBehaviorType::COLOR_GREY, CSMisc::ColorGrey},
});

int BuffBehavior::GetColorSetType(int type, bool isTransparent) const {
    const auto& table = isTransparent ? colorTransparentToShaderMatTypeDic : colorToShaderMatTypeDic;
    const int found = table->GetOrDefault(colorType);
    // A missing colour comes back as 0, so a material type has to be above 0 to be taken from the
    // table. Colour 0 therefore returns the caller's own type.
    return found > 0 ? found : type;
}

engine::Color BuffBehavior::GetColor() const {
    engine::Color tint;
    return colorTypeDic->TryGetValue(colorType, tint) ? tint : CSMisc::color;
}

// Writes into this object and returns it, not a new one, so that calls can be chained. The
// argument must not be null.
Ref<BuffBehavior> BuffBehavior::Copy(const Ref<BuffBehavior>& buffBehavior) {
    isVertigo = buffBehavior->isVertigo;
    isHiding = buffBehavior->isHiding;
    isBingDong = buffBehavior->isBingDong;
    colorType = buffBehavior->colorType;
    return this;
}

// IsBeControl may still be true afterwards, because it also reads isHold and isParalysis, which
// are not touched here.
void BuffBehavior::Reset() {
    isVertigo = false;
    isHiding = false;
    colorType = 0;
    isBingDong = false;
}

void BuffEffect::Play(int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY, int targetHeight,
                      const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    mBuffId = buffId;
    mOffsetY = offsetY;
    Ref<TABLE::EFFECT> row;
    // The result is not needed: a missing row leaves the height at 0, the scale falls to 1, and
    // PlayRow is still called. With a row height of 120, a target of 180 gives scale 1.5.
    EffectTableManager::Instance()->TryGetValue(effectId, row);
    const int height = row ? row->height() : 0;
    const float scale =
        targetHeight > 0 && height > 0 ? static_cast<float>(targetHeight) / static_cast<float>(height) : 1;
    PlayRow(effectId, parent, {0, static_cast<float>(offsetY), 0}, scale, onLoadCallBack, isRecycle, isCanBeDelete);
}

void BuffEffect::Play(int Direction, int buffId, int effectId, const Ref<engine::Transform>& parent, int offsetY,
                      const Action& onLoadCallBack, bool isRecycle, bool isCanBeDelete) {
    mBuffId = buffId;
    mOffsetY = offsetY;
    Ref<TABLE::EFFECT> row;
    // The offset below is worked out from the row's position, so this overload cannot go on
    // without a row, as the one above does.
    if (!EffectTableManager::Instance()->TryGetValue(effectId, row) || !row) return GiveUp(isRecycle);
    const CSMisc::Dot2 side =
        IsDirection(Direction) ? kSideOffsets[static_cast<std::size_t>(Direction)] : CSMisc::Dot2{};
    // The side replaces the row's x and y.
    const engine::Vector3 offset{static_cast<float>(side.x - row->posX()),
                                 static_cast<float>(side.y + offsetY - row->posY()), 0};
    // PlayRow adds the row's position, which the subtraction cancels. Direction 1 with offsetY 20
    // and a row at (10, 5) passes (30, 55), which ends at (40, 60). The scale is fixed at 1.
    PlayRow(effectId, parent, offset, 1, onLoadCallBack, isRecycle, isCanBeDelete);
}

void BuffEffect::SetRotation(float t) {
    // Replaces the rotation rather than adding to it. A call made before there is a transform is
    // dropped, not kept for later.
    if (transform) transform->LocalRotation(engine::FromEuler({0, 0, t}));
}

void BuffEffect::ChangePosition(float x, float y, float z) {
    // Overwrites the whole local position, including the offset that Play gave.
    if (transform) transform->LocalPosition({x, y, z});
}

// The position is not reset here, since both overloads of Play in this class pass a new offset.
// The base recycles last, after the transform has been put back.
void BuffEffect::OnRecycle() {
    mBuffId = 0;
    mOffsetY = 0;
    if (transform) {
        transform->LocalRotation(engine::kNoRotation);
        transform->LocalScale(engine::Vector3(1));
    }
    EffectBase::OnRecycle();
}

void CSBuffEffectMgr::Play(int buffId, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                           const Action& onLoadCallBack, bool isRecycle) {
    // The model height of 0 is what makes BuffEffect::Play choose scale 1.
    GetPlay(buffId, effectId, anchor, offsetY, 0, onLoadCallBack, isRecycle, true);
}

Ref<BuffEffect> CSBuffEffectMgr::GetPlay(int buffId, int effectId, const Ref<engine::Transform>& anchor, int offsetY,
                                         int modelHeight, const Action& onLoadCallBack, bool isRecycle,
                                         bool isCanBeDelete) {
    const Ref<BuffEffect> effect = UtilityMainObjectPool::AddPool<BuffEffect>();
    if (effect) effect->Play(buffId, effectId, anchor, offsetY, modelHeight, onLoadCallBack, isRecycle, isCanBeDelete);
    return Played(effect);
}

// An int before the anchor, where the other overload has the anchor itself, is what selects this
// one; no model height is taken.
Ref<BuffEffect> CSBuffEffectMgr::GetPlay(int Direction, int buffId, int effectId, const Ref<engine::Transform>& anchor,
                                         int offsetY, const Action& onLoadCallBack, bool isRecycle,
                                         bool isCanBeDelete) {
    const Ref<BuffEffect> effect = UtilityMainObjectPool::AddPool<BuffEffect>();
    if (effect) effect->Play(Direction, buffId, effectId, anchor, offsetY, onLoadCallBack, isRecycle, isCanBeDelete);
    return Played(effect);
}

Ref<SpriteBuffEffect> CSBuffEffectMgr::GetTweenPlay(int buffId, int effectId, const Ref<engine::Transform>& anchor,
                                                    int offsetY, const Action& onLoadCallBack, bool isRecycle,
                                                    bool isCanBeDelete) {
    const Ref<SpriteBuffEffect> effect = UtilityMainObjectPool::AddPool<SpriteBuffEffect>();
    if (!effect) return nullptr;
    effect->Play(buffId, effectId, anchor, offsetY, onLoadCallBack, isRecycle, isCanBeDelete);
    // The same test as in Played, repeated because that takes a BuffEffect, and this type cannot
    // derive from that final class.
    return effect->PoolItem() ? effect : nullptr;
}

}  // namespace qv
