/*
 * Passes a camera's picture through a grey material, handing it the current amount at each draw so
 * that a changed field shows in the next picture. With no material the picture goes through
 * unchanged.
 */
#include "ui/effects/screen_gray_effect.h"

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace qv {

void ScreenGrayEffect::OnCreated() {
    if (!grayShader) grayShader = engine::Shader::Find(kShader);
    if (!grayShader || !grayShader->IsSupported()) Enabled(false);
}

Ref<engine::Material> ScreenGrayEffect::material() {
    if (!mMaterial && grayShader) mMaterial = New<engine::Material>(grayShader);
    return mMaterial;
}

void ScreenGrayEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    const Ref<engine::Material> grey = material();
    // The destination must be filled even when there is nothing to grey with.
    if (!grey) return engine::Graphics::Blit(source, destination);
    grey->SetFloat("_LuminosityAmount", grayScaleAmount);
    engine::Graphics::Blit(source, destination, grey);
}

void ScreenGrayEffect::DropReferences() {
    grayShader = nullptr;
    mMaterial = nullptr;
}

}  // namespace qv
