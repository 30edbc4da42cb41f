/*
 * Draws glyphs on demand and packs them into one square texture. Request looks a glyph up or has
 * Draw make it, and Draw passes the picture to Store, which writes it at the same place in the
 * font's texture and in every outline texture. If room or margin is lacking, nothing moves at
 * once: ScheduleRebuild puts Rebuild on the world's onPoll, and that grows the textures or starts
 * them over and then raises onTextureRebuilt. The textures, the packer's side and the glyphs'
 * coordinates describe one layout and have to change together.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "base/file.h"
#include "base/numbers.h"
#include "engine/render/material.h"
#include "engine/text/typeface.h"
#include "engine/world/log.h"
#include "engine/world/world.h"

namespace qv::engine {
namespace {

// Rebuild doubles the side from here, so it is 512, 1024, 2048 or 4096.
constexpr int kFirstSide = 512;
constexpr int kLastSide = 4096;
// Between quads, so that filtering at a quad's edge never reads a neighbour.
constexpr int kGap = 1;
// White even where it is clear: filtering would otherwise darken the edges.
constexpr Color32 kClear(255, 255, 255, 0);
// In an outline texture the colour is the rim itself, so clear texels must be black here, not
// white.
constexpr Color32 kNoCoverage(0, 0, 0, 0);

// Keys are made from the clamped size, so sizes 0 and 1 share their glyphs.
int Clamped(int size) {
    return std::clamp(size, 1, Typeface::kLargestSize);
}

// Its first corner stays clear, for the glyphs that have no room yet.
ShelfPacker NewPacker(int side) {
    ShelfPacker packer(side);
    packer.Take(4, 4);
    return packer;
}

Image WithMargin(const Typeface::Picture& picture, int margin) {
    Image image(picture.width + 2 * margin, picture.height + 2 * margin, kClear);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            image.At(x + margin, y + margin).a = picture.coverage[y * picture.width + x];
        }
    }
    return image;
}

/// The outline texels of a glyph's quad, the area from (left, bottom) of the pixels: its coverage as alpha, and as
/// colour the most coverage within a disc of the width, a little rounder than a circle of that radius, so that a width
/// of one takes in all eight neighbours.
Image OutlineOf(const Image& pixels, int left, int bottom, int width, int height, int outlineWidth) {
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    // across[reach] holds the most coverage within `reach` texels to either side in the row.
    std::vector<std::vector<std::uint8_t>> across(outlineWidth + 1, std::vector<std::uint8_t>(at(0, height)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) across[0][at(x, y)] = pixels.At(left + x, bottom + y).a;
    }
    // Each pass widens the one before by a texel: a row of 0 9 0 0 0 becomes 9 9 9 0 0, then 9 9 9
    // 9 0.
    for (int reach = 1; reach <= outlineWidth; ++reach) {
        const std::vector<std::uint8_t>& narrower = across[reach - 1];
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // At the quad's edge the texel itself is read again, so nothing from outside comes
                // in.
                const std::uint8_t before = narrower[at(std::max(x - 1, 0), y)];
                const std::uint8_t after = narrower[at(std::min(x + 1, width - 1), y)];
                across[reach][at(x, y)] = std::max({before, narrower[at(x, y)], after});
            }
        }
    }

    Image outline(width, height, kNoCoverage);
    // For a width of 2 this is 6, so the reach is 2 in the glyph's own row, 2 one row away and 1
    // two rows away: a square of five without its corners. The root stays below the width plus
    // one, so `reach` never runs past the end of `across`.
    const int squared = outlineWidth * outlineWidth + outlineWidth;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t rim = 0;
            for (int row = std::max(y - outlineWidth, 0); row <= std::min(y + outlineWidth, height - 1); ++row) {
                const int reach = static_cast<int>(std::sqrt(static_cast<float>(squared - (row - y) * (row - y))));
                rim = std::max(rim, across[reach][at(x, row)]);
            }
            outline.At(x, y) = Color32(rim, rim, rim, across[0][at(x, y)]);
        }
    }
    return outline;
}

// The old image keeps its place at (0, 0), which lets the packer's places stand when the texture
// grows.
Image Enlarged(const Image& image, int side, Color32 fill) {
    Image pixels(side, side, fill);
    pixels.Paste(0, 0, image);
    return pixels;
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
    // Never deleted, so this reference is not let go while the program's statics are being
    // destroyed.
    static auto& installed = *new Ref<Font>;
    for (const Ref<EngineObject>& font : Census::OfKind(ObjectKind::Font)) {
        if (font->Name() == name) return As<Font>(font);
    }
    // A failed load leaves this null, so the next call tries again.
    if (!installed) installed = LoadInstalled();
    return installed;
}

Font::Font(Ref<Typeface> typeface)
    : mTypeface(std::move(typeface)),
      mTexture(New<Texture2D>(Image(kFirstSide, kFirstSide, kClear), "Font Texture")),
      mMaterial(New<Material>(Shader::Find(Shader::kPlain))),
      mPacker(NewPacker(kFirstSide)) {
    // The texture and the packer start with the same side, as Store divides by the packer's side
    // to get coordinates in the texture.
    mMaterial->MainTexture(mTexture);
}

Font::~Font() = default;

Ref<Font> Font::Copy() const {
    // The copy starts without glyphs and draws its own; the typeface is shared.
    auto copy = New<Font>(mTypeface);
    copy->Name(Name());
    return copy;
}

Ref<Texture2D> Font::GetTexture() const {
    return mTexture;
}

Ref<Texture2D> Font::GetOutlineTexture(int width) {
    RequireAlive();
    // Clamped before the search, so that widths of 4 and 9 share one texture.
    width = std::clamp(width, 1, kWidestOutline);
    const auto found = std::ranges::find(mOutlines, width, &Outline::width);
    if (found != mOutlines.end()) return found->texture;

    const Image pixels = mTexture->Read();
    Image outline(pixels.Width(), pixels.Height(), kNoCoverage);
    // Turns coordinates back into texels: 37 of 512 is kept as 0.072265625 and comes back as 37.
    const auto texels = [side = pixels.Width()](float coordinate) { return RoundToInt(coordinate * side); };
    for (const auto& entry : mGlyphs) {
        const std::optional<Glyph>& glyph = entry.second;
        // Missing, blank and roomless glyphs have no quad to outline.
        if (!glyph || glyph->uv.width == 0) continue;
        const int x = texels(glyph->uv.x);
        const int y = texels(glyph->uv.y);
        outline.Paste(x, y, OutlineOf(pixels, x, y, texels(glyph->uv.width), texels(glyph->uv.height), width));
    }
    mOutlines.push_back({width, New<Texture2D>(std::move(outline), "Font Outline")});
    if (width > mWidestOutline) {
        mWidestOutline = width;
        // Until the rebuild, the new rim is cut off at the narrower margin. A width of 1 never
        // gets here, as the margin starts at 1.
        if (width > mMargin) ScheduleRebuild();
    }
    return mOutlines.back().texture;
}

void Font::RequestCharacters(std::u16string_view text, int size, FontStyle style) {
    for (const char16_t character : text) Request(character, size, style);
}

bool Font::TryGetGlyph(char16_t character, int size, FontStyle style, Out<Glyph> glyph) {
    const std::optional<Glyph>& found = Request(character, size, style);
    // A missing character still sets `glyph`, to an empty one. A glyph that found no room counts
    // as found, with empty coordinates.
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

// Missing characters are remembered too, so the typeface is not asked for them again until the
// font starts over. The reference survives later insertions, but not StartOver, which clears the
// map.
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
    // A blank such as a space has an advance but takes no room in the texture.
    if (picture->coverage.empty()) return glyph;

    const Image image = WithMargin(*picture, mMargin);
    // The quad includes the margin, while the advance does not: a picture 10 wide at left 1 with a
    // margin of 1 runs from 0 to 12.
    glyph.minX = picture->left - mMargin;
    glyph.minY = picture->bottom - mMargin;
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
        ScheduleRebuild();
        // Draw still returns the glyph's measures, and Rebuild uses this list to draw it again.
        mWithoutRoom.push_back(key);
        mAreaWithoutRoom += (width + kGap) * (height + kGap);
        return {};
    }
    mTexture->SetPixels(place->x, place->y, picture);
    for (const Outline& outline : mOutlines) {
        outline.texture->SetPixels(place->x, place->y, OutlineOf(picture, 0, 0, width, height, outline.width));
    }
    // A float, so that the divisions below are not whole-number ones. The gap is left out of the
    // coordinates.
    const float side = mPacker.Side();
    return {place->x / side, place->y / side, width / side, height / side};
}

void Font::ScheduleRebuild() {
    const Callback<void()> rebuild = Bind(this, &Font::Rebuild);
    // Many glyphs may lack room in one frame, but Rebuild must be listed once.
    if (!World::Current().onPoll.Contains(rebuild)) World::Current().onPoll += rebuild;
}

void Font::Rebuild() {
    // Leaves the event before anything else, so that a dying font is gone from it too and the work
    // below can schedule another rebuild.
    World::Current().onPoll -= Bind(this, &Font::Rebuild);
    if (IsDying()) return;

    // Shelves waste room, so ask for twice what was missing.
    int side = mPacker.Side();
    // With a side of 512 and 10,000 texels missing, this is 262,144 + 20,000, so the side doubles
    // to 1024. If just the margin is too narrow, nothing is added and the side stays.
    const std::int64_t area = side * side + 2 * std::exchange(mAreaWithoutRoom, 0);
    while (side < kLastSide && side * side < area) side *= 2;

    // Taken out of the member first, because Draw may add to mWithoutRoom again while this list is
    // walked.
    const std::vector<Key> waiting = std::exchange(mWithoutRoom, {});
    if (mMargin < mWidestOutline) {
        // Whatever is still printed comes back with the wider margin.
        mMargin = mWidestOutline;
        // Every glyph needs the new margin, so the waiting ones are dropped with the rest instead
        // of being drawn here.
        StartOver(side);
    } else if (side > mPacker.Side()) {
        // Has to come before the drawing, so that Store finds the new room. The glyphs drawn next
        // replace entries that had no coordinates.
        Grow(side);
        for (const Key key : waiting) mGlyphs[key] = Draw(key);
    } else {
        // Reached when the texture is at its largest and still lacks room; emptying it is what is
        // left.
        StartOver(kLastSide);
    }
    // Raised last, when the layout is whole again, since listeners may ask for glyphs right away.
    RaiseLogged(onTextureRebuilt, Ref<Font>(this));
}

void Font::Grow(int side) {
    mTexture->Assign(Enlarged(mTexture->Read(), side, kClear));
    for (const Outline& outline : mOutlines)
        outline.texture->Assign(Enlarged(outline.texture->Read(), side, kNoCoverage));

    // Texels stay where they are while the side grows, so from 512 to 1024 a coordinate of 0.25
    // becomes 0.125. The old side is needed here, so the packer is enlarged last.
    const float scale = static_cast<float>(mPacker.Side()) / side;
    for (auto& [key, glyph] : mGlyphs) {
        if (!glyph) continue;
        const Rect uv = glyph->uv;
        glyph->uv = {uv.x * scale, uv.y * scale, uv.width * scale, uv.height * scale};
    }
    mPacker.Enlarge(side);
}

// Whatever is still printed comes back as the event is answered.
void Font::StartOver(int side) {
    mGlyphs.clear();
    mPacker = NewPacker(side);
    // Assign keeps the texture objects, so the material and others that hold them need no change.
    mTexture->Assign(Image(side, side, kClear));
    for (const Outline& outline : mOutlines) outline.texture->Assign(Image(side, side, kNoCoverage));
}

void Font::Dismantle() {
    mGlyphs.clear();
    // Copies may share the typeface, so this font just lets go of it, whereas the material and
    // textures are its own and are destroyed.
    mTypeface = nullptr;
    DestroyImmediately(mMaterial);
    DestroyImmediately(mTexture);
    for (const Outline& outline : mOutlines) DestroyImmediately(outline.texture);
    mOutlines.clear();
}

}  // namespace qv::engine
