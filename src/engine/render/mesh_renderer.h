#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace qv::engine {

/// Holds the mesh that a `MeshRenderer` on the same object draws.
class QV_SCRIPT MeshHolder final : public Component {
public:
    MeshHolder() = default;

    QV_PROPERTY QV_STORED const Ref<Mesh>& SharedMesh() const { return mMesh; }
    QV_PROPERTY void SharedMesh(const Ref<Mesh>& mesh) { mMesh = mesh; }
    /// The mesh to fill: a missing one is made, and a shared one is first replaced by a copy for this holder alone.
    QV_PROPERTY const Ref<Mesh>& OwnMesh();

private:
    void DropReferences() override { mMesh = nullptr; }

    Ref<Mesh> mMesh;
    Weak<Mesh> mOwn;
};

class QV_SCRIPT MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;

    QV_NATIVE const Mesh* Geometry() override;

private:
    void DropReferences() override;

    Ref<MeshHolder> mHolder;
};

}  // namespace qv::engine
