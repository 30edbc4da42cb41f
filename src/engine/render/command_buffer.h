#pragma once

#include <variant>

#include "engine/maths/matrix.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/property_block.h"

namespace qv::engine {

/// Recorded drawing, which a render pass runs through `RenderContext::Execute`, as often as it likes.
///
/// Images go by number: `kCameraTarget`, or a temporary one's, which is usually the property id of some name.
class QV_SCRIPT CommandBuffer final : public Object {
public:
    static constexpr int kCameraTarget = -1;

    CommandBuffer() = default;

    /// The image lasts until it is released, or else until the camera has finished.
    void GetTemporary(int image, int width, int height, FilterMode filter = FilterMode::Bilinear);
    void ReleaseTemporary(int image);
    /// See `Graphics::Blit`.
    void Blit(int source, int destination, const Ref<Material>& material = nullptr, int pass = 0);
    void SetGlobalFloat(int id, float value);
    void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyId(name), value); }
    /// Draws through the camera, there and then, whatever the order of the renderers. The block is copied now.
    void DrawMesh(Mesh& mesh, const Matrix& localToWorld, Material& material,
                  const Ref<PropertyBlock>& block = nullptr);

    /// Forgets the commands and keeps their storage.
    void Clear() { mCommands.clear(); }

private:
    friend class RenderContext;

    struct Acquire {
        int image;
        int width;
        int height;
        FilterMode filter;
    };
    struct Release {
        int image;
    };
    struct Copy {
        int source;
        int destination;
        Ref<Material> material;
        int pass;
    };
    struct SetGlobal {
        int id;
        float value;
    };
    struct Draw {
        Ref<Mesh> mesh;
        Matrix localToWorld;
        Ref<Material> material;
        PropertyValues overrides;
    };

    std::vector<std::variant<Acquire, Release, Copy, SetGlobal, Draw>> mCommands;
};

}  // namespace qv::engine
