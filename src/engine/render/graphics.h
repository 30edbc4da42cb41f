#pragma once

#include <span>
#include <string>

#include "base/object.h"
#include "engine/maths/matrix.h"
#include "engine/maths/rect.h"

namespace qv::engine {

class Material;
class Mesh;
class PropertyBlock;
class RenderTexture;
class Texture;

/// Drawing that needs no component. Without a graphics device it all changes nothing.
class QV_SCRIPT Graphics {
public:
    Graphics() = delete;

    /// Has the cameras that show `layer` draw the mesh in this frame, sorted among the renderers at sorting order 0.
    /// The block is copied now; the mesh and the material are read when they are drawn.
    static void DrawMesh(Mesh& mesh, const Matrix& localToWorld, Material& material, int layer = 0,
                         const Ref<PropertyBlock>& block = nullptr);
    /// The same, once for each matrix.
    static void DrawMeshInstanced(Mesh& mesh, std::span<const Matrix> localToWorld, Material& material, int layer = 0,
                                  const Ref<PropertyBlock>& block = nullptr);
    /// Instances are batched as all else is, so every device has them.
    QV_PROPERTY static bool SupportsInstancing() { return true; }

    /// At once stretches `source` over all of another texture: as it is, or as "_MainTex" of one pass of a material
    /// that has a shader. Nothing is cleared first, so what the shader discards keeps its pixels.
    static void Blit(Texture& source, RenderTexture& destination, const Ref<Material>& material = nullptr,
                     int pass = 0);
    /// The same picture, but only the given pixels of `destination` are touched, or paid for.
    static void BlitWithin(const Rect& area, Texture& source, RenderTexture& destination,
                           const Ref<Material>& material = nullptr, int pass = 0);

    // Of the graphics device; empty or 0 without one.
    QV_PROPERTY static std::string DeviceName();
    QV_PROPERTY static std::string DeviceVendor();
    QV_PROPERTY static std::string DeviceVersion();
    QV_PROPERTY static int MaxTextureSize();
};

}  // namespace qv::engine
