#pragma once

#include "engine/render/camera.h"

namespace qv {

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// An image effect on a camera: blurs its finished picture while switched on, and otherwise copies it unchanged.
class QV_SCRIPT GaussianBlurEffect final : public engine::ImageEffect {
public:
    static constexpr std::string_view kShader = "Effect/GaussianBlur3";

    /// Looked up by name when the component is created, unless it has been set.
    Ref<engine::Shader> GaussianBlurShader;
    float blurSpread = 1;
    int iterations = 4;
    /// How much smaller the blurred images are.
    int downSample = 4;
    bool isOpenGaussian = false;

    void SetGaussianVisible(bool isShow) { isOpenGaussian = isShow; }
    /// For use as an event handler: `data` is the switch, and `id` changes nothing.
    void ShowOrCloseGaussian(std::uint32_t id, const Value& data);

    QV_NATIVE void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

    // The size of the blurred images last made.
    QV_PROPERTY int rtW() const { return mWidth; }
    QV_PROPERTY int rtH() const { return mHeight; }

private:
    void OnCreated() override;
    void DropReferences() override;

    Ref<engine::Material> curMaterial;
    float downSamplerate = 0.25f;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace qv
