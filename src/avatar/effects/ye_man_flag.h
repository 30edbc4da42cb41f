#pragma once

#include "containers/cs_better_list.h"
#include "engine/maths/color.h"
#include "engine/world/component.h"

namespace qv {

namespace engine {
class Material;
}

class CSFillSprite;
class UIGridContainer;

/// One arrow of a charge strip: two fill quads, `flag` normal and `flag1` faded, of which one shows.
class QV_SCRIPT YeManFlagItem final : public engine::Component {
public:
    YeManFlagItem() = default;

    // Set in the arrow's template.
    Ref<engine::Material> mat;
    Ref<engine::Material> mat1;
    Ref<engine::Material> mat2;
    Ref<engine::Material> mat3;
    Ref<CSFillSprite> flag;
    Ref<CSFillSprite> flag1;
    Ref<CSFillSprite> flag2;
    Ref<CSFillSprite> flag3;

    /// The state before the last chase step.
    QV_PROPERTY bool IsLastAlpha() const { return mIsLastAlpha; }
    /// Faded now.
    QV_PROPERTY bool IsAlpha() const { return mIsAlpha; }

    /// Shows the faded quad, or the normal one.
    void SetAlpha(bool isShowAlpha);
    void SaveAlpha() { mIsLastAlpha = mIsAlpha; }
    /// Tints the material of the quad that shows, and with it every arrow that shares that material.
    void SetExtraColor(const engine::Color& color) const;

private:
    void OnStarted() override;
    void DropReferences() override;

    bool mIsLastAlpha = false;
    bool mIsAlpha = false;
};

/// The row of arrows laid on the ground in the direction of a charge, with a group of three bright arrows that chases
/// along it and wraps round to the start. The arrows are clones that the grid on the child "gc" makes.
class QV_SCRIPT YeManFlag final : public engine::Component {
public:
    YeManFlag() = default;

    Ref<UIGridContainer> gc;
    Ref<engine::Transform> mGCTrans;
    /// The arrows in use, in grid order.
    Ref<CSBetterList<Ref<YeManFlagItem>>> list = New<CSBetterList<Ref<YeManFlagItem>>>();
    /// Seconds of game time between chase steps.
    float changeAlphaTimeInternal = 0;
    /// Game times of the next chase step and of the strip showing.
    float nextSetAplhaTime = 0;
    float mInitTime = 0;
    bool isBegin = false;
    bool isInit = false;

    QV_PROPERTY const Ref<engine::Transform>& Trans() const { return mTrans; }
    QV_PROPERTY const engine::Color& ExtraColor() const { return mExtraColor; }
    /// Also tints every arrow in use.
    QV_PROPERTY void ExtraColor(const engine::Color& color);

    /// Puts the strip under `parent`, lets the grid make `maxCount` arrows, and hides it all.
    void SetData(const Ref<engine::Transform>& parent, int maxCount);
    /// Lays the strip out for a charge of `cellCount` cells towards `curDirection` (0 to 7; another direction
    /// changes nothing) and shows it 0.1 s later, chasing one place every `changeAlphaTimeInternal` seconds.
    void Begin(int cellCount, int curDirection, float changeAlphaTimeInternal);
    /// Stops and hides the strip.
    void End();

private:
    void OnCreated() override;
    void OnFrame() override;
    void DropReferences() override;
    /// The grid on the child "gc", found once.
    const Ref<UIGridContainer>& Grid();
    /// Every arrow takes the saved state of the one before it, the first that of the last, then saves its own.
    void Chase() const;
    /// Empties the list of arrows in use, or makes one.
    void EmptyList();

    Ref<engine::Transform> mTrans;
    engine::Color mExtraColor = engine::Color::White();
};

}  // namespace qv
