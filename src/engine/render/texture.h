#pragma once

#include <span>

#include "engine/image/image.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

enum class QV_SCRIPT FilterMode { Point, Bilinear };
enum class QV_SCRIPT WrapMode { Clamp, Repeat };

/// Pixels that can be drawn with: 32-bit colour, no mipmaps, v running upward. They go to the graphics device when
/// they are first needed there, so a texture can be made, changed and destroyed without one.
class QV_SCRIPT Texture : public EngineObject {
public:
    ~Texture() override;

    QV_PROPERTY int Width() const { return mWidth; }
    QV_PROPERTY int Height() const { return mHeight; }

    QV_PROPERTY FilterMode Filter() const { return mFilter; }
    QV_PROPERTY void Filter(FilterMode filter) { mFilter = filter; }
    QV_PROPERTY WrapMode Wrap() const { return mWrap; }
    QV_PROPERTY void Wrap(WrapMode wrap) { mWrap = wrap; }

    /// Whether every pixel that it was given has full alpha, so that nothing drawn before it shows through it. One
    /// made transparent, or drawn into, is not.
    QV_NATIVE bool IsOpaque() const { return mOpaque; }

    /// The bottom row first. It waits for the device, so it is not for every frame.
    std::vector<Color32> GetPixels();
    QV_NATIVE Image Read();

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Texture; }
    QV_NATIVE std::int64_t MemoryBytes() const override;

protected:
    /// Transparent black. Raises the argument-out-of-range error unless both sides are from 1 to 8192.
    Texture(int width, int height, std::string_view name);

    void Replace(Image pixels);
    void Overwrite(int x, int y, const Image& patch);

private:
    friend class Device;

    /// What one device holds of the texture. Its names mean nothing to a later device.
    struct Residence {
        unsigned device = 0;
        unsigned texture = 0;
        unsigned framebuffer = 0;
    };

    void Dismantle() override;
    void Resize(int width, int height);
    void LeaveDevice();

    int mWidth = 0;
    int mHeight = 0;
    FilterMode mFilter = FilterMode::Bilinear;
    WrapMode mWrap = WrapMode::Clamp;
    Image mWaiting;  // The pixels until the device has them; empty for transparent black.
    bool mOpaque = false;
    Residence mResidence;
};

/// A texture whose pixels come from memory.
class QV_SCRIPT Texture2D final : public Texture {
public:
    /// Transparent black.
    Texture2D(int width, int height) : Texture(width, height, {}) {}
    QV_NATIVE explicit Texture2D(Image pixels, std::string_view name = {});

    /// One white pixel, shared by all.
    QV_PROPERTY static Ref<Texture2D> White();

    /// Overwrites an area that lies inside the texture, from its bottom row up.
    void SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
    QV_NATIVE void SetPixels(int x, int y, const Image& patch) { Overwrite(x, y, patch); }
    /// Takes new pixels of any size, and stays the same object to all that use it.
    QV_NATIVE void Assign(Image pixels) { Replace(std::move(pixels)); }
};

/// A texture that can be drawn into; see `Graphics::Blit`.
class QV_SCRIPT RenderTexture final : public Texture {
public:
    /// Transparent black.
    RenderTexture(int width, int height) : Texture(width, height, {}) {}

    /// One that was released lately, with whatever it then held, or else a new one. A side below 1 counts as 1.
    static Ref<RenderTexture> GetTemporary(int width, int height, FilterMode filter = FilterMode::Bilinear);
    /// Null changes nothing.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// Once a frame: lets go of the temporaries that nobody has asked for in a while.
    QV_NATIVE static void AgeTemporaries();
};

}  // namespace qv::engine
