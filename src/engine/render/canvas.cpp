/*
 * Owns the frame's picture and turns draw items into work for the device. Draw and Blit share one
 * batcher, whose result Submit counts and, if there is a device, draws before the next build
 * replaces it. BeginFrame comes first in a frame, since it resets the counts and drops a picture
 * of the wrong size, which Frame then makes anew.
 */
#include "engine/render/canvas.h"

#include "base/scope_exit.h"
#include "engine/render/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/screen.h"

namespace qv::engine {

Rect AreaOf(const Texture& texture) {
    return {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

void Canvas::BeginFrame(const Color& backdrop) {
    mStatistics = {};
    if (mFrame && glm::ivec2(mFrame->Width(), mFrame->Height()) != Screen::Size()) mFrame = nullptr;
    Clear(AreaOf(Frame()), backdrop);
}

RenderTexture& Canvas::Frame() {
    if (!mFrame) {
        mFrame = New<RenderTexture>(Screen::Width(), Screen::Height());
        mFrame->Name("Frame");
    }
    return *mFrame;
}

void Canvas::Clear(const Rect& area, const Color& color) {
    if (mDevice) mDevice->Clear(Frame(), area, color.WithAlpha(1));
}

void Canvas::Draw(std::span<const DrawItem> items, const Matrix& worldToView, const Rect& viewport,
                  const Rect& scissor) {
    mStatistics.meshes += static_cast<int>(items.size());
    mBatcher.Build(items, worldToView, 0);
    Submit(Frame(), viewport, scissor);
}

void Canvas::Blit(const Rect& area, Texture& source, RenderTexture& destination, const Material* material, int pass) {
    if (&source == &destination) throw ArgumentError("A texture cannot be copied onto itself.", "destination");
    // Without a shader this is a plain copy by the device, which adds nothing to the statistics.
    if (!material || !material->GetShader()) {
        if (mDevice) mDevice->Copy(source, &destination, AreaOf(destination), area);
        return;
    }
    if (!InRange(pass, material->GetShader()->Source().passCount)) ThrowArgumentOutOfRange("pass");

    mBlitValues.textures.Set(kMainTextureId, &source);
    // Runs on a throw as well, so the source does not linger in the values until the next blit.
    const ScopeExit release([this] { mBlitValues.Clear(); });
    const Matrix identity(1);
    const DrawItem item{&WholeViewQuad(), &identity, material, &mBlitValues};
    mBatcher.Build({&item, 1}, identity, pass);
    Submit(destination, AreaOf(destination), area);
}

void Canvas::Submit(RenderTexture& target, const Rect& viewport, const Rect& scissor) {
    if (mBatcher.Batches().empty()) return;
    mStatistics.drawCalls += static_cast<int>(mBatcher.Batches().size());
    mStatistics.triangles += static_cast<int>(mBatcher.Indices().size() / 3);
    if (mDevice) mDevice->Draw(mBatcher, target, viewport, scissor);
}

const Mesh& Canvas::WholeViewQuad() {
    if (!mQuad || !mQuad->IsDrawable()) {
        mQuad = New<Mesh>();
        // From -1 to 1 both ways, which under Blit's identity matrices fills the whole viewport.
        mQuad->Quad({-1, -1, 2, 2});
    }
    return *mQuad;
}

}  // namespace qv::engine
