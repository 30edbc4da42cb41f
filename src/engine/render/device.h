#pragma once

#include <array>
#include <string>

#include "engine/image/image.h"
#include "engine/maths/rect.h"
#include "engine/render/batcher.h"
#include "engine/render/programs.h"

namespace qv::engine {

class RenderTexture;

/// The graphics device behind the context that is current, which must outlive it. One at a time, on the main thread.
class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Null if there is none.
    static Device* Current();

    std::string Name() const;
    std::string Vendor() const;
    std::string Version() const;
    int MaxTextureSize() const;
    /// What draws fastest on it.
    BatchLimits BestLimits() const;
    bool Compiles(const Shader& shader);

    void Clear(Texture& target, const Rect& area, const Color& color);
    void Draw(const Batcher& batches, RenderTexture& target, const Rect& viewport, const Rect& scissor);
    /// Stretches all of `source` over `area` of `target`, which is null for the window.
    void Copy(Texture& source, RenderTexture* target, const Rect& area, const Rect& scissor);
    /// To black. Null is the window.
    void Wipe(RenderTexture* target);
    /// Sets the device to work on all that it has been given.
    void Flush();
    /// The same, and waits until it is done.
    void Finish();

    /// Whether the texture's pixels are here. The next three are for such textures only.
    bool Holds(const Texture& texture) const;
    void Write(Texture& texture, int x, int y, const Image& patch);
    Image Read(Texture& texture);
    void Free(Texture& texture);

private:
    void Admit(Texture& texture);
    unsigned FramebufferOf(Texture* texture);
    void DrawBatch(const Batch& batch, int slots);
    void Bind(int unit, const Texture& texture);

    unsigned mSerial;
    bool mIsSoftware;
    Programs mPrograms;
    unsigned mVertexArray = 0;
    std::array<unsigned, 2> mBuffers{};
    std::array<unsigned, 4> mSamplers{};
};

}  // namespace qv::engine
