#pragma once

#include <string_view>
#include <vector>

#include "containers/cs_better_list.h"

namespace qv {

class Controller;
class CSCell;
class CSSkillEffect;
class CSSkillEffectMultiGroup;

/// One place of a stage that plays several effects, from the row's point list.
struct QV_SCRIPT mPointData {
    /// Columns and rows from the caster's cell.
    int x = 0;
    int y = 0;
    /// The start delay: `time` × 0.01 × 0.02 seconds.
    int time = 0;
    /// The columns a line flight covers.
    int mlength = 0;
};

/// What a group asks of one of its four stage lists.
class QV_SCRIPT ICSSkillEffectMultiBase {
public:
    virtual ~ICSSkillEffectMultiBase() = default;

    QV_PROPERTY virtual bool isPlaying() const = 0;
    virtual void Init(const Ref<CSSkillEffectMultiGroup>& group) = 0;
    virtual void Update(const Ref<CSSkillEffectMultiGroup>& group) = 0;
    virtual void Play(float time) = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;
    virtual void RemoveAttach() = 0;
    virtual void UpdateSkill() = 0;
    virtual void Release() = 0;
};

/// The effects of one stage of a skill. Alone it plays one effect aimed like the caster; the flight and the hit
/// lists can also place several, one for each point of the row.
class QV_SCRIPT CSSkillEffectMultiBase : public Object, public ICSSkillEffectMultiBase {
public:
    /// Line mode: each flight crosses `mlength` columns from its point.
    static constexpr int kLineMode = 3;

    Ref<CSBetterList<Ref<CSSkillEffect>>> mList = New<CSBetterList<Ref<CSSkillEffect>>>();
    /// The caster this list plays for.
    Ref<Controller> IAvater;
    /// The placement mode.
    int mType = 0;
    /// How many effects; 0 for the single one.
    int mNum = 0;

    QV_PROPERTY Ref<CSSkillEffectMultiGroup> skillOwner() const;
    /// The row's points, parsed: a copy for scripts.
    QV_PROPERTY const std::vector<mPointData>& mListPoint() const { return mPoints; }

    QV_PROPERTY bool isPlaying() const override;
    void Init(const Ref<CSSkillEffectMultiGroup>& group) override;
    void Update(const Ref<CSSkillEffectMultiGroup>& group) override;
    void Play(float time) override;
    void Update() override;
    void Stop() override;
    void RemoveAttach() override;
    void UpdateSkill() override;
    /// Reverses the order of the effects; nothing is stopped.
    void Release() override;

protected:
    /// A new effect of the list's kind.
    virtual Ref<CSSkillEffect> MakeEffect() const = 0;
    /// Whether this list places several effects by the row's point list.
    virtual bool PlacesSeveral() const { return false; }
    /// Whether the list's effects fly to their target.
    virtual bool Flies() const { return false; }
    /// Aims the effect at the point, counted from the caster's cell, and plays it.
    virtual void PlayAtPoint(CSSkillEffect& /*effect*/, const mPointData& /*point*/, const CSCell& /*origin*/) {}

    /// Makes the effects anew, or with `reuse` keeps those there by position.
    void Fill(const Ref<CSSkillEffectMultiGroup>& group, bool reuse);
    /// Stops an effect that has left the list and destroys its object.
    void Retire(const Ref<CSSkillEffect>& effect) const;
    void PlayOne(float time);
    void PlayAtPoints();
    void ReadPlacement(const Ref<CSSkillEffectMultiGroup>& group);

    Weak<CSSkillEffectMultiGroup> mSkillOwner;
    std::vector<mPointData> mPoints;
};

class QV_SCRIPT CSSkillStartEffectMulti final : public CSSkillEffectMultiBase {
protected:
    Ref<CSSkillEffect> MakeEffect() const override;
};

class QV_SCRIPT CSSkillMoveEffectMulti final : public CSSkillEffectMultiBase {
protected:
    Ref<CSSkillEffect> MakeEffect() const override;
    bool PlacesSeveral() const override { return true; }
    bool Flies() const override { return true; }
    void PlayAtPoint(CSSkillEffect& effect, const mPointData& point, const CSCell& origin) override;
};

class QV_SCRIPT CSSkillEndEffectMulti final : public CSSkillEffectMultiBase {
protected:
    Ref<CSSkillEffect> MakeEffect() const override;
    bool PlacesSeveral() const override { return true; }
    void PlayAtPoint(CSSkillEffect& effect, const mPointData& point, const CSCell& origin) override;
};

class QV_SCRIPT CSSkillEndFootEffectMulti final : public CSSkillEffectMultiBase {
protected:
    Ref<CSSkillEffect> MakeEffect() const override;
};

/// Parses "number#mode" and "time#x#y#length,..." texts of the skill-effect table.
class QV_SCRIPT SkillPlacementText {
public:
    SkillPlacementText() = delete;

    /// An item that is no number gives 0; a missing mode leaves `mode` as it was.
    static void ReadType(std::string_view text, InOut<int> number, InOut<int> mode);
    /// One point for each entry, empty ones too.
    QV_NATIVE static void ReadPoints(std::string_view text, std::vector<mPointData>& points);
};

}  // namespace qv
