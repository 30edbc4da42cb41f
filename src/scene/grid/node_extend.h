#pragma once

#include <cstdint>

#include "base/dictionary.h"
#include "base/list.h"

namespace qv {

class Node;

/// Which avatars stand where, by `EAvatarType`. Controllers keep it up to date, and searches walk round those in it.
///
/// It goes by coordinates, not by node, so its entries outlast a change of map.
class QV_SCRIPT NodeExtend {
public:
    NodeExtend() = delete;

    /// By a node's `Coord`, then by avatar kind, the ids standing there. Scripts read it and may change it; a null
    /// entry of theirs counts as none.
    static const Ref<Dictionary<int, Ref<Dictionary<int, Ref<List<std::int64_t>>>>>> NodeAvatarDic;

    /// A null node, id 0 and an id that is listed there already change nothing.
    static void AddAvatarID(const Ref<Node>& node, int avatarType, std::int64_t id);
    static void RemoveAvatarID(const Ref<Node>& node, int avatarType, std::int64_t id);

    /// The list itself, which stays when it has run empty; null if no such avatar ever stood there.
    static Ref<List<std::int64_t>> GetAvatarList(const Ref<Node>& node, int avatarType);
    static int GetAvatarNum(const Ref<Node>& node, int avatarType);
    static bool IsHaveAvatar(const Ref<Node>& node, int avatarType) { return GetAvatarNum(node, avatarType) > 0; }
    QV_NATIVE static bool IsHaveAvatarAt(int x, int y, int avatarType);

    /// Whether the node has a cell, and that has the `MapCellType`.
    static bool IsHaveType(const Ref<Node>& node, int type);

    static void Clear();
};

}  // namespace qv
