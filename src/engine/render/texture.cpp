/*
 * Keeps a texture's pixels in memory until a device holds them, and sends reads and writes to
 * whichever place has them now. Replace swaps the pixels as a whole, and Overwrite changes an
 * area. Render textures can also be borrowed: ReleaseTemporary puts one on a shared idle list,
 * GetTemporary takes a fitting one off it, and AgeTemporaries drops those that have lain there too
 * long.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/device.h"

namespace qv::engine {
namespace {

// An entry goes once its count exceeds this, so at the 31st AgeTemporaries after its release.
constexpr int kFramesToKeepTemporaries = 30;

struct IdleTemporary {
    Ref<RenderTexture> texture;
    int idleFrames = 0;
};

std::vector<IdleTemporary>& IdleTemporaries() {
    static std::vector<IdleTemporary> idle;
    return idle;
}

bool AllOpaque(const Image& image) {
    return std::ranges::all_of(image.Pixels(), [](Color32 pixel) { return pixel.a == 255; });
}

/// Null unless the texture's pixels are on the device that there is now.
Device* HolderOf(const Texture& texture) {
    Device* device = Device::Current();
    return device && device->Holds(texture) ? device : nullptr;
}

}  // namespace

Texture::Texture(int width, int height, std::string_view name) : EngineObject(name) {
    Resize(width, height);
}

Texture::~Texture() {
    LeaveDevice();
}

std::vector<Color32> Texture::GetPixels() {
    const Image image = Read();
    return {image.Pixels().begin(), image.Pixels().end()};
}

Image Texture::Read() {
    RequireAlive();
    if (Device* device = HolderOf(*this)) return device->Read(*this);
    // An empty mWaiting stands for transparent black, so the caller gets a full-sized image
    // instead of an empty one.
    return mWaiting.IsEmpty() ? Image(mWidth, mHeight) : mWaiting;
}

std::int64_t Texture::MemoryBytes() const {
    return EngineObject::MemoryBytes() + std::int64_t{mWidth} * mHeight * 4;
}

void Texture::Replace(Image pixels) {
    RequireAlive();
    // Comes first because it may throw, and then the old pixels and the device's copy are still in
    // place.
    Resize(pixels.Width(), pixels.Height());
    // Were the old copy left on the device, Read would go on returning it instead of mWaiting.
    LeaveDevice();
    mOpaque = AllOpaque(pixels);
    mWaiting = std::move(pixels);
}

void Texture::Overwrite(int x, int y, const Image& patch) {
    RequireAlive();
    // This also refuses a patch that is too wide: 300 texels on a texture of 256 make the limit
    // -44, which no x from 0 up can meet.
    if (x < 0 || x > mWidth - patch.Width()) ThrowArgumentOutOfRange("x");
    if (y < 0 || y > mHeight - patch.Height()) ThrowArgumentOutOfRange("y");
    if (patch.IsEmpty()) return;
    // An opaque patch never makes a texture opaque again, even if it covers all of it; Replace
    // judges afresh.
    mOpaque = mOpaque && AllOpaque(patch);
    if (Device* device = HolderOf(*this)) return device->Write(*this, x, y, patch);
    // Paste needs real pixels beneath it, so the transparent black is spelt out first.
    if (mWaiting.IsEmpty()) mWaiting = Image(mWidth, mHeight);
    mWaiting.Paste(x, y, patch);
}

void Texture::Dismantle() {
    LeaveDevice();
    mWaiting = {};
}

void Texture::Resize(int width, int height) {
    // Both sides are checked before either is stored, so a refusal changes nothing.
    if (width < 1 || width > Image::kLongestSide) ThrowArgumentOutOfRange("width");
    if (height < 1 || height > Image::kLongestSide) ThrowArgumentOutOfRange("height");
    mWidth = width;
    mHeight = height;
}

void Texture::LeaveDevice() {
    if (Device* device = HolderOf(*this)) device->Free(*this);
    mResidence = {};
}

Texture2D::Texture2D(Image pixels, std::string_view name) : Texture(pixels.Width(), pixels.Height(), name) {
    // The base has read the size from `pixels` by now, so they can be moved away.
    Replace(std::move(pixels));
}

Ref<Texture2D> Texture2D::White() {
    static Ref<Texture2D> white;
    if (!white) white = New<Texture2D>(Image(1, 1, Color::White()), "White");
    return white;
}

void Texture2D::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    Image patch(width, height);
    if (pixels.size() != patch.Pixels().size()) throw ArgumentError("There must be width x height of them.", "pixels");
    std::ranges::copy(pixels, patch.Pixels().begin());
    Overwrite(x, y, patch);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, FilterMode filter) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto& idle = IdleTemporaries();
    const auto fit = std::ranges::find_if(idle, [&](const IdleTemporary& entry) {
        return entry.texture && entry.texture->Width() == width && entry.texture->Height() == height;
    });
    Ref<RenderTexture> texture = fit == idle.end() ? New<RenderTexture>(width, height) : fit->texture;
    // The reference was copied out above, because erasing ends the entry that `fit` points to.
    if (fit != idle.end()) idle.erase(fit);
    // Idle textures are matched by size alone, so the last borrower's filter and wrap mode have to
    // be replaced.
    texture->Filter(filter);
    texture->Wrap(WrapMode::Clamp);
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    auto& idle = IdleTemporaries();
    // A texture released twice must not be listed twice, or two borrowers would be given the same
    // one.
    if (!texture || std::ranges::any_of(idle, [&](const auto& entry) { return entry.texture == texture; })) return;
    idle.push_back({texture});
}

void RenderTexture::AgeTemporaries() {
    for (IdleTemporary& entry : IdleTemporaries()) ++entry.idleFrames;
    std::erase_if(IdleTemporaries(), [](const auto& entry) { return entry.idleFrames > kFramesToKeepTemporaries; });
}

}  // namespace qv::engine
