/*
 * Keeps a register of avatar ids in two levels: a coordinate number leads to avatar kinds, and a
 * kind to its list of ids. Reading and removing go through the `Find` helpers, which create
 * nothing, while `AddAvatarID` builds whatever level is missing. For the register a node only
 * supplies the key; `IsHaveType` asks the node's cell instead.
 */
#include "scene/grid/node_extend.h"

#include "core/cs_misc.h"
#include "scene/grid/node.h"

namespace qv {
namespace {

using IdList = List<std::int64_t>;
using IdsByKind = Dictionary<int, Ref<IdList>>;

// Lends a pointer that the register still owns. It is null when either level is missing or holds a
// null entry.
IdList* Find(int coord, int avatarType) {
    const Ref<IdsByKind>* kinds = NodeExtend::NodeAvatarDic->Find(coord);
    if (!kinds || !*kinds) return nullptr;
    const Ref<IdList>* ids = (*kinds)->Find(avatarType);
    return ids ? ids->Get() : nullptr;
}

IdList* Find(const Ref<Node>& node, int avatarType) {
    return node ? Find(node->Coord(), avatarType) : nullptr;
}

}  // namespace

const Ref<Dictionary<int, Ref<IdsByKind>>> NodeExtend::NodeAvatarDic = New<Dictionary<int, Ref<IdsByKind>>>(32);

void NodeExtend::AddAvatarID(const Ref<Node>& node, int avatarType, std::int64_t id) {
    if (!node || id == 0) return;
    // A reference into the dictionary, so the assignment below stores the new inner dictionary in
    // place, also over a null entry.
    Ref<IdsByKind>& kinds = NodeAvatarDic->GetOrAdd(node->Coord());
    if (!kinds) kinds = New<IdsByKind>();
    Ref<IdList>& ids = kinds->GetOrAdd(avatarType);
    if (!ids) ids = New<IdList>();
    if (!ids->Contains(id)) ids->Add(id);
}

void NodeExtend::RemoveAvatarID(const Ref<Node>& node, int avatarType, std::int64_t id) {
    if (IdList* ids = Find(node, avatarType); ids && id != 0) ids->Remove(id);
}

Ref<IdList> NodeExtend::GetAvatarList(const Ref<Node>& node, int avatarType) {
    return Find(node, avatarType);
}

int NodeExtend::GetAvatarNum(const Ref<Node>& node, int avatarType) {
    const IdList* ids = Find(node, avatarType);
    return ids ? ids->Count() : 0;
}

bool NodeExtend::IsHaveAvatarAt(int x, int y, int avatarType) {
    const IdList* ids = Find(CSMisc::CoordValue(x, y), avatarType);
    return ids && !ids->IsEmpty();
}

bool NodeExtend::IsHaveType(const Ref<Node>& node, int type) {
    const Ref<CSCell> cell = node ? node->cell() : nullptr;
    return cell && cell->IsHaveType(type);
}

void NodeExtend::Clear() {
    NodeAvatarDic->Clear();
}

}  // namespace qv
