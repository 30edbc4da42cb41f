/*
 * Lays out a strip of arrows for a charge and moves a bright group along it. `SetData` attaches
 * the strip and hides it, `Begin` sizes, places and colours it from a table row, and `OnFrame`
 * first waits for the show time and then calls `Chase` at the set interval. Each arrow keeps a
 * current and a saved state, and `Chase` passes the saved ones along the list. `End` stops the
 * updates' work and hides everything; the next `Begin` lays the strip out afresh.
 */
#include "avatar/effects/ye_man_flag.h"

#include <array>

#include "base/numbers.h"
#include "engine/maths/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/lists/ui_grid_container.h"
#include "ui/toolkit/cs_fill_atlas.h"
#include "ui/utility_obj.h"

namespace qv {
namespace {

/// How a strip lies for each direction, for a charge of 11 steps.
struct StripLayout {
    /// About z, in degrees.
    float rotation;
    int maxCount;
    int spacing;
    engine::Vector3 position;
};

// Indexed by direction, so the order of the rows matters. Rows four apart point opposite ways and
// share count and spacing: row 1 lies at 27 degrees, row 5 at -153.
constexpr std::array<StripLayout, 8> kLayouts{{
    {90, 6, 30, {128, -50, 1000}},
    {27, 8, 46, {110, -90, 1000}},
    {0, 8, 46, {60, -125, 1000}},
    {-27, 8, 46, {-8, -150, 1000}},
    {-90, 6, 30, {-130, 40, 1000}},
    {-153, 8, 46, {-115, 90, 1000}},
    {-180, 8, 46, {-60, 130, 1000}},
    {153, 8, 46, {14, 142, 1000}},
}};

constexpr float kShowDelay = 0.1f;
/// The bright group at the start of a strip.
constexpr int kBrightArrows = 3;

void Show(const Ref<CSFillSprite>& quad, bool shown) {
    if (quad && quad->Owner()) quad->Owner()->SetActive(shown);
}

}  // namespace

void YeManFlagItem::OnStarted() {
    for (const Ref<engine::Material>* material : {&mat, &mat1, &mat2, &mat3}) {
        if (!*material || !(*material)->GetShader()) continue;
        // A shader that is not found by its name leaves the material with the one it has.
        if (Ref<engine::Shader> shader = engine::Shader::Find((*material)->GetShader()->Name())) {
            (*material)->SetShader(shader);
        }
    }
}

void YeManFlagItem::SetAlpha(bool isShowAlpha) {
    mIsAlpha = isShowAlpha;
    Show(flag, !isShowAlpha);
    Show(flag1, isShowAlpha);
}

void YeManFlagItem::SetExtraColor(const engine::Color& color) const {
    // The property id is looked up once and then shared by all arrows.
    static const int id = engine::PropertyId("_MainTexRGBA");
    const Ref<CSFillSprite>& shown = mIsAlpha ? flag1 : flag;
    if (!shown) return;
    if (const Ref<engine::Material>& material = shown->mat(); material && material->HasProperty(id)) {
        material->SetColor(id, color);
    }
}

void YeManFlagItem::DropReferences() {
    mat = mat1 = mat2 = mat3 = nullptr;
    flag = flag1 = flag2 = flag3 = nullptr;
}

void YeManFlag::OnCreated() {
    // `Grid` searches under `mTrans`, so this must be set first.
    mTrans = GetTransform();
    Grid();
}

const Ref<UIGridContainer>& YeManFlag::Grid() {
    // A failed search is not remembered: the next call looks again. Once `DropReferences` has
    // cleared both fields this stays null, and `SetData` and `Begin` return early.
    if (!gc && mTrans) {
        if (const Ref<engine::Transform> child = mTrans->Find("gc"))
            gc = child->Owner()->FindComponent<UIGridContainer>();
    }
    return gc;
}

void YeManFlag::ExtraColor(const engine::Color& color) {
    mExtraColor = color;
    if (!list) return;
    for (const Ref<YeManFlagItem>& item : *list) {
        if (item) item->SetExtraColor(color);
    }
}

void YeManFlag::SetData(const Ref<engine::Transform>& parent, int maxCount) {
    if (!Grid()) return;
    mGCTrans = gc->GetTransform();
    mTrans->SetParent(parent, false);
    mTrans->LocalPosition(engine::Vector3(0));
    mTrans->LocalScale(engine::Vector3(1));
    EmptyList();
    gc->MaxCount(maxCount);
    Owner()->SetActive(false);
    gc->Owner()->SetActive(false);
}

void YeManFlag::Begin(int cellCount, int curDirection, float interval) {
    if (curDirection < 0 || curDirection >= static_cast<int>(kLayouts.size()) || !Grid()) return;
    const StripLayout& layout = kLayouts[static_cast<size_t>(curDirection)];
    isInit = false;
    mInitTime = engine::Time::Now() + kShowDelay;
    isBegin = true;
    // The strip's own object goes on at once so that `OnFrame` can count down; after `SetData` or
    // `End` the arrows stay hidden with the grid's object until `mInitTime`.
    if (!Owner()->ActiveSelf()) Owner()->SetActive(true);

    // The product in whole numbers, wrapping as the scripts' do, the division not: a charge of 5 cells (11 steps)
    // shows the table's count.
    const int steps = WrappingAdd(WrappingMultiply(2, cellCount), 1);
    // The fraction is cut off: 3 cells give 7 steps, so a row of 6 shows 3 arrows (3.8) and a row
    // of 8 shows 5 (5.09). With 0 cells both give none.
    const int count = static_cast<int>(static_cast<float>(WrappingMultiply(layout.maxCount, steps)) / 11.0f);
    gc->MaxCount(count);
    EmptyList();
    // The grid may hold more or fewer cells than `count`, so both bound the loop. Cells without an
    // arrow component are left out, which keeps the list free of nulls for the loops below.
    for (int i = 0; i < count && i < gc->controlList->Count(); ++i) {
        const Ref<engine::SceneObject>& cell = (*gc->controlList)[i];
        const Ref<YeManFlagItem> item = cell ? cell->FindComponent<YeManFlagItem>() : nullptr;
        if (!item) continue;
        item->GetTransform()->LocalRotation(engine::kNoRotation);
        list->Add(item);
    }
    gc->CellWidth(static_cast<float>(layout.spacing));
    mTrans->LocalPosition(layout.position);
    mTrans->LocalRotation(engine::FromEuler({0, 0, layout.rotation}));

    changeAlphaTimeInternal = interval;
    for (int i = 0; i < list->size; ++i) (*list)[i]->SetAlpha(i >= kBrightArrows);
    // Saved at once, because the first `Chase` reads only saved states.
    for (const Ref<YeManFlagItem>& item : *list) item->SaveAlpha();
    nextSetAplhaTime = engine::Time::Now() + interval;
}

void YeManFlag::End() {
    isBegin = false;
    Owner()->SetActive(false);
    if (gc && gc->Owner()) gc->Owner()->SetActive(false);
}

void YeManFlag::OnFrame() {
    if (!isBegin) return;
    const float now = engine::Time::Now();
    if (!isInit) {
        if (now < mInitTime) return;
        isInit = true;
        if (gc && gc->Owner()) gc->Owner()->SetActive(true);
    }
    if (now < nextSetAplhaTime) return;
    // Counted from now and not from the missed time, so a long frame causes one step and no
    // catching up.
    nextSetAplhaTime = now + changeAlphaTimeInternal;
    Chase();
}

void YeManFlag::Chase() const {
    if (!list) return;
    const int count = list->size;
    for (int i = 0; i < count; ++i) {
        // The scripts may put none in the list: it holds no state, and the arrow after it fades.
        const Ref<YeManFlagItem>& item = (*list)[i];
        // The added `count` keeps the index from going negative: for arrow 0 of 6 it gives 5. An
        // empty list never gets here, so there is no division by zero.
        const Ref<YeManFlagItem>& before = (*list)[(i + count - 1) % count];
        if (item) item->SetAlpha(!before || before->IsLastAlpha());
    }
    // Saved in a second pass, since saving in the first would hand one arrow's new state down the
    // whole row. With 6 arrows, bright 0 to 2 become bright 1 to 3, and after 6 steps the pattern
    // is back at the start.
    for (const Ref<YeManFlagItem>& item : *list) {
        if (item) item->SaveAlpha();
    }
}

void YeManFlag::EmptyList() {
    // The scripts may have taken the list away.
    if (list) {
        list->Clear();
    } else {
        list = New<CSBetterList<Ref<YeManFlagItem>>>();
    }
}

void YeManFlag::DropReferences() {
    gc = nullptr;
    mGCTrans = nullptr;
    mTrans = nullptr;
    if (list) list->Clear();
}

}  // namespace qv
