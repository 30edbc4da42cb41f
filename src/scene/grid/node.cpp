#include "scene/grid/node.h"

#include "core/cs_misc.h"

namespace qv {

void Node::cell(const Ref<CSCell>& value) {
    mCell = value;
    mKeptCell = value && value->node() != this ? value : nullptr;
}

void Node::Obstacle(bool value) {
    mObstacle = value;
    if (const CSCell* cell = mCell.Get()) cell->UpdateRecord();
}

int Node::Coord() const {
    // The row fills the low 16 bits alone: were a negative row, of a cell that a script made off the map, spread over
    // the upper half too, every cell of that row would have one number.
    const CSCell* cell = mCell.Get();
    return cell ? CSMisc::CoordValue(cell->x, cell->y) : 0;
}

bool Node::isProtect() const {
    const CSCell* cell = mCell.Get();
    return cell && cell->IsHaveType(MapCellType::Protect);
}

engine::Vector3 Node::position() const {
    const CSCell* cell = mCell.Get();
    return cell ? engine::Vector3(cell->LocalPosition2(), 0) : engine::Vector3(0);
}

void Node::Dispose() {
    Obstacle(false);
    cell(nullptr);
}

}  // namespace qv
