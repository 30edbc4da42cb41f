#pragma once

#include "engine/render/command_buffer.h"

namespace qv::engine {

class Camera;
class Canvas;

/// What a render pass works with, for the time that one camera draws.
class RenderContext {
public:
    /// `temporaries` is storage to use, and is left empty.
    using Temporaries = std::vector<std::pair<int, Ref<RenderTexture>>>;
    RenderContext(Camera& camera, Canvas& canvas, Temporaries& temporaries)
        : mCamera(camera), mCanvas(canvas), mTemporaries(temporaries) {}
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    Camera& GetCamera() const { return mCamera; }
    /// The whole screen, with all that has been drawn on it so far.
    RenderTexture& Target() const;

    /// Runs the commands now. An image that is not there raises the invalid-operation error.
    void Execute(const CommandBuffer& commands);

private:
    void Run(const CommandBuffer::Acquire& command);
    void Run(const CommandBuffer::Release& command);
    void Run(const CommandBuffer::Copy& command);
    void Run(const CommandBuffer::SetGlobal& command);
    void Run(const CommandBuffer::Draw& command);

    RenderTexture& ImageOf(int image) const;
    Temporaries::iterator FindTemporary(int image) const;

    Camera& mCamera;
    Canvas& mCanvas;
    Temporaries& mTemporaries;
};

enum class QV_SCRIPT PassEvent {
    /// The camera has cleared, and drawn nothing yet.
    BeforeOpaque,
    /// The camera has drawn and its image effects have run; the next camera of the stack has not begun.
    AfterRendering,
};

/// Work that is done for every camera, once it has been given to `FrameRenderer::AddPass`.
class RenderPass : public Object {
public:
    PassEvent passEvent = PassEvent::AfterRendering;

    /// An error ends the pass and is logged; the frame goes on.
    virtual void Execute(RenderContext& context) = 0;
};

}  // namespace qv::engine
