/*
 * Keeps a grid's cells at the wanted count and places them. A changed setting goes to
 * `RebuildCells`, which first lets the derived grid correct its live list and then lays that list
 * out as a flow or as lines, shifted by the pivot. One derived grid clones a template, the other
 * draws cells from a shared pool; both park surplus cells in `mRestoreList` and take from there
 * before getting new ones.
 */
#include "ui/lists/ui_grid_container.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "engine/world/scene_object.h"
#include "ui/lists/cs_go_template_manager.h"
#include "ui/utility_obj.h"
#include "widgets/spring_position.h"
#include "widgets/widget.h"

namespace qv {

using engine::SceneObject;
using engine::Vector3;

namespace {

/// The gap between neighbours of the flow layout, in local units.
constexpr float kFlowGap = 20;

void PlaceKeepingDepth(engine::Transform& cell, float x, float y) {
    cell.LocalPosition({x, y, cell.LocalPosition().z});
}

}  // namespace

// Pitches are whole numbers: a written value is truncated toward zero.
void UIGridContainerBase::CellWidth(float value) {
    // With a pitch of 200, writing 200.7 gives 200 again, so `Change` sees no difference and
    // nothing is rebuilt.
    Change(cellWidth, static_cast<float>(Truncate(value)));
}

void UIGridContainerBase::CellHeight(float value) {
    Change(cellHeight, static_cast<float>(Truncate(value)));
}

void UIGridContainerBase::RebuildCells() {
    OnRebuildCells();
    // A setting written before the start already builds the cells; the flag then keeps `OnStarted`
    // from building a second time.
    mStarted = true;
    OnResetPosition();
}

void UIGridContainerBase::OnStarted() {
    if (mStarted) return;
    mStarted = true;
    RebuildCells();
}

void UIGridContainerBase::OnResetPosition() {
    const Ref<CellList> cells = GetControlList();
    if (!cells || _arrangement == Arrangement::Free) return;
    if (widthDependLength) {
        LayOutFlow(*cells);
    } else {
        LayOutGrid(*cells);
    }
}

// The wrap test adds half the width of the cell just placed, not of the one to come. With
// `maxwidth` 300 and cells 100 wide, the cells stand at 0, 120 and 240 (240 + 50 is below 300);
// the next place, 360 + 50, is too far, so the fourth cell starts the row below at 0.
void UIGridContainerBase::LayOutFlow(const CellList& cells) const {
    float x = 0;
    int row = 0;
    for (int i = 0; i < cells.Count(); ++i) {
        if (!cells[i]) continue;
        engine::Transform& cell = *cells[i]->GetTransform();
        PlaceKeepingDepth(cell, x, -cellHeight * static_cast<float>(row));
        const auto widget = cells[i]->FindComponent<widgets::Widget>();
        const int width = widget ? widget->Width() : 0;
        // Nothing follows the last cell, so it must not open a new row: the pivot would count that
        // empty row in the height.
        if (i + 1 >= cells.Count()) break;
        const float next = x + static_cast<float>(width) + kFlowGap;
        const int halfWidth = width / 2;
        if (maxwidth <= 0 || next + static_cast<float>(halfWidth) < static_cast<float>(maxwidth)) {
            x = next;
        } else {
            x = 0;
            ++row;
        }
    }
    ApplyPivot(cells, 0, row);
}

// `column` counts along a line and `row` counts lines; the vertical arrangement swaps the axes.
// With five cells and `maxPerLine` 2, the fifth has column 0 and row 2: two pitches down when
// horizontal, two to the right when vertical.
void UIGridContainerBase::LayOutGrid(const CellList& cells) const {
    int column = 0;
    int row = 0;
    int maxX = 0;
    int maxY = 0;
    for (const Ref<SceneObject>& cell : cells) {
        if (!cell) continue;
        const float a = static_cast<float>(column);
        const float b = static_cast<float>(row);
        if (_arrangement == Arrangement::Horizontal) {
            PlaceKeepingDepth(*cell->GetTransform(), cellWidth * a, -cellHeight * b);
        } else {
            PlaceKeepingDepth(*cell->GetTransform(), cellWidth * b, -cellHeight * a);
        }
        // Taken before the step to the next place, so a full last line does not add an empty one
        // to the extent.
        maxX = std::max(maxX, column);
        maxY = std::max(maxY, row);
        if (maxPerLine <= 0 || column + 1 < maxPerLine) {
            ++column;
        } else {
            column = 0;
            ++row;
        }
    }
    if (_arrangement == Arrangement::Horizontal) {
        ApplyPivot(cells, maxX, maxY);
    } else {
        ApplyPivot(cells, maxY, maxX);
    }
}

// The extents count pitches between the first and last cells, not cells. With pitches of 200,
// extents of 2 and 1 and an offset of 0.5 on both axes, `fx` is 200 and `fy` is -100, so the cells
// move by (-200, 100). The flow passes 0 for x and is shifted only vertically.
void UIGridContainerBase::ApplyPivot(const CellList& cells, int extentX, int extentY) const {
    if (pivot == widgets::Pivot::TopLeft) return;
    const engine::Vector2 offset = widgets::OffsetOf(pivot);
    const float fx = engine::Lerp(0.0f, cellWidth * static_cast<float>(extentX), offset.x);
    const float fy = engine::Lerp(-cellHeight * static_cast<float>(extentY), 0.0f, offset.y);
    const Vector3 shift(-fx, -fy, 0);
    for (const Ref<SceneObject>& cell : cells) {
        if (!cell) continue;
        if (const auto spring = cell->FindComponent<widgets::SpringPosition>()) {
            spring->target += shift;
        } else {
            const auto transform = cell->GetTransform();
            transform->LocalPosition(transform->LocalPosition() + shift);
        }
    }
}

void UIGridContainerBase::forEachCell(const CellAction& action) const {
    if (!action) return;
    // The live cells as they stand when the walk begins: an action may ask for another count, which empties the list
    // or grows it into new storage.
    if (const Ref<CellList> cells = GetControlList()) {
        const std::vector<Ref<SceneObject>> live(cells->Span().begin(), cells->Span().end());
        for (const Ref<SceneObject>& cell : live) action(cell);
    }
    for (const Ref<SceneObject>& cell : *mRestoreList) action(cell);
}

void UIGridContainerBase::forEachInfo(const ObjectAction& action) const {
    if (!action || !scriptDic) return;
    for (const auto& pair : *scriptDic) action(pair.Value);
}

void UIGridContainerBase::DestrotObject() {
    forEachInfo(destroyAction);
}

void UIGridContainerBase::OnDestroyed() {
    // The destroy action needs the values, so it runs before the dictionary is emptied.
    // `ClearObject` is virtual: this is where the pooled grid gives its cells back.
    DestrotObject();
    if (scriptDic) scriptDic->Clear();
    ClearObject();
    scriptTargetPath.reset();
    owner = {};
}

void UIGridContainerBase::DropReferences() {
    destroyAction = {};
    owner = {};
    mRestoreList->Release();
}

void UIGridContainerBase::ShrinkTo(CellList& cells) {
    // The count is read again for every cell: switching one off runs its handlers, and a handler may ask for another.
    while (cells.Count() > std::max(maxCount, 0)) {
        const Ref<SceneObject> cell = cells[cells.Count() - 1];
        cells.RemoveAt(cells.Count() - 1);
        // An empty slot is dropped, not parked. A real cell is parked before it is switched off,
        // so its handlers find both lists up to date.
        if (!cell) continue;
        mRestoreList->Add(cell);
        cell->SetActive(false);
    }
}

void UIGridContainerBase::Adopt(SceneObject& cell) const {
    UtilityObj::SetParent(cell.GetTransform(), GetTransform(), true);
    cell.SetActive(true);
}

void UIGridContainer::OnStarted() {
    UtilityObj::SetActive(controlTemplate, false);
    UIGridContainerBase::OnStarted();
}

void UIGridContainer::OnResetPosition() {
    if (controlTemplate) UIGridContainerBase::OnResetPosition();
}

void UIGridContainer::OnRebuildCells() {
    if (!controlTemplate || !controlList) return;
    oldMaxCount = controlList->Count();
    ShrinkTo(*controlList);
    while (controlList->Count() < maxCount) {
        Ref<SceneObject> cell;
        if (mRestoreList->Count() > 0) {
            cell = (*mRestoreList)[0];
            mRestoreList->RemoveAt(0);
        }
        if (!cell) cell = UtilityObj::Instantiate(controlTemplate);
        UtilityObj::SetParent(cell->GetTransform(), GetTransform(), true);
        controlList->Add(cell);
        cell->SetActive(true);
    }
    // Repeated here because a setting can trigger a rebuild before `OnStarted` has hidden the
    // template.
    UtilityObj::SetActive(controlTemplate, false);
}

void UIGridContainer::DropReferences() {
    controlTemplate = nullptr;
    if (controlList) controlList->Clear();
    UIGridContainerBase::DropReferences();
}

int UIGridContainerRecycle::oldGoTemplate() {
    // The first call takes the present id as the old one, so the first rebuild sees no change of
    // template and returns nothing.
    if (_oldGoTemplate == -1) _oldGoTemplate = goTemplate;
    return _oldGoTemplate;
}

void UIGridContainerRecycle::OnRebuildCells() {
    if (!controlList) return;
    // `goTemplate` is a plain field: writing it does nothing until the next rebuild compares it
    // here. The swap empties the live list, so the count check below does not stop the refill.
    if (oldGoTemplate() != goTemplate) {
        // The cells go back to the pool they came from, and the grid then rebuilds its count from the new one.
        ReturnCells(_oldGoTemplate);
        owner = {};
        _oldGoTemplate = goTemplate;
    }
    const int target = std::max(maxCount, 0);
    const int old = controlList->Count();
    if (old == target) return;
    ShrinkTo(*controlList);
    if (controlList->Count() < target) {
        controlList->Reserve(target);
        const int need = target - controlList->Count();
        const int parked = mRestoreList->Count();
        // The parked cells are taken from the tail, in their parked order. To grow from 2 to 5
        // with two parked, `need` is 3 and `take` is 2, and the manager is asked for one more.
        const int take = std::min(need, parked);
        for (int i = parked - take; i < parked; ++i) controlList->Add((*mRestoreList)[i]);
        for (int i = 0; i < take; ++i) mRestoreList->RemoveAt(mRestoreList->Count() - 1);
        if (need > take) CSGOTemplateManager::Instance()->Get(goTemplate, need - take, *controlList);
    }
    // Only the cells added by this rebuild are adopted; after a shrink `old` is past the end and
    // the loop does not run.
    for (int i = old; i < controlList->Count(); ++i) {
        if ((*controlList)[i]) Adopt(*(*controlList)[i]);
    }
}

void UIGridContainerRecycle::OnResetPosition() {
    if (_arrangement != Arrangement::Free) {
        UIGridContainerBase::OnResetPosition();
        return;
    }
    // Cells beyond the end of `posArr` keep their place, and spare positions are ignored.
    const int count = std::min(static_cast<int>(posArr.size()), controlList ? controlList->Count() : 0);
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject>& cell = (*controlList)[i];
        if (cell) cell->GetTransform()->LocalPosition(posArr[static_cast<std::size_t>(i)]);
    }
}

void UIGridContainerRecycle::ClearObject() {
    const int templateId = oldGoTemplate();
    ReturnCells(templateId);
    if (templateId == 0 || !CSGOTemplateManager::Instance()) return;
    // Written to the field, not through the property, which would start a rebuild while the grid
    // is being cleared.
    maxCount = 0;
    owner = {};
}

void UIGridContainerRecycle::ReturnCells(int templateId) {
    if (!controlList) return;
    // Without a template id or a manager there is no pool to return to, so the cells are destroyed
    // instead.
    const Ref<CSGOTemplateManager> manager = templateId == 0 ? nullptr : CSGOTemplateManager::Instance();
    if (!manager) {
        for (const Ref<SceneObject>& cell : *mRestoreList) engine::Destroy(cell);
        for (const Ref<SceneObject>& cell : controlList->Span()) engine::Destroy(cell);
    } else {
        for (const Ref<SceneObject>& cell : *mRestoreList) manager->Put(templateId, cell);
        manager->Put(templateId, *controlList);
    }
    mRestoreList->Clear();
    controlList->Clear();
}

void UIGridContainerRecycle::DropReferences() {
    if (controlList) controlList->Clear();
    UIGridContainerBase::DropReferences();
}

}  // namespace qv
