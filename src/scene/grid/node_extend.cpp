#include "scene/grid/node_extend.h"

#include <unordered_map>

#include "core/cs_misc.h"
#include "scene/grid/node.h"

namespace qv {
namespace {

using IdList = List<std::int64_t>;

std::unordered_map<std::uint64_t, Ref<IdList>> gAvatars;

std::uint64_t KeyOf(int coord, int avatarType) {
    return std::uint64_t{static_cast<std::uint32_t>(avatarType)} << 32 | static_cast<std::uint32_t>(coord);
}

IdList* Find(int coord, int avatarType) {
    const auto found = gAvatars.find(KeyOf(coord, avatarType));
    return found == gAvatars.end() ? nullptr : found->second.Get();
}

IdList* Find(const Ref<Node>& node, int avatarType) {
    return node ? Find(node->Coord(), avatarType) : nullptr;
}

}  // namespace

void NodeExtend::AddAvatarID(const Ref<Node>& node, int avatarType, std::int64_t id) {
    if (!node || id == 0) return;
    Ref<IdList>& ids = gAvatars[KeyOf(node->Coord(), avatarType)];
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
    gAvatars.clear();
}

}  // namespace qv
