/*
 * Blurs a camera's picture at a reduced size by drawing it back and forth between two temporary
 * images. The shader and the switch are checked for each picture, and without either the picture
 * is copied plainly. The material is made for the first blurred picture and reused until the
 * references are dropped.
 */
#include "scene/passes/gaussian_blur_effect.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/scope_exit.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace qv {

void GaussianBlurEffect::OnCreated() {
    if (!GaussianBlurShader) GaussianBlurShader = engine::Shader::Find(kShader);
}

void GaussianBlurEffect::DropReferences() {
    GaussianBlurShader = nullptr;
    curMaterial = nullptr;
}

void GaussianBlurEffect::ShowOrCloseGaussian(std::uint32_t, const Value& data) {
    isOpenGaussian = data.As<bool>();
}

void GaussianBlurEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    if (!GaussianBlurShader || !isOpenGaussian) return engine::Graphics::Blit(source, destination);
    if (!curMaterial) curMaterial = New<engine::Material>(GaussianBlurShader);
    curMaterial->SetFloat("_BlurSize", blurSpread);

    // A factor below 1 would divide by zero or grow the images.
    downSamplerate = 1.0f / static_cast<float>(std::max(downSample, 1));
    // With a `downSample` of 4, a picture of 1920 by 1080 is blurred at 480 by 270.
    mWidth = Truncate(static_cast<float>(source.Width()) * downSamplerate);
    mHeight = Truncate(static_cast<float>(source.Height()) * downSamplerate);
    const Ref<engine::RenderTexture> rtTempA = engine::RenderTexture::GetTemporary(mWidth, mHeight);
    const Ref<engine::RenderTexture> rtTempB = engine::RenderTexture::GetTemporary(mWidth, mHeight);
    // Runs when the function is left, so after the last copy has read `rtTempB`.
    const ScopeExit release([&] {
        engine::RenderTexture::ReleaseTemporary(rtTempA);
        engine::RenderTexture::ReleaseTemporary(rtTempB);
    });
    // Pass 0 writes `rtTempA` and pass 1 `rtTempB`, so each round ends in `rtTempB`, where the
    // next one starts.
    for (int i = 0; i < iterations; ++i) {
        engine::Graphics::Blit(i == 0 ? source : *rtTempB, *rtTempA, curMaterial, 0);
        engine::Graphics::Blit(*rtTempA, *rtTempB, curMaterial, 1);
    }
    // Without repetitions nothing was blurred into the images, and the picture goes through as it is.
    engine::Graphics::Blit(iterations > 0 ? *rtTempB : source, destination);
}

}  // namespace qv
