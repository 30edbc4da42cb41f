#pragma once

#include "containers/cs_better_list.h"
#include "scene/grid/cs_cell.h"

namespace qv {

/// A cell as paths see it. The costs and links of a search are not here but in `CellSearch`.
///
/// The grid's nodes last for one map: when the next is parsed, a node that is still held has no cell any more.
class QV_SCRIPT Node final : public Object {
public:
    Node() = default;
    explicit Node(const Ref<CSCell>& cell) { this->cell(cell); }

    QV_PROPERTY Ref<CSCell> cell() const { return mCell.Lock(); }
    QV_PROPERTY void cell(const Ref<CSCell>& value);

    /// No path enters an obstacle.
    QV_PROPERTY bool Obstacle() const { return mObstacle; }
    QV_PROPERTY void Obstacle(bool value);

    /// The cell's column and row as one number; 0 without a cell.
    QV_PROPERTY int Coord() const;
    QV_PROPERTY bool isProtect() const;
    /// The cell's centre in the map's space; zero without a cell.
    QV_PROPERTY engine::Vector3 position() const;

    /// Leaves it free and without a cell.
    void Dispose();

private:
    friend class CSCell;

    Weak<CSCell> mCell;
    Ref<CSCell> mKeptCell;  // The same cell, unless that holds this node: the two must not keep each other alive.
    bool mObstacle = false;
};

/// Nodes in walking order.
using NodeList = CSBetterList<Ref<Node>>;

/// Whether the node exists and a path may enter it.
inline bool IsPassable(const Ref<Node>& node) {
    return node && !node->Obstacle();
}

}  // namespace qv
