#include "engine/text/font.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/file.h"
#include "engine/render/material.h"
#include "engine/text/typeface.h"
#include "engine/world/log.h"
#include "engine/world/world.h"

namespace qv::engine {
namespace {

constexpr int kFirstSide = 512;
constexpr int kLastSide = 4096;
constexpr int kMargin = 1;
// Between quads, so that an outline, which looks a pixel beyond its own, never finds a neighbour.
constexpr int kGap = 1;
// White even where it is clear: filtering would otherwise darken the edges.
constexpr Color32 kClear(255, 255, 255, 0);

int Clamped(int size) {
    return std::clamp(size, 1, Typeface::kLargestSize);
}

// Its first corner stays clear, for the glyphs that have no room yet.
ShelfPacker NewPacker(int side) {
    ShelfPacker packer(side);
    packer.Take(4, 4);
    return packer;
}

Image WithMargin(const Typeface::Picture& picture) {
    Image image(picture.width + 2 * kMargin, picture.height + 2 * kMargin, kClear);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            image.At(x + kMargin, y + kMargin).a = picture.coverage[y * picture.width + x];
        }
    }
    return image;
}

Ref<Font> LoadInstalled() {
    try {
        const std::string file = ReadFile(Font::kInstalledFile);
        auto font = New<Font>(New<Typeface>(std::vector<std::uint8_t>(file.begin(), file.end())));
        font->Name(StemOf(Font::kInstalledFile));
        return font;
    } catch (const Error& error) {
        Log::Error(fmt::format("Cannot load the installed font: {}", error.Message()));
        return nullptr;
    }
}

}  // namespace

Ref<Font> Font::Find(std::string_view name) {
    static auto& installed = *new Ref<Font>;
    for (const Ref<EngineObject>& font : Census::OfKind(ObjectKind::Font)) {
        if (font->Name() == name) return As<Font>(font);
    }
    if (!installed) installed = LoadInstalled();
    return installed;
}

Font::Font(Ref<Typeface> typeface)
    : mTypeface(std::move(typeface)),
      mTexture(New<Texture2D>(Image(kFirstSide, kFirstSide, kClear), "Font Texture")),
      mMaterial(New<Material>(Shader::Find(Shader::kPlain))),
      mPacker(NewPacker(kFirstSide)) {
    mMaterial->MainTexture(mTexture);
}

Font::~Font() = default;

Ref<Texture2D> Font::GetTexture() const {
    return mTexture;
}

void Font::RequestCharacters(std::u16string_view text, int size, FontStyle style) {
    for (const char16_t character : text) Request(character, size, style);
}

bool Font::TryGetGlyph(char16_t character, int size, FontStyle style, Out<Glyph> glyph) {
    const std::optional<Glyph>& found = Request(character, size, style);
    glyph = found.value_or(Glyph{});
    return found.has_value();
}

int Font::Kerning(char16_t left, char16_t right, int size) const {
    RequireAlive();
    return mTypeface->Kerning(left, right, Clamped(size));
}

int Font::Ascent(int size) const {
    RequireAlive();
    return mTypeface->Metrics(Clamped(size)).ascent;
}

int Font::LineHeight(int size) const {
    RequireAlive();
    return mTypeface->Metrics(Clamped(size)).height;
}

const std::optional<Glyph>& Font::Request(char16_t character, int size, FontStyle style) {
    const Key key{character, static_cast<std::uint8_t>(static_cast<int>(style) & 3),
                  static_cast<std::uint16_t>(Clamped(size))};
    const auto found = mGlyphs.find(key);
    return found != mGlyphs.end() ? found->second : mGlyphs.emplace(key, Draw(key)).first->second;
}

std::optional<Glyph> Font::Draw(Key key) {
    RequireAlive();
    const std::optional<Typeface::Picture> picture = mTypeface->Draw(key.character, key.size, FontStyle(key.style));
    if (!picture) return std::nullopt;

    Glyph glyph;
    glyph.advance = picture->advance;
    if (picture->coverage.empty()) return glyph;

    const Image image = WithMargin(*picture);
    glyph.minX = picture->left - kMargin;
    glyph.minY = picture->bottom - kMargin;
    glyph.maxX = glyph.minX + image.Width();
    glyph.maxY = glyph.minY + image.Height();
    glyph.uv = Store(key, image);
    return glyph;
}

Rect Font::Store(Key key, const Image& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const auto place = mPacker.Take(width + kGap, height + kGap);
    if (!place) {
        if (mWithoutRoom.empty()) World::Current().onPoll += Bind(this, &Font::Rebuild);
        mWithoutRoom.push_back(key);
        mAreaWithoutRoom += (width + kGap) * (height + kGap);
        return {};
    }
    mTexture->SetPixels(place->x, place->y, picture);
    const float side = mPacker.Side();
    return {place->x / side, place->y / side, width / side, height / side};
}

void Font::Rebuild() {
    World::Current().onPoll -= Bind(this, &Font::Rebuild);
    if (IsDying()) return;

    // Shelves waste room, so ask for twice what was missing.
    int side = mPacker.Side();
    const std::int64_t area = side * side + 2 * std::exchange(mAreaWithoutRoom, 0);
    while (side < kLastSide && side * side < area) side *= 2;

    const std::vector<Key> waiting = std::exchange(mWithoutRoom, {});
    if (side > mPacker.Side()) {
        Grow(side);
        for (const Key key : waiting) mGlyphs[key] = Draw(key);
    } else {
        StartOver();
    }
    RaiseLogged(onTextureRebuilt, Ref<Font>(this));
}

void Font::Grow(int side) {
    Image pixels(side, side, kClear);
    pixels.Paste(0, 0, mTexture->Read());
    mTexture->Assign(std::move(pixels));

    const float scale = static_cast<float>(mPacker.Side()) / side;
    for (auto& [key, glyph] : mGlyphs) {
        if (!glyph) continue;
        const Rect uv = glyph->uv;
        glyph->uv = {uv.x * scale, uv.y * scale, uv.width * scale, uv.height * scale};
    }
    mPacker.Enlarge(side);
}

// Whatever is still printed comes back as the event is answered.
void Font::StartOver() {
    mGlyphs.clear();
    mPacker = NewPacker(kLastSide);
    mTexture->Assign(Image(kLastSide, kLastSide, kClear));
}

void Font::Dismantle() {
    mGlyphs.clear();
    mTypeface = nullptr;
    DestroyImmediately(mMaterial);
    DestroyImmediately(mTexture);
}

}  // namespace qv::engine
