/*
 * Replays recorded commands for one camera by sending each to the Run overload for its type.
 * Temporary images are kept as pairs of command id and texture in storage borrowed from the
 * caller; acquiring adds a pair, releasing removes it, and copies look their images up there.
 * Commands therefore depend on their order, and an unreleased image lasts across Execute calls
 * until the context is destroyed.
 */
#include "engine/render/render_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"

namespace qv::engine {

RenderContext::~RenderContext() {
    // Whatever the commands did not release goes back here, also when one of them threw.
    for (const auto& temporary : mTemporaries) RenderTexture::ReleaseTemporary(temporary.second);
    mTemporaries.clear();
}

RenderTexture& RenderContext::Target() const {
    return mCanvas.Frame();
}

void RenderContext::Execute(const CommandBuffer& commands) {
    // By index: a command may write to the log, whose listeners may record.
    for (std::size_t i = 0; i < commands.mCommands.size(); ++i) {
        std::visit([this](const auto& command) { Run(command); }, commands.mCommands[i]);
    }
}

void RenderContext::Run(const CommandBuffer::Acquire& command) {
    // Acquiring an id again gives back its earlier texture first, so an id has at most one entry.
    Run(CommandBuffer::Release{command.image});
    mTemporaries.emplace_back(command.image,
                              RenderTexture::GetTemporary(command.width, command.height, command.filter));
}

void RenderContext::Run(const CommandBuffer::Release& command) {
    const auto temporary = FindTemporary(command.image);
    // Releasing an id that is not held does nothing, which lets Acquire call this unconditionally.
    if (temporary == mTemporaries.end()) return;
    RenderTexture::ReleaseTemporary(temporary->second);
    mTemporaries.erase(temporary);
}

void RenderContext::Run(const CommandBuffer::Copy& command) {
    RenderTexture& destination = ImageOf(command.destination);
    mCanvas.Blit(AreaOf(destination), ImageOf(command.source), destination, command.material.Get(), command.pass);
}

void RenderContext::Run(const CommandBuffer::SetGlobal& command) {
    Shader::SetGlobalFloat(command.id, command.value);
}

void RenderContext::Run(const CommandBuffer::Draw& command) {
    const DrawItem item{command.mesh.Get(), &command.localToWorld, command.material.Get(), &command.overrides};
    if (!DrawItem::CanDraw(item.mesh, item.material)) return;
    mCanvas.Draw({&item, 1}, mCamera.WorldToView(), mCamera.PixelRect(), mCamera.PixelRect());
}

RenderTexture& RenderContext::ImageOf(int image) const {
    if (image == CommandBuffer::kCameraTarget) return Target();
    const auto temporary = FindTemporary(image);
    if (temporary == mTemporaries.end()) throw InvalidOperationError("A command uses an image that it never got.");
    return *temporary->second;
}

RenderContext::Temporaries::iterator RenderContext::FindTemporary(int image) const {
    return std::ranges::find(mTemporaries, image, &Temporaries::value_type::first);
}

}  // namespace qv::engine
