#pragma once

#include "engine/render/camera.h"

namespace qv::engine {
class Material;
class Shader;
}  // namespace qv::engine

namespace qv {

/// Turns a camera's picture grey by `grayScaleAmount` while enabled. Without a shader that the device can draw with, it
/// disables itself when it is created.
class QV_SCRIPT ScreenGrayEffect final : public engine::ImageEffect {
public:
    static constexpr std::string_view kShader = "Custom/ScreenGray";

    ScreenGrayEffect() = default;

    Ref<engine::Shader> grayShader;
    /// 0 keeps the colours, 1 is all grey.
    float grayScaleAmount = 1;

    /// Made from the shader on first use, and neither shown nor saved.
    QV_PROPERTY Ref<engine::Material> material();

    QV_NATIVE void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

protected:
    void OnCreated() override;
    void OnDeactivated() override { mMaterial = nullptr; }
    void DropReferences() override;

private:
    Ref<engine::Material> mMaterial;
};

}  // namespace qv
