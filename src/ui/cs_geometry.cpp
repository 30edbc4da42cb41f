/*
 * Holds mesh data in four lists, copies them to a mesh on request and remembers the last non-null
 * mesh written.
 */
#include "ui/cs_geometry.h"

#include "engine/render/mesh.h"

namespace qv {

void CSGeometry::UpdateGeometry(const Ref<engine::Mesh>& mesh) {
    if (!mesh) return;
    mMesh = mesh;
    mesh->Positions(verts);
    mesh->Uvs(uvs);
    mesh->Indices(indices);
    mesh->Colors(cols);
}

void CSGeometry::Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
    indices.clear();
}

}  // namespace qv
