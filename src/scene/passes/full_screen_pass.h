#pragma once

#include "engine/render/command_buffer.h"
#include "engine/render/render_pass.h"

namespace qv {

/// A pass that copies the camera's whole picture through a material and back. Without a usable material it is
/// skipped.
class QV_SCRIPT FullScreenPass : public engine::RenderPass {
public:
    /// Images by the number of `engine::CommandBuffer`; both are the camera's target.
    void Setup(int source, int destination) {
        mSource = source;
        dest = destination;
    }
    void Configure() {}

    QV_PROPERTY engine::FilterMode passfiltermode() const { return mFilterMode; }
    QV_PROPERTY void passfiltermode(engine::FilterMode mode) { mFilterMode = mode; }
    QV_PROPERTY int soure() const { return mSource; }
    QV_PROPERTY void soure(int source) { mSource = source; }

    Ref<engine::Material> passMat;
    int dest = engine::CommandBuffer::kCameraTarget;

protected:
    /// `given`, or else a new material of the shader.
    FullScreenPass(engine::PassEvent event, const Ref<engine::Material>& given, std::string_view shader);

    /// Whether the material can draw at all.
    bool CanShade() const;
    /// The recording to fill, emptied.
    engine::CommandBuffer& Commands();

    engine::FilterMode mFilterMode = engine::FilterMode::Bilinear;
    int mSource = engine::CommandBuffer::kCameraTarget;

private:
    Ref<engine::CommandBuffer> mCommands = New<engine::CommandBuffer>();
};

}  // namespace qv
