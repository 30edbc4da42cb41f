#include "avatar/skills/cs_skill_effect_multi.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "avatar/control/controller.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/skills/cs_skill_behaviour.h"
#include "avatar/skills/cs_skill_stage_kinds.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/world/scene_object.h"
#include "scene/grid/cs_cell.h"
#include "scene/grid/cs_mesh.h"
#include "tables/schema/skills.proto.h"

namespace qv {
namespace {

/// The most effects one stage places, whatever its row says: each is a scene object of its own.
constexpr int kMaxEffects = 64;
/// The speed that every new effect flies at, in world units a second.
constexpr float kFlightSpeed = 2;

int NumberOr0(std::string_view text) {
    return TryParse<int>(text).value_or(0);
}

/// Seconds from the point's `time`.
float DelayOf(const mPointData& point) {
    return static_cast<float>(point.time) * 0.01f * 0.02f;
}

/// The map's cell `dx` columns and `dy` rows from `origin`, or none. The offsets come from the table's text, so their
/// sum is taken wide.
Ref<CSCell> CellFrom(const CSCell& origin, std::int64_t dx, std::int64_t dy) {
    const std::int64_t x = origin.x + dx;
    const std::int64_t y = origin.y + dy;
    constexpr std::int64_t kLeast = std::numeric_limits<int>::min();
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    if (x < kLeast || x > kMost || y < kLeast || y > kMost) return nullptr;
    return CSMesh::Instance()->getCell(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

void SkillPlacementText::ReadType(std::string_view text, InOut<int> number, InOut<int> mode) {
    const std::vector<std::string_view> items = Split(text, '#');
    if (!items.empty()) number = NumberOr0(items[0]);
    if (items.size() > 1) mode = NumberOr0(items[1]);
}

void SkillPlacementText::ReadPoints(std::string_view text, std::vector<mPointData>& points) {
    for (const std::string_view entry : Split(text, ',')) {
        const std::vector<std::string_view> items = Split(entry, '#');
        const auto item = [&](std::size_t index) { return index < items.size() ? NumberOr0(items[index]) : 0; };
        points.push_back({item(1), item(2), item(0), item(3)});
    }
}

Ref<CSSkillEffectMultiGroup> CSSkillEffectMultiBase::skillOwner() const {
    return mSkillOwner.Lock();
}

bool CSSkillEffectMultiBase::isPlaying() const {
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (effect && effect->isPlaying()) return true;
    }
    return false;
}

void CSSkillEffectMultiBase::Init(const Ref<CSSkillEffectMultiGroup>& group) {
    ReadPlacement(group);
    Fill(group, false);
}

void CSSkillEffectMultiBase::Update(const Ref<CSSkillEffectMultiGroup>& group) {
    ReadPlacement(group);
    // The single effect takes the new row and the list keeps its caster. A list that placed several, or that a step
    // without a row left empty, is filled as `Init` fills it, reusing its effects by position: otherwise the single
    // play would play every earlier effect on one spot, or a step once bound without a row would never play.
    if (mNum > 0 || mList->Count() != 1 || !mList->Item(0)) return Fill(group, true);
    mList->Item(0)->Init(group);
}

void CSSkillEffectMultiBase::ReadPlacement(const Ref<CSSkillEffectMultiGroup>& group) {
    // Each row is read afresh, so a rebinding to a row without a placement does not play the last row's.
    mPoints.clear();
    const Ref<TABLE::SKILLEFFECT> row = group ? group->skillEffect : nullptr;
    if (!PlacesSeveral() || !row || row->mType().empty()) {
        mNum = 0;
        return;
    }
    int number = 0;
    SkillPlacementText::ReadType(row->mType(), number, mType);
    // A count of 0 or less ("0", "x#2", "-2#1") places nothing, so the stage plays its single effect as a row without
    // a placement does: making none would drop a stage that has a model, and on the flight list the hits after it.
    mNum = std::clamp(number, 0, kMaxEffects);
    SkillPlacementText::ReadPoints(row->mPoint(), mPoints);
}

void CSSkillEffectMultiBase::Fill(const Ref<CSSkillEffectMultiGroup>& group, bool reuse) {
    std::vector<Ref<CSSkillEffect>> before;
    before.reserve(static_cast<std::size_t>(mList->Count()));
    for (int i = 0; i < mList->Count(); ++i) before.push_back(mList->Item(i));
    mList->Clear();
    mSkillOwner = group;
    IAvater = group ? group->IAvater() : nullptr;
    // A single effect when the row places none.
    const std::size_t count = mNum > 0 ? static_cast<std::size_t>(mNum) : 1;
    const std::size_t kept = reuse ? std::min(before.size(), count) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Ref<CSSkillEffect> effect = i < kept ? before[i] : nullptr;
        if (!effect) {
            effect = MakeEffect();
            // A single effect gets the flight speed whatever its stage; of several placed ones, only those that fly.
            if (mNum <= 0 || Flies()) effect->mSpeed = kFlightSpeed;
        }
        effect->Init(group);
        mList->Add(effect);
    }
    for (std::size_t i = kept; i < before.size(); ++i) Retire(before[i]);
}

void CSSkillEffectMultiBase::Retire(const Ref<CSSkillEffect>& effect) const {
    // Nothing updates or reuses an effect that has left the list: its object, hidden or caught while it plays, would
    // stay in the scene for good.
    if (!effect || mList->Contains(effect)) return;
    effect->Stop();
    if (effect->Go) engine::Destroy(effect->Go);
}

void CSSkillEffectMultiBase::Play(float time) {
    if (mNum > 0) return PlayAtPoints();
    PlayOne(time);
}

void CSSkillEffectMultiBase::PlayOne(float time) {
    const Ref<CSSkillEffectMultiGroup> group = skillOwner();
    if (!IAvater || !group) return;
    const Ref<Controller> caster = IAvater;
    const Ref<CSAction> action = caster->Model ? caster->Model->Action() : nullptr;
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (!effect) continue;
        if (action) effect->curDirection = action->Direction();
        if (caster->skillTargetCoord) {
            // Aimed at a cell, the stages leave the target avatar alone.
            effect->AttackPosition = caster->skillTargetCoord;
            group->Target(nullptr);
        } else {
            effect->AttackPosition = group->Target() ? group->Target()->OldCell() : caster->OldCell();
        }
        effect->AttackPositionSecond = caster->skillTargetCoordSecond;
        effect->Play(time);
    }
}

void CSSkillEffectMultiBase::PlayAtPoints() {
    const Ref<CSCell> origin = IAvater ? IAvater->OldCell() : nullptr;
    if (!origin) return;
    std::size_t index = 0;
    for (const Ref<CSSkillEffect>& effect : *mList) {
        // Read afresh for each effect: a handler that an effect runs may rebind the skill.
        if (index >= mPoints.size()) break;
        const mPointData point = mPoints[index++];
        if (effect) PlayAtPoint(*effect, point, *origin);
    }
}

// The effects are walked as copies over the list as it was: a handler that an effect runs may empty or replace the
// list, or rebind the skill, while the effect is still at work.
void CSSkillEffectMultiBase::Update() {
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (effect) effect->Update();
    }
}

void CSSkillEffectMultiBase::Stop() {
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (effect) effect->Stop();
    }
}

void CSSkillEffectMultiBase::RemoveAttach() {
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (effect) effect->RemoveAttach();
    }
}

void CSSkillEffectMultiBase::UpdateSkill() {
    const Ref<CSSkillEffectMultiGroup> group = skillOwner();
    IAvater = group ? group->IAvater() : nullptr;
    for (const Ref<CSSkillEffect>& effect : *mList) {
        if (effect) effect->Init(group);
    }
}

void CSSkillEffectMultiBase::Release() {
    mList->Reverse();
}

Ref<CSSkillEffect> CSSkillStartEffectMulti::MakeEffect() const {
    return New<CSSkillStartEffect>();
}

Ref<CSSkillEffect> CSSkillMoveEffectMulti::MakeEffect() const {
    return New<CSSkillMoveEffect>();
}

void CSSkillMoveEffectMulti::PlayAtPoint(CSSkillEffect& effect, const mPointData& point, const CSCell& origin) {
    const Ref<CSCell> cell = CellFrom(origin, point.x, point.y);
    effect.curDirection = 0;
    if (const Ref<CSSkillEffectMultiGroup> group = skillOwner()) group->Target(nullptr);
    effect.StartPosition = nullptr;
    effect.rotationBeginDir = 0;
    Ref<CSCell> target = cell;
    if (mType == kLineMode) {
        effect.StartPosition = cell;
        target = CellFrom(origin, std::int64_t{point.x} + point.mlength, point.y);
    }
    effect.AttackPosition = target;
    effect.Play(DelayOf(point));
}

Ref<CSSkillEffect> CSSkillEndEffectMulti::MakeEffect() const {
    return New<CSSkillEndEffect>();
}

void CSSkillEndEffectMulti::PlayAtPoint(CSSkillEffect& effect, const mPointData& point, const CSCell& origin) {
    effect.curDirection = CSDirection::None;
    effect.AttackPosition = CellFrom(origin, point.x, point.y);
    if (const Ref<CSSkillEffectMultiGroup> group = skillOwner()) group->Target(nullptr);
    effect.Play(DelayOf(point));
}

Ref<CSSkillEffect> CSSkillEndFootEffectMulti::MakeEffect() const {
    return New<CSSkillEndFootEffect>();
}

}  // namespace qv
