/*
 * Lets code draw without a component, by reaching into the current FrameRenderer's queue and
 * canvas. Mesh draws wait in the queue until the cameras gather them, while blits go straight to
 * the canvas. The renderer or device is looked up afresh on each call, so nothing here holds on to
 * one that has gone.
 */
#include "engine/render/graphics.h"

#include "engine/render/device.h"
#include "engine/render/frame_renderer.h"

namespace qv::engine {

void Graphics::DrawMesh(Mesh& mesh, const Matrix& localToWorld, Material& material, int layer,
                        const Ref<PropertyBlock>& block) {
    FrameRenderer* renderer = FrameRenderer::Current();
    // With no renderer the draw is dropped, not kept for one that is made later.
    if (renderer) renderer->mQueue.AddForFrame(mesh, localToWorld, material, layer, block);
}

void Graphics::DrawMeshInstanced(Mesh& mesh, std::span<const Matrix> localToWorld, Material& material, int layer,
                                 const Ref<PropertyBlock>& block) {
    // Each matrix becomes an entry of its own, culled and sorted by its own position, with its own
    // copy of the block's values.
    for (const Matrix& instance : localToWorld) DrawMesh(mesh, instance, material, layer, block);
}

void Graphics::Blit(Texture& source, RenderTexture& destination, const Ref<Material>& material, int pass) {
    BlitWithin(AreaOf(destination), source, destination, material, pass);
}

void Graphics::BlitWithin(const Rect& area, Texture& source, RenderTexture& destination, const Ref<Material>& material,
                          int pass) {
    FrameRenderer* renderer = FrameRenderer::Current();
    if (renderer) renderer->mCanvas.Blit(area, source, destination, material.Get(), pass);
}

std::string Graphics::DeviceName() {
    return Device::Current() ? Device::Current()->Name() : "";
}

std::string Graphics::DeviceVendor() {
    return Device::Current() ? Device::Current()->Vendor() : "";
}

std::string Graphics::DeviceVersion() {
    return Device::Current() ? Device::Current()->Version() : "";
}

int Graphics::MaxTextureSize() {
    return Device::Current() ? Device::Current()->MaxTextureSize() : 0;
}

}  // namespace qv::engine
