#pragma once

#include <memory>
#include <span>

#include "engine/image/image.h"
#include "engine/maths/rect.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_queue.h"
#include "engine/render/render_pass.h"

namespace qv::engine {

class Camera;
class Device;
class ImageEffect;
class Renderer;
class Window;

/// Positions are in screen pixels from the TOP left, as a GUI has them. Uvs are the texture's own, v upward.
struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

/// Draws the frames. There is one at a time; it goes before its window, and engine objects may outlive it.
///
///     world.onDraw += [&] { renderer.Draw(); };
///     world.onFrameEnd += [&] { renderer.Present(); };
class FrameRenderer {
public:
    /// Without a window it culls, sorts, batches and runs every callback, but makes no pixels.
    explicit FrameRenderer(Window* window);
    ~FrameRenderer();

    /// Null if there is none.
    static FrameRenderer* Current();

    /// Passes of the same event run in the order they were added.
    void AddPass(const Ref<RenderPass>& pass);
    void RemovePass(const Ref<RenderPass>& pass);

    /// Has every camera draw, and forgets the one-frame draws.
    void Draw();
    /// Between `Draw` and `Present`: blends triangles over all that is there, within `scissor` (from the top left too).
    /// No texture means white.
    void DrawOverlay(std::span<const OverlayVertex> vertices, std::span<const std::uint16_t> indices,
                     const Ref<Texture>& texture, const Rect& scissor);
    /// Shows the frame in the window.
    void Present();

    /// The last frame, opaque, at the screen's size: its pixels are screen points.
    Image ReadFrame();
    /// The same as the window shows it, at the window's size.
    Image ReadWindow();

    /// Of the last frame.
    const DrawStatistics& Statistics() const { return mCanvas.Statistics(); }
    /// For measuring: what is batched, and whether the batches are then rasterised, and when that is done.
    BatchLimits& Limits() { return mCanvas.Limits(); }
    void Rasterise(bool rasterise);
    void WaitForDevice();

private:
    friend class Graphics;

    void BeginFrame();
    void DrawStack(Camera& base);
    void DrawCamera(Camera& camera);
    void NotifyRenderers(const Camera& camera);
    void RunPasses(PassEvent event, RenderContext& context);
    void RunImageEffects(const Camera& camera);
    void FillOverlayMesh(std::span<const OverlayVertex> vertices, std::span<const std::uint16_t> indices);
    void FitFrameInto(RenderTexture* window);

    Window* mWindow;
    std::unique_ptr<Device> mDevice;
    Canvas mCanvas;
    DrawQueue mQueue;
    std::vector<Ref<RenderPass>> mPasses;
    Ref<Material> mOverlayMaterial;
    Ref<Mesh> mOverlayMesh;
    MeshLists mOverlayLists;

    // Kept from frame to frame for their storage. Callbacks may change anything, so they are run from snapshots.
    std::vector<Ref<Camera>> mBaseCameras;
    std::vector<Ref<Camera>> mStack;
    std::vector<Ref<Renderer>> mToNotify;
    std::vector<Ref<RenderPass>> mPassesToRun;
    std::vector<Ref<ImageEffect>> mEffects;
    RenderContext::Temporaries mTemporaries;
};

}  // namespace qv::engine
