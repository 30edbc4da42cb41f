#pragma once

#include "engine/maths/rect.h"
#include "engine/render/batcher.h"
#include "engine/render/property_values.h"

namespace qv::engine {

class Device;
class RenderTexture;

struct DrawStatistics {
    /// The meshes that were in view.
    int meshes = 0;
    int drawCalls = 0;
    int triangles = 0;
};

/// The frame's picture, and the one way by which anything is drawn on it or on another texture. It runs no callback.
class Canvas {
public:
    /// With none, all is done but the rasterising.
    void UseDevice(Device* device) { mDevice = device; }
    BatchLimits& Limits() { return mBatcher.limits; }
    const DrawStatistics& Statistics() const { return mStatistics; }

    void BeginFrame(const Color& backdrop);

    /// It has the screen's size.
    RenderTexture& Frame();
    /// Makes another texture of that size the frame, and gives the one that was.
    Ref<RenderTexture> ExchangeFrame(Ref<RenderTexture> frame) { return std::exchange(mFrame, std::move(frame)); }

    void Clear(const Rect& area, const Color& color);
    /// `viewport` is where -1 to 1 of the view lands; only the pixels within `scissor` change.
    void Draw(std::span<const DrawItem> items, const Matrix& worldToView, const Rect& viewport, const Rect& scissor);
    /// See `Graphics::BlitWithin`.
    void Blit(const Rect& area, Texture& source, RenderTexture& destination, const Material* material, int pass);

private:
    void Submit(RenderTexture& target, const Rect& viewport, const Rect& scissor);
    const Mesh& WholeViewQuad();

    Device* mDevice = nullptr;
    Batcher mBatcher;
    DrawStatistics mStatistics;
    Ref<RenderTexture> mFrame;
    Ref<Mesh> mQuad;
    PropertyValues mBlitValues;
};

/// All its pixels.
Rect AreaOf(const Texture& texture);

}  // namespace qv::engine
