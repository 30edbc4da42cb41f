/*
 * Finds the mesh that a renderer draws through the holder on the same object, and gives that
 * holder a mesh of its own to change.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/world/scene_object.h"

namespace qv::engine {

const Ref<Mesh>& MeshHolder::OwnMesh() {
    // mOwn is weak, so it marks which mesh is private without keeping it alive.
    if (mMesh && mMesh == mOwn.Get()) return mMesh;
    const auto own = New<Mesh>();
    if (mMesh) {
        own->Name(mMesh->Name());
        own->Positions(mMesh->Positions());
        own->Uvs(mMesh->Uvs());
        own->Colors(mMesh->Colors());
        own->Indices(mMesh->Indices());
    }
    mOwn = own;
    return mMesh = own;
}

const Mesh* MeshRenderer::Geometry() {
    if (!mHolder) mHolder = Owner()->FindComponent<MeshHolder>();
    return mHolder ? mHolder->SharedMesh().Get() : nullptr;
}

void MeshRenderer::DropReferences() {
    Renderer::DropReferences();
    mHolder = nullptr;
}

}  // namespace qv::engine
