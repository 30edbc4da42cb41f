#pragma once

#include "scene/grid/node.h"

namespace qv {

/// A controller's path: the shared list that a search gave, until it is copied into a list of the holder's own.
class QV_SCRIPT CSPathData final : public Object {
public:
    CSPathData() = default;

    /// The path, from the cell that the avatar stands on. Setting it copies nothing.
    QV_PROPERTY Ref<CSBetterList<Ref<Node>>> PathArray() const { return mPath; }
    QV_PROPERTY void PathArray(const Ref<CSBetterList<Ref<Node>>>& path) { mPath = path; }

    /// Empties the path and gives its nodes after the first, in the holder's own list. A path of one node stays, and
    /// gives null.
    Ref<CSBetterList<Ref<Node>>> GetPathNode();

    void Clear();
    /// Also drops the path's storage.
    void Release();

private:
    Ref<NodeList> mPath;
    Ref<NodeList> mRemainder = New<NodeList>();
};

}  // namespace qv
