/*
 * Turns one named record of an atlas into coloured, textured quads. `OnFill` looks the record up
 * by name and hands it to the fill method of the sprite's type. The simple and sliced fills add
 * their quads directly, while the filled one describes its shape in fractions of the rectangle,
 * which `Frame` maps to positions and texture coordinates alike. Radial fills are built from
 * quarter turns, completed one after another. Without an atlas, a record or a texture nothing is
 * drawn.
 */
#include "widgets/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "engine/render/material.h"
#include "engine/world/transform.h"
#include "widgets/ui_atlas.h"

namespace qv::widgets {

using namespace engine;

namespace {

/// A rectangle on the screen and the part of the texture that it shows; points within it are fractions of it.
struct Frame {
    Rect area;
    Rect uv;

    // The same fraction picks the position and the texel, so a partial fill cuts the picture
    // instead of squeezing it. With an area from x 10, 200 wide, and a uv from 0.5, 0.2 wide, the
    // fraction 0.25 gives x 60 and u 0.55.
    void Add(Geometry& geometry, std::span<const Vector2> fractions, Color32 color) const {
        for (const Vector2& f : fractions) {
            geometry.verts.emplace_back(area.x + f.x * area.width, area.y + f.y * area.height, 0);
            geometry.uvs.emplace_back(uv.x + f.x * uv.width, uv.y + f.y * uv.height);
            geometry.cols.push_back(color);
        }
    }
};

/// One quarter turn about `centre`, from the direction `from` toward `to`, swept as far as `amount`.
struct Quadrant {
    Vector2 centre;
    Vector2 from;
    Vector2 to;

    // Adds one four-cornered shape, where s runs along `from` and t along `to`. The angle is
    // measured in that space, so on a rectangle that is not square equal amounts are not equal
    // angles on the screen.
    void Add(Geometry& geometry, const Frame& frame, float amount, Color32 color) const {
        if (amount <= 0) return;
        std::array<Vector2, 4> corners;  // In the quadrant's own (s, t) space.
        if (amount >= 1) {
            corners = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
        } else {
            const float angle = amount * kPi / 2;
            // Up to half way the hand leaves through the side s = 1, at t = tan(angle): an amount
            // of 1/3 is 30 degrees and t is about 0.58. The shape is then a triangle, and its last
            // corner is repeated to keep four vertices to a quad.
            if (angle <= kPi / 4) {
                const Vector2 hit(1, std::tan(angle));
                corners = {Vector2(0, 0), Vector2(1, 0), hit, hit};
            } else {
                // Past half way the hand leaves through t = 1 instead, at s = 1 / tan(angle): an
                // amount of 2/3 is 60 degrees and s is about 0.58.
                corners = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(1 / std::tan(angle), 1)};
            }
        }
        for (Vector2& corner : corners) corner = centre + corner.x * from + corner.y * to;
        frame.Add(geometry, corners, color);
    }
};

void AddRadial(Geometry& geometry, const Frame& frame, std::span<const Quadrant> quadrants, float amount,
               Color32 color) {
    const float count = static_cast<float>(quadrants.size());
    for (std::size_t i = 0; i < quadrants.size(); ++i) {
        // Quadrants fill in the order listed. With four of them and an amount of 0.6 the product
        // is 2.4, so they get 1, 1, 0.4 and 0.
        quadrants[i].Add(geometry, frame, Clamp01(amount * count - static_cast<float>(i)), color);
    }
}

// Flips a direction left to right, which reverses the sense of a sweep. The centres it is used
// with lie at x 0.5 and need no flip.
Vector2 Mirrored(Vector2 v) {
    return {-v.x, v.y};
}

}  // namespace

void Sprite::Atlas(const Ref<UIAtlas>& atlas) {
    if (atlas == mAtlas) return;
    mAtlas = atlas;
    // The material comes from the atlas, so a new atlas means a new material.
    OnMaterialChanged();
}

void Sprite::SpriteName(std::string_view name) {
    // `SpriteAnimation` sets the name on every frame that it plays, so an unchanged name must not
    // mark the widget.
    if (name == mSpriteName) return;
    mSpriteName = name;
    MarkAsChanged();
}

Ref<SpriteRecord> Sprite::Record() const {
    return mAtlas ? mAtlas->FindRecord(mSpriteName) : nullptr;
}

Ref<Material> Sprite::Material() const {
    return mAtlas ? mAtlas->SpriteMaterial() : nullptr;
}

Vector4 Sprite::Border() const {
    const Ref<SpriteRecord> record = Record();
    return record ? record->Border() * PixelSize() : Vector4(0);
}

void Sprite::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const Ref<SpriteRecord> record = Record();
    // A sliced sprite is meant to be stretched, so it keeps the size that the base call left. For
    // the others, a 100 by 50 picture at a pixel size of 0.5 becomes 50 by 25.
    if (!record || mType == SpriteType::Sliced) return;
    const Vector2 size = record->FullSize() * PixelSize();
    SetDimensions(RoundToInt(size.x), RoundToInt(size.y));
}

float Sprite::PixelSize() const {
    return mAtlas ? mAtlas->PixelSize() : 1.0f;
}

void Sprite::OnFill(Geometry& geometry) {
    const Ref<SpriteRecord> record = Record();
    // A record is found only through an atlas, so past this line both `mAtlas` and its texture can
    // be dereferenced, as the fill methods do.
    if (!record || !mAtlas->MainTexture()) return;
    switch (mType) {
        case SpriteType::Simple: FillSimple(geometry, *record); break;
        case SpriteType::Sliced: FillSliced(geometry, *record); break;
        case SpriteType::Filled: FillFilled(geometry, *record); break;
    }
}

void Sprite::FillSimple(Geometry& geometry, const SpriteRecord& record) {
    // The rectangle stands for the untrimmed picture, so the trimmed part keeps its place within it.
    const Rect rect = LocalRect();
    const Vector2 full = record.FullSize();
    // Units of the rectangle per pixel of the untrimmed picture: 100 pixels over a width of 200
    // give 2, and a left padding of 10 then insets the quad by 20. An empty picture gives 0 rather
    // than a division by zero.
    const Vector2 scale(full.x > 0 ? rect.width / full.x : 0, full.y > 0 ? rect.height / full.y : 0);
    const Vector2 min(rect.x + record.paddingLeft * scale.x, rect.y + record.paddingBottom * scale.y);
    const Vector2 max(rect.XMax() - record.paddingRight * scale.x, rect.YMax() - record.paddingTop * scale.y);
    const Rect uv = record.OuterUv(*mAtlas->MainTexture());
    geometry.AddQuad(min, max, uv.Position(), {uv.XMax(), uv.YMax()}, DrawColor());
}

void Sprite::FillSliced(Geometry& geometry, const SpriteRecord& record) {
    const Rect rect = LocalRect();
    const Texture& texture = *mAtlas->MainTexture();
    const Rect outer = record.OuterUv(texture);
    const Rect inner = record.InnerUv(texture);
    Vector4 border = record.Border() * PixelSize();  // Left, bottom, right, top.
    // A rectangle narrower than its borders shrinks them in proportion.
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5. The middle column is then
    // empty and is skipped below. The texture coordinates stay as they are, so the border's
    // picture is squeezed, not cropped.
    if (across > rect.width && across > 0) {
        border.x *= rect.width / across;
        border.z *= rect.width / across;
    }
    if (up > rect.height && up > 0) {
        border.y *= rect.height / up;
        border.w *= rect.height / up;
    }

    // Four lines on each axis bound the nine cells; the position and texture arrays must keep the
    // same order, since one index reads both.
    const std::array<float, 4> xs = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const std::array<float, 4> ys = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    const std::array<float, 4> us = {outer.x, inner.x, inner.XMax(), outer.XMax()};
    const std::array<float, 4> vs = {outer.y, inner.y, inner.YMax(), outer.YMax()};
    const Color32 color = DrawColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !mFillCenter) continue;
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            geometry.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                             {us[column + 1], vs[row + 1]}, color);
        }
    }
}

void Sprite::FillFilled(Geometry& geometry, const SpriteRecord& record) {
    if (mFillAmount <= 0) return;
    const Frame frame{LocalRect(), record.OuterUv(*mAtlas->MainTexture())};
    const Color32 color = DrawColor();
    // The filled span of a bar: an amount of 0.3 covers 0 to 0.3, or 0.7 to 1 when inverted.
    const float low = mInvert ? 1 - mFillAmount : 0;
    const float high = mInvert ? 1 : mFillAmount;
    switch (mDirection) {
        case FillDirection::Horizontal: {
            const std::array<Vector2, 4> bar = {Vector2(low, 0), Vector2(low, 1), Vector2(high, 1), Vector2(high, 0)};
            frame.Add(geometry, bar, color);
            return;
        }
        case FillDirection::Vertical: {
            const std::array<Vector2, 4> bar = {Vector2(0, low), Vector2(0, high), Vector2(1, high), Vector2(1, low)};
            frame.Add(geometry, bar, color);
            return;
        }
        case FillDirection::Radial90: {
            // Inverting swaps the two directions, so the sweep starts at the left edge and comes
            // down to the bottom one.
            const Quadrant quadrant = mInvert ? Quadrant{{0, 0}, {0, 1}, {1, 0}} : Quadrant{{0, 0}, {1, 0}, {0, 1}};
            quadrant.Add(geometry, frame, mFillAmount, color);
            return;
        }
        case FillDirection::Radial180: {
            // Each half starts where the one before ends, so the sweep has no gap. `from` and `to`
            // together reach a corner of the rectangle: from (0.5, 0), the first half reaches (0,
            // 1).
            std::array<Quadrant, 2> halves = {Quadrant{{0.5f, 0}, {-0.5f, 0}, {0, 1}},
                                              Quadrant{{0.5f, 0}, {0, 1}, {0.5f, 0}}};
            if (mInvert) {
                for (Quadrant& q : halves) q = {q.centre, Mirrored(q.from), Mirrored(q.to)};
            }
            AddRadial(geometry, frame, halves, mFillAmount, color);
            return;
        }
        case FillDirection::Radial360: {
            // Top to right, right to bottom, bottom to left, left to top; `AddRadial` relies on
            // this order.
            std::array<Quadrant, 4> quarters = {
                Quadrant{{0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0}}, Quadrant{{0.5f, 0.5f}, {0.5f, 0}, {0, -0.5f}},
                Quadrant{{0.5f, 0.5f}, {0, -0.5f}, {-0.5f, 0}}, Quadrant{{0.5f, 0.5f}, {-0.5f, 0}, {0, 0.5f}}};
            if (mInvert) {
                for (Quadrant& q : quarters) q = {q.centre, Mirrored(q.from), Mirrored(q.to)};
            }
            AddRadial(geometry, frame, quarters, mFillAmount, color);
            return;
        }
    }
}

}  // namespace qv::widgets
