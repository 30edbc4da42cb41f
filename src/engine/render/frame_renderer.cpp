/*
 * Turns the active cameras into one frame, then shows it in the window or reads it back. Draw
 * takes the base cameras by depth; each brings its stack of overlays, and DrawCamera runs passes,
 * renderer callbacks, the gathered queue and image effects for one camera at a time. Callbacks run
 * in the middle of this, so whether a camera, renderer or effect is still active is asked again
 * when its turn comes. Without a window there is no device, and the methods that need one return
 * early or fall back.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "engine/render/camera.h"
#include "engine/render/device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/window/window.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"

namespace qv::engine {
namespace {

constinit FrameRenderer* gCurrent = nullptr;

/// Visits a snapshot's objects that are still there when their turn comes, and empties it. An error ends one visit.
template <class T, class Visit>
void VisitAndClear(std::vector<Ref<T>>& snapshot, Visit visit) {
    // A visit must not append to the snapshot it is called from: that could move the vector under
    // this loop.
    for (const Ref<T>& object : snapshot) {
        if (object) RunLogged([&] { visit(*object); });
    }
    snapshot.clear();
}

Image Opaque(Image image) {
    for (Color32& pixel : image.Pixels()) pixel.a = 255;
    return image;
}

}  // namespace

FrameRenderer::FrameRenderer(Window* window) : mWindow(window) {
    if (gCurrent) throw InvalidOperationError("There is a frame renderer already.");
    if (window) {
        mDevice = std::make_unique<Device>();
        mCanvas.UseDevice(mDevice.get());
        mCanvas.Limits() = mDevice->BestLimits();
        Screen::Reset(window->DescribeDisplay());
        Screen::WindowResized(window->Size());
    }
    // Set last, so a constructor that throws while making the device leaves no current renderer
    // behind.
    gCurrent = this;
}

FrameRenderer::~FrameRenderer() {
    // From here on Graphics finds no renderer. The members then go in reverse order of
    // declaration, so the canvas and the overlay's mesh and material go before the device.
    gCurrent = nullptr;
}

FrameRenderer* FrameRenderer::Current() {
    return gCurrent;
}

void FrameRenderer::AddPass(const Ref<RenderPass>& pass) {
    mPasses.emplace_back(&*pass);
}

void FrameRenderer::RemovePass(const Ref<RenderPass>& pass) {
    // Takes out each entry for this pass, so one call undoes adding it twice.
    std::erase(mPasses, pass);
}

void FrameRenderer::Rasterise(bool rasterise) {
    mCanvas.UseDevice(rasterise ? mDevice.get() : nullptr);
}

void FrameRenderer::WaitForDevice() {
    if (mDevice) mDevice->Finish();
}

void FrameRenderer::Draw() {
    BeginFrame();
    // Sorted by insertion, which is stable without allocating and copes with a depth that is not a number.
    for (Camera* camera : Camera::Active()) {
        if (camera->isOverlay) continue;
        // The place is before the first camera that is strictly deeper. Depths 1, 0, 1 become 0,
        // 1, 1, with the two equal ones in the order they came.
        const auto later =
            std::ranges::find_if(mBaseCameras, [&](auto& other) { return other->depth > camera->depth; });
        mBaseCameras.insert(later, camera);
    }
    VisitAndClear(mBaseCameras, [this](Camera& base) { DrawStack(base); });
    // Only after the last camera, so that a mesh queued once reaches each camera that shows its
    // layer, and one queued by a callback can still reach the camera being drawn.
    mQueue.EndFrame();
}

void FrameRenderer::BeginFrame() {
    if (mWindow) Screen::WindowResized(mWindow->Size());
    RenderTexture::AgeTemporaries();
    Shader::SetGlobalFloat(kTimeId, Time::Now());
    mCanvas.BeginFrame(Screen::Backdrop());
}

void FrameRenderer::DrawStack(Camera& base) {
    if (!base.IsActiveAndEnabled()) return;
    if (base.clears) mCanvas.Clear(base.PixelRect(), base.background);

    // The base goes first and the overlays follow in list order, on top of it. Entries that are
    // null or not overlays are skipped, and an overlay's own stack is not followed.
    mStack.emplace_back(&base);
    if (base.stack) {
        for (const Ref<Camera>& camera : base.stack->Span()) {
            if (camera && camera->isOverlay) mStack.push_back(camera);
        }
    }
    VisitAndClear(mStack, [this](Camera& camera) { DrawCamera(camera); });
}

void FrameRenderer::DrawCamera(Camera& camera) {
    if (!camera.IsActiveAndEnabled()) return;
    RenderContext context(camera, mCanvas, mTemporaries);
    RunPasses(PassEvent::BeforeOpaque, context);
    NotifyRenderers(camera);

    // Asked again, since a pass or a renderer's callback may just have switched the camera off. No
    // callback may come between Gather and the canvas reading its span.
    if (!camera.IsActiveAndEnabled()) return;
    mCanvas.Draw(mQueue.Gather(camera), camera.WorldToView(), camera.PixelRect(), camera.PixelRect());
    RunImageEffects(camera);
    RunPasses(PassEvent::AfterRendering, context);
}

void FrameRenderer::NotifyRenderers(const Camera& camera) {
    for (Renderer* renderer : Renderer::Active()) {
        // Culling has not happened yet, so renderers outside the view are notified too, as long as
        // the camera shows their layer.
        if (renderer->onWillRender && camera.ShowsLayer(renderer->Owner()->Layer())) mToNotify.emplace_back(renderer);
    }
    VisitAndClear(mToNotify, [](Renderer& renderer) {
        if (renderer.IsActiveAndEnabled()) renderer.onWillRender();
    });
}

void FrameRenderer::RunPasses(PassEvent event, RenderContext& context) {
    // Copied afresh for each event: a pass for AfterRendering that is added during BeforeOpaque
    // still runs for this same camera.
    mPassesToRun = mPasses;
    VisitAndClear(mPassesToRun, [&](RenderPass& pass) {
        if (pass.passEvent == event && context.GetCamera().IsActiveAndEnabled()) pass.Execute(context);
    });
}

void FrameRenderer::RunImageEffects(const Camera& camera) {
    if (!camera.Owner()) return;
    for (const Ref<Component>& component : camera.Owner()->Components()) {
        if (auto effect = As<ImageEffect>(component)) mEffects.push_back(std::move(effect));
    }
    VisitAndClear(mEffects, [this](ImageEffect& effect) {
        if (!effect.IsActiveAndEnabled()) return;
        const Ref<RenderTexture> source = &mCanvas.Frame();
        Ref<RenderTexture> spare = RenderTexture::GetTemporary(source->Width(), source->Height());
        // Captures `spare` by reference, so it releases whichever texture is there at the end.
        // After a normal run that is the old frame; if the effect throws, it is the unused target,
        // and the frame stays as it was.
        const ScopeExit release([&] { RenderTexture::ReleaseTemporary(spare); });
        effect.OnRenderImage(*source, *spare);
        spare = mCanvas.ExchangeFrame(spare);
    });
}

void FrameRenderer::DrawOverlay(std::span<const OverlayVertex> vertices, std::span<const std::uint16_t> indices,
                                const Ref<Texture>& texture, const Rect& scissor) {
    if (!mOverlayMaterial) mOverlayMaterial = New<Material>(Shader::Find(Shader::kPlain));
    FillOverlayMesh(vertices, indices);
    if (!DrawItem::CanDraw(mOverlayMesh.Get(), mOverlayMaterial.Get())) return;
    mOverlayMaterial->MainTexture(texture);

    const Rect screen = AreaOf(mCanvas.Frame());
    // Maps pixels from the top left to -1..1 with y up. On an 800 by 600 frame, (0, 0) becomes
    // (-1, 1) and (800, 600) becomes (1, -1).
    const Matrix toView = Compose({-1, 1, 0}, kNoRotation, {2 / screen.width, -2 / screen.height, 1});
    const Matrix identity(1);
    const PropertyValues none;
    const DrawItem item{mOverlayMesh.Get(), &identity, mOverlayMaterial.Get(), &none};
    // The scissor is turned to count from the bottom: at height 600, y 10 with height 100 ends at
    // 110, so it starts at 490.
    mCanvas.Draw({&item, 1}, toView, screen,
                 {scissor.x, screen.height - scissor.YMax(), scissor.width, scissor.height});
    // The material is kept for the next call, but the caller's texture should not be held with it.
    mOverlayMaterial->MainTexture(nullptr);
}

/// Takes only the run of vertices that the indices name: a GUI draws many short runs out of one long list.
void FrameRenderer::FillOverlayMesh(std::span<const OverlayVertex> vertices, std::span<const std::uint16_t> indices) {
    if (!mOverlayMesh) mOverlayMesh = New<Mesh>();
    mOverlayLists.Clear();
    // The smallest and largest of an empty list are undefined. The empty lists are still copied
    // below, so the previous run is not drawn again.
    if (!indices.empty()) {
        const auto [first, last] = std::ranges::minmax(indices);
        if (last >= vertices.size()) ThrowArgumentOutOfRange("indices");
        for (const OverlayVertex& vertex : vertices.subspan(first, last - first + 1)) {
            mOverlayLists.AddVertex({vertex.position, 0}, vertex.uv, vertex.color);
        }
        // Indices are shifted to the copied run: 400, 401, 402 take three vertices and become 0,
        // 1, 2.
        for (const int index : indices) mOverlayLists.indices.push_back(index - first);
    }
    mOverlayLists.CopyTo(*mOverlayMesh);
}

void FrameRenderer::Present() {
    if (!mDevice) return;
    // A device is made only along with a window, so mWindow needs no check of its own here.
    if (mWindow->IsHeadless()) return mDevice->Flush();
    FitFrameInto(nullptr);
    mWindow->Swap();
}

Image FrameRenderer::ReadFrame() {
    return Opaque(mCanvas.Frame().Read());
}

Image FrameRenderer::ReadWindow() {
    if (!mDevice) return ReadFrame();
    const auto window = New<RenderTexture>(mWindow->Size().x, mWindow->Size().y);
    FitFrameInto(window.Get());
    return Opaque(window->Read());
}

/// Null is the window itself.
void FrameRenderer::FitFrameInto(RenderTexture* window) {
    const Rect area = Screen::AreaInWindow();
    // The area need not cover the whole target, so what lies around it is wiped before the copy.
    mDevice->Wipe(window);
    mDevice->Copy(mCanvas.Frame(), window, area, area);
}

}  // namespace qv::engine
