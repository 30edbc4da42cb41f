#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "engine/maths/rect.h"
#include "engine/text/font_style.h"
#include "engine/text/shelf_packer.h"
#include "engine/world/engine_object.h"

namespace qv::engine {

class Image;
class Material;
class Texture2D;
class Typeface;

/// A character as a quad, in whole pixels from the pen on the baseline, y up. A blank one has no area.
struct QV_SCRIPT Glyph {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int advance = 0;
    Rect uv;
};

/// A dynamic font: it draws each glyph into its texture, white with the coverage as alpha, when it is first asked for.
/// Every quad has a clear margin, of one pixel or the widest outline asked for, for filtering and outlines.
///
/// Beside its texture it keeps an outline texture for each outline width asked of it, with the same layout, so that a
/// glyph's coordinates serve both: in a glyph's quad, alpha is the glyph's coverage and red, green and blue are that
/// coverage spread by the width, its rim. The rim never leaves the quad, so it holds nothing of a neighbour.
///
/// A glyph stays good until `onTextureRebuilt`. One that finds the texture full has its true measures but shows
/// nothing; at the start of the next frame the texture grows and the event is raised. So the event never interrupts a
/// print, and text that is on the screen is never drawn with stale coordinates.
class QV_SCRIPT Font final : public EngineObject {
public:
    QV_NATIVE static constexpr const char* kInstalledFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    /// The widest outline, in texels.
    QV_NATIVE static constexpr int kWidestOutline = 4;

    /// The font's glyphs have all moved: print again.
    static inline Event<Ref<Font>> onTextureRebuilt;

    /// A font that is loaded under that name, or else the installed Chinese one. Null, with an error in the log, only
    /// if that is missing too.
    static Ref<Font> Find(std::string_view name);

    QV_NATIVE explicit Font(Ref<Typeface> typeface);
    ~Font() override;

    /// Another font of the same name and typeface, with a texture of its own.
    QV_NATIVE Ref<Font> Copy() const;

    /// Its main texture is the font's, which stays the same object as it grows.
    const Ref<Material>& GetMaterial() const { return mMaterial; }
    Ref<Texture2D> GetTexture() const;
    /// The outline texture of that width in texels, held to the range from 1 to `kWidestOutline`. It stays the same
    /// object as the font's texture grows or starts over. A width wider than the margins so far draws every glyph
    /// again, with margins of that width, at the start of the next frame.
    QV_NATIVE Ref<Texture2D> GetOutlineTexture(int width);

    // Sizes are in pixels, and held to the range from 1 to 500.

    /// Draws the text's glyphs ahead of their use.
    void RequestCharacters(std::u16string_view text, int size, FontStyle style = FontStyle::Normal);
    /// False if the font lacks the character.
    bool TryGetGlyph(char16_t character, int size, FontStyle style, Out<Glyph> glyph);
    /// What to add to the advance of `left` when `right` follows it.
    int Kerning(char16_t left, char16_t right, int size) const;
    /// From the top of a line to its baseline.
    int Ascent(int size) const;
    int LineHeight(int size) const;

    QV_NATIVE ObjectKind CensusKind() const override { return ObjectKind::Font; }

private:
    struct Key {
        char16_t character;
        std::uint8_t style;
        std::uint16_t size;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(Key key) const { return (key.size * 4u + key.style) << 16 | key.character; }
    };

    struct Outline {
        int width;
        Ref<Texture2D> texture;
    };

    const std::optional<Glyph>& Request(char16_t character, int size, FontStyle style);
    std::optional<Glyph> Draw(Key key);
    Rect Store(Key key, const Image& picture);

    void ScheduleRebuild();
    void Rebuild();
    void Grow(int side);
    void StartOver(int side);
    void Dismantle() override;

    Ref<Typeface> mTypeface;
    Ref<Texture2D> mTexture;
    Ref<Material> mMaterial;
    std::vector<Outline> mOutlines;
    int mMargin = 1;
    int mWidestOutline = 1;  // A rebuild is scheduled while it is wider than the margin.
    ShelfPacker mPacker;
    std::unordered_map<Key, std::optional<Glyph>, KeyHash> mGlyphs;
    std::vector<Key> mWithoutRoom;  // A rebuild is scheduled while there are any.
    std::int64_t mAreaWithoutRoom = 0;
};

}  // namespace qv::engine
