#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/value.h"
#include "containers/cs_better_list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"
#include "widgets/pivot.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv {

enum class QV_SCRIPT Arrangement {
    /// Fills a row, then the next one below.
    Horizontal,
    /// Fills a column, then the next one to the right.
    Vertical,
    /// Leaves the cells where they are put.
    Free,
};

/// Lays a list of cells out in rows and columns, or as a flow of cells of varying width. A changed setting rebuilds
/// the cells and lays them out again; writing the value it already has changes nothing.
class QV_SCRIPT UIGridContainerBase : public engine::Component {
public:
    using CellList = List<Ref<engine::SceneObject>>;
    using ObjectAction = Callback<void(const Value& item)>;
    using CellAction = Callback<void(const Ref<engine::SceneObject>& cell)>;

    UIGridContainerBase() = default;

    /// What the scripts keep per cell, by cell index.
    Ref<Dictionary<int, Value>> scriptDic = New<Dictionary<int, Value>>();
    std::optional<std::string> scriptTargetPath;
    Value owner;
    bool gridInitialized = false;
    widgets::Pivot pivot = widgets::Pivot::TopLeft;
    /// Runs on every value of `scriptDic` when the grid is destroyed.
    ObjectAction destroyAction;

    // The settings as the template stores them; the properties below rebuild on a change.
    Arrangement _arrangement = Arrangement::Horizontal;
    /// 0 or less for one unbounded line.
    int maxPerLine = 0;
    /// The cell pitch, in whole local units.
    float cellWidth = 200;
    float cellHeight = 200;
    int maxCount = 0;
    /// Lays the cells out as a flow, each as wide as the sprite on its root.
    bool widthDependLength = false;
    /// The flow's line width; 0 or less for no wrapping.
    int maxwidth = 0;

    QV_PROPERTY Arrangement arrangement() const { return _arrangement; }
    QV_PROPERTY void arrangement(Arrangement value) { Change(_arrangement, value); }
    QV_PROPERTY int MaxPerLine() const { return maxPerLine; }
    QV_PROPERTY void MaxPerLine(int value) { Change(maxPerLine, value); }
    QV_PROPERTY float CellWidth() const { return cellWidth; }
    QV_PROPERTY void CellWidth(float value);
    QV_PROPERTY float CellHeight() const { return cellHeight; }
    QV_PROPERTY void CellHeight(float value);
    QV_PROPERTY int MaxCount() const { return maxCount; }
    QV_PROPERTY void MaxCount(int value) { Change(maxCount, value); }
    QV_PROPERTY bool WidthDependLength() const { return widthDependLength; }
    QV_PROPERTY void WidthDependLength(bool value) { Change(widthDependLength, value); }
    QV_PROPERTY int MaxWidth() const { return maxwidth; }
    QV_PROPERTY void MaxWidth(int value) { Change(maxwidth, value); }

    /// The live cells in order; null in the base.
    virtual Ref<CellList> GetControlList() const { return nullptr; }
    /// Lays the live cells out.
    virtual void OnResetPosition();
    /// Brings the live cells to `maxCount`.
    virtual void OnRebuildCells() {}
    virtual void RebuildCells();
    virtual void ClearObject() { owner = {}; }

    /// The parked cells, inactive, that a rebuild reuses first.
    Ref<CSBetterList<Ref<engine::SceneObject>>> GetRestoreList() const { return mRestoreList; }
    /// Every live cell in order, then every parked one.
    void forEachCell(const CellAction& action) const;
    void forEachInfo(const ObjectAction& action) const;
    void DestrotObject();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    void DropReferences() override;

    /// Removes cells from the end down to `maxCount`, parking them.
    void ShrinkTo(CellList& cells);
    /// Puts a cell under the grid at its origin, scale one, and shows it.
    void Adopt(engine::SceneObject& cell) const;
    /// Moves every live cell by the pivot's share of the extent of the grid.
    void ApplyPivot(const CellList& cells, int extentX, int extentY) const;

    Ref<CSBetterList<Ref<engine::SceneObject>>> mRestoreList = New<CSBetterList<Ref<engine::SceneObject>>>();
    bool mStarted = false;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        RebuildCells();
    }
    void LayOutFlow(const CellList& cells) const;
    void LayOutGrid(const CellList& cells) const;
};

/// A grid of clones of one template object.
class QV_SCRIPT UIGridContainer : public UIGridContainerBase {
public:
    UIGridContainer() = default;

    Ref<CellList> controlList = New<CellList>();
    /// Hidden while the game runs.
    Ref<engine::SceneObject> controlTemplate;
    /// The live count at the start of the last rebuild.
    int oldMaxCount = 0;

    Ref<CellList> GetControlList() const override { return controlList; }
    void OnResetPosition() override;
    void OnRebuildCells() override;

protected:
    void OnStarted() override;
    void DropReferences() override;
};

/// A grid whose cells come from, and go back to, the shared pool of `CSGOTemplateManager` by template id.
class QV_SCRIPT UIGridContainerRecycle : public UIGridContainerBase {
public:
    UIGridContainerRecycle() = default;

    /// The template's id with the manager; 0 for none.
    int goTemplate = 0;
    /// The id that the present cells came from; -1 until known.
    int _oldGoTemplate = -1;
    /// Cell positions for the free arrangement.
    std::vector<engine::Vector3> posArr;
    Ref<CellList> controlList = New<CellList>();

    QV_PROPERTY int oldGoTemplate();

    Ref<CellList> GetControlList() const override { return controlList; }
    void OnResetPosition() override;
    void OnRebuildCells() override;
    /// Gives every cell back to the pool of the template that it came from, and sets the count to 0.
    void ClearObject() override;

protected:
    void DropReferences() override;

private:
    void ReturnCells(int templateId);
};

}  // namespace qv
