/*
 * Turns atlas sprites and single textures into quads of positions, texture coordinates and
 * colours. Each OnFill works out an outer and an inner texture rectangle and passes them to Fill,
 * which stores them and picks a plain quad, a nine-piece grid or a partial fill; positions come
 * from the class's own drawingDimensions. QVSprite caches its atlas record in mSprite, with
 * mSpriteSet and mSpriteName steering when it is looked up again. Setters that replace the atlas,
 * texture, material or shader also leave the current batch, except where a texture widget can
 * alter its draw call directly.
 */
#include "ui/toolkit/qv_sprite.h"

#include <cmath>

#include "base/numbers.h"
#include "engine/render/material.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_ui_math.h"
#include "widgets/ui_atlas.h"

namespace qv {

using namespace engine;
using widgets::SpriteRecord;
using widgets::UIAtlas;

namespace {

// Used by QVTexture::shader when there is neither a material nor a shader set.
constexpr std::string_view kDefaultShader = "Unlit/Transparent Colored";

// Appends one entry per corner to all three lists, so they stay the same length and share indices.
// Corners come in the order bottom-left, top-left, top-right, bottom-right.
void Emit(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols, const Vector2* xy,
          const Vector2* uv, Color32 colour) {
    for (int i = 0; i < 4; ++i) {
        verts.emplace_back(xy[i].x, xy[i].y, 0);
        uvs.push_back(uv[i]);
        cols.push_back(colour);
    }
}

/// Moves the corners of one quarter quad so that it shows the sweep given by the angle's cosine and sine.
void Cut(Vector2* q, float cos, float sin, bool invert, int corner) {
    // i0 is the pivot corner and never moves, i2 is the one opposite, and i1 and i3 are its
    // neighbours in quad order. corner must be from 0 to 3, since it indexes q directly.
    const int i0 = corner;
    const int i1 = (corner + 1) % 4;
    const int i2 = (corner + 2) % 4;
    const int i3 = (corner + 3) % 4;
    // Parity decides which axis the neighbours lie on: from an even corner the next one is up or
    // down a vertical side, from an odd corner it is along a horizontal side. The two branches are
    // therefore the same cut with x and y exchanged.
    if (corner & 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) q[i1].x = q[i2].x = engine::Lerp(q[i0].x, q[i2].x, cos);
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) q[i2].y = q[i3].y = engine::Lerp(q[i0].y, q[i2].y, sin);
        } else {
            // At exactly 45 degrees the cut runs through the opposite corner, so only one
            // neighbour has to move onto it.
            cos = sin = 1;
        }
        if (invert) {
            q[i1].y = engine::Lerp(q[i0].y, q[i2].y, sin);
        } else {
            q[i3].x = engine::Lerp(q[i0].x, q[i2].x, cos);
        }
    } else {
        if (cos > sin) {
            // Dividing by the larger value projects the angle onto the far side. At 30 degrees
            // sine 0.5 over cosine 0.866 gives 0.577, so the cut meets that side at 57.7% of its
            // height.
            sin /= cos;
            cos = 1;
            // Below 45 degrees the wanted wedge is a triangle, so i1 and i2 are both brought to
            // the cut point; the line after the branches supplies the x of i1.
            if (!invert) q[i1].y = q[i2].y = engine::Lerp(q[i0].y, q[i2].y, sin);
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) q[i2].x = q[i3].x = engine::Lerp(q[i0].x, q[i2].x, cos);
        } else {
            cos = sin = 1;
        }
        if (invert) {
            q[i3].y = engine::Lerp(q[i0].y, q[i2].y, sin);
        } else {
            q[i1].x = engine::Lerp(q[i0].x, q[i2].x, cos);
        }
    }
}

/// The four corners of the part of a rectangle between the fractions.
void Quarter(Vector2* q, const Vector4& edges, float a, float c, float d, float e) {
    // edges holds left, bottom, right and top. a and c are the horizontal fractions and d and e
    // the vertical ones, so 0, 0.5, 0.5, 1 selects the upper left quarter.
    const float left = engine::Lerp(edges.x, edges.z, a);
    const float right = engine::Lerp(edges.x, edges.z, c);
    const float bottom = engine::Lerp(edges.y, edges.w, d);
    const float top = engine::Lerp(edges.y, edges.w, e);
    q[0] = {left, bottom};
    q[1] = {left, top};
    q[2] = {right, top};
    q[3] = {right, bottom};
}

// Converts position and size into the edge form that Quarter interpolates.
Vector4 EdgesOf(const Rect& rect) {
    return {rect.x, rect.y, rect.XMax(), rect.YMax()};
}

// Raises odd values by one: 7 becomes 8 and 8 stays.
int EvenUp(int value) {
    return value + (value & 1);
}

}  // namespace

// The shared fills.

void QVBasicSprite::type(Type value) {
    if (value == mType) return;
    mType = value;
    MarkAsChanged();
}

void QVBasicSprite::fillDirection(FillDirection value) {
    if (value == mFillDirection) return;
    mFillDirection = value;
    mChanged = true;
}

void QVBasicSprite::fillAmount(float value) {
    // Clamped before the comparison, so setting 1.5 on a sprite that is already full does not mark
    // it changed.
    value = Clamp01(value);
    if (value == mFillAmount) return;
    mFillAmount = value;
    mChanged = true;
}

bool QVBasicSprite::hasBorder() const {
    const Vector4 b = border();
    return b.x != 0 || b.y != 0 || b.z != 0 || b.w != 0;
}

// Takes finalAlpha in place of the alpha in mColor, so fading a rectangle higher up reaches these
// vertices.
Color32 QVBasicSprite::drawingColor() const {
    return Color(mColor.r, mColor.g, mColor.b, finalAlpha);
}

void QVBasicSprite::SetScale(const Vector3& scale) {
    mLocalScale = scale;
    MarkAsChanged();
}

// Rounds first and then raises to an even number: an extent of 7.4 at pixel size 1 gives 7 and
// then 8.
int QVBasicSprite::SlicedMinimum(float extent) const {
    const int r = RoundToInt(extent * pixelSize());
    return r + (r & 1);
}

int QVBasicSprite::minWidth() const {
    if (type() != Type::Sliced) return QVWidget::minWidth();
    const Vector4 b = border();
    // The left and right borders must fit side by side; in a narrower widget the inner cuts of
    // SlicedFill would cross.
    return std::max(QVWidget::minWidth(), SlicedMinimum(b.x + b.z));
}

int QVBasicSprite::minHeight() const {
    if (type() != Type::Sliced) return QVWidget::minHeight();
    const Vector4 b = border();
    return std::max(QVWidget::minHeight(), SlicedMinimum(b.y + b.w));
}

// Cuts positions and texture coordinates alike and returns false when nothing is left to draw.
// fill is the share of a quarter turn around the given corner.
bool QVBasicSprite::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // Going from one corner to the next mirrors the sense of the sweep, so odd corners flip the
    // flag to keep a common direction across quads.
    if (corner & 1) invert = !invert;
    // Only the non-inverted case can leave the quad untouched here; a full inverted one becomes
    // angle 0 below, which moves no corner.
    if (!invert && fill > 0.999f) return true;
    float angle = Clamp01(fill);
    // An inverted fill is measured from the other side: 0.25 becomes 0.75 of a quarter turn, or
    // 67.5 degrees.
    if (invert) angle = 1 - angle;
    angle *= 1.5707964f;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    Cut(xy, cos, sin, invert, corner);
    // The same cosine and sine go to both quads, so the image is cropped by the sweep and not
    // distorted.
    Cut(uv, cos, sin, invert, corner);
    return true;
}

void QVBasicSprite::Fill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols,
                         const Rect& outer, const Rect& inner) {
    // The fills read both rectangles from these members, so they must be stored before the
    // dispatch.
    mOuterUV = outer;
    mInnerUV = inner;
    switch (type()) {
        case Type::Simple: SimpleFill(verts, uvs, cols); break;
        case Type::Sliced: SlicedFill(verts, uvs, cols); break;
        case Type::Filled: FilledFill(verts, uvs, cols); break;
    }
}

void QVBasicSprite::SimpleFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    const Vector4 d = drawingDimensions();
    // Dimensions are read as left, bottom, right and top, and both arrays list the corners in the
    // order Emit expects.
    const Vector2 xy[4] = {{d.x, d.y}, {d.x, d.w}, {d.z, d.w}, {d.z, d.y}};
    const Rect& o = mOuterUV;
    const Vector2 uv[4] = {{o.x, o.y}, {o.x, o.YMax()}, {o.XMax(), o.YMax()}, {o.XMax(), o.y}};
    Emit(verts, uvs, cols, xy, uv, drawingColor());
}

void QVBasicSprite::SlicedFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    const Vector4 b = border() * pixelSize();
    // Without borders eight of the nine pieces would have no area, so a single quad is enough.
    if (b.x == 0 && b.y == 0 && b.z == 0 && b.w == 0) {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Vector4 d = drawingDimensions();
    // Four cuts on each axis bound three strips: a width from 0 to 100 with borders 10 and 20 is
    // cut at 0, 10, 80 and 100. Corners keep their size while the middle strips stretch.
    const float xs[4] = {d.x, d.x + b.x, d.z - b.z, d.z};
    const float ys[4] = {d.y, d.y + b.y, d.w - b.w, d.w};
    const float us[4] = {mOuterUV.x, mInnerUV.x, mInnerUV.XMax(), mOuterUV.XMax()};
    const float vs[4] = {mOuterUV.y, mInnerUV.y, mInnerUV.YMax(), mOuterUV.YMax()};
    const Color32 colour = drawingColor();
    // Writes nine quads, 36 vertices in all, column by column from the left and upwards within
    // each.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector2 xy[4] = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            const Vector2 uv[4] = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            Emit(verts, uvs, cols, xy, uv, colour);
        }
    }
}

void QVBasicSprite::FilledFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    const float f = mFillAmount;
    if (f < 0.001f) return;
    // Both are local copies, so shrinking them leaves mOuterUV as it was.
    Vector4 d = drawingDimensions();
    Rect t = mOuterUV;
    if (mFillDirection == FillDirection::Horizontal) {
        if (!mInvert) {
            // Position and texture shrink by the same share, which reveals the image instead of
            // squeezing it. With edges 0 and 200 and a fill of 0.25 the right edge moves to 50;
            // inverted, the left edge moves to 150.
            d.z = d.x + (d.z - d.x) * f;
            t.width *= f;
        } else {
            d.x = d.z - (d.z - d.x) * f;
            t = Rect::FromEdges(t.XMax() - t.width * f, t.y, t.XMax(), t.YMax());
        }
    } else if (mFillDirection == FillDirection::Vertical) {
        if (!mInvert) {
            d.w = d.y + (d.w - d.y) * f;
            t.height *= f;
        } else {
            d.y = d.w - (d.w - d.y) * f;
            t = Rect::FromEdges(t.x, t.YMax() - t.height * f, t.XMax(), t.YMax());
        }
    }
    const Vector4 uvEdges = EdgesOf(t);
    Vector2 p[4];
    Vector2 q[4];
    Quarter(p, d, 0, 1, 0, 1);
    Quarter(q, uvEdges, 0, 1, 0, 1);
    const Color32 colour = drawingColor();
    // A full radial fill needs no cutting and straight fills are already trimmed above, so one
    // quad serves for all of them.
    if (f >= 1 || mFillDirection == FillDirection::Horizontal || mFillDirection == FillDirection::Vertical) {
        Emit(verts, uvs, cols, p, q, colour);
        return;
    }
    if (mFillDirection == FillDirection::Radial90) {
        // The sweep pivots on the bottom-left corner of the whole quad.
        if (RadialCut(p, q, f, mInvert, 0)) Emit(verts, uvs, cols, p, q, colour);
        return;
    }
    if (mFillDirection == FillDirection::Radial180) {
        for (int side = 0; side < 2; ++side) {
            const float a = side == 0 ? 0 : 0.5f;
            const float c = side == 0 ? 0.5f : 1;
            Quarter(p, d, a, c, 0, 1);
            Quarter(q, uvEdges, a, c, 0, 1);
            // The halves fill one after the other: at 0.75 the left one gets 1 and the right one
            // 0.5. Inverting exchanges the halves, so the right one fills first.
            const float v = Clamp01(2 * f - static_cast<float>(side ^ static_cast<int>(mInvert)));
            // The pivot is corner 3 of the left half and corner 0 of the right one, which is the
            // same bottom centre point. The two have opposite parity, so RadialCut's flip makes
            // both sweep the same way.
            if (RadialCut(p, q, v, !mInvert, QVUIMath::RepeatIndex(side + 3, 4))) Emit(verts, uvs, cols, p, q, colour);
        }
        return;
    }
    // Handles the remaining radial direction with one quad per quarter, going bottom-left,
    // top-left, top-right, bottom-right.
    for (int corner = 0; corner < 4; ++corner) {
        const float a = corner < 2 ? 0 : 0.5f;
        const float c = corner < 2 ? 0.5f : 1;
        const float dLow = corner == 0 || corner == 3 ? 0 : 0.5f;
        const float dHigh = corner == 0 || corner == 3 ? 0.5f : 1;
        Quarter(p, d, a, c, dLow, dHigh);
        Quarter(q, uvEdges, a, c, dLow, dHigh);
        // The corner of a quarter that touches the centre lies opposite its own place in the
        // whole: the bottom-left quarter pivots on its top-right corner.
        const int k = QVUIMath::RepeatIndex(corner + 2, 4);
        // Gives each quarter its turn. At 0.375 the top-left gets 1, the bottom-left 0.5 and the
        // others 0, so the sweep runs anticlockwise from the top; inverting starts at the
        // top-right and runs clockwise.
        const float v = Clamp01(4 * f - static_cast<float>(mInvert ? k : 3 - k));
        if (RadialCut(p, q, v, mInvert, k)) Emit(verts, uvs, cols, p, q, colour);
    }
}

// The atlas sprite.

void QVSprite::atlas(const Ref<UIAtlas>& value) {
    if (value == mAtlas) return;
    // Copied because mSpriteName is cleared below and the name has to outlive that.
    std::string name = mSpriteName;
    mAtlas = value;
    LeaveBatch();
    mSpriteSet = false;
    mSprite = nullptr;
    // A sprite without a name adopts the atlas's first record; an existing name is carried over to
    // the new atlas.
    if (name.empty() && mAtlas && mAtlas->Records()->Count() > 0) {
        SetAtlasSprite(mAtlas->Records()->Span()[0]);
        name = mSpriteName;
    }
    if (!name.empty()) {
        // spriteName ignores a value equal to the current one, so the name is emptied first to
        // force the reset of the cached record.
        mSpriteName.clear();
        spriteName(name);
        MarkAsChanged();
    }
}

// Stores the name without checking it against the atlas; the record is looked up on later use. An
// empty name drops the record too.
void QVSprite::spriteName(std::string_view value) {
    if (value.empty()) {
        if (mSpriteName.empty()) return;
        mSprite = nullptr;
        mChanged = true;
        mSpriteName.clear();
        mSpriteSet = false;
    } else if (value != mSpriteName) {
        mSpriteName = value;
        mSprite = nullptr;
        mChanged = true;
        mSpriteSet = false;
    }
}

void QVSprite::SetAtlasSprite(const Ref<SpriteRecord>& sprite) {
    mChanged = true;
    mSpriteSet = true;
    if (sprite) {
        mSprite = sprite;
        mSpriteName = sprite->name;
    } else {
        // Clearing the record keeps its name, so a later lookup can find it again. With no record
        // held, the name becomes empty.
        mSpriteName = mSprite ? mSprite->name : std::string();
        mSprite = nullptr;
    }
}

// Returns the cached record only while mSpriteSet vouches for it, and otherwise looks it up. A
// successful lookup goes through SetAtlasSprite and so marks the sprite changed, although this
// reads like a plain getter.
Ref<SpriteRecord> QVSprite::GetAtlasSprite() {
    if (!mSpriteSet) {
        mSprite = nullptr;
    } else if (mSprite) {
        return mSprite;
    }
    if (!mAtlas) return mSprite;
    if (!mSpriteName.empty()) {
        const Ref<SpriteRecord> found = mAtlas->FindRecord(mSpriteName);
        // An unknown name yields null and does not fall back to the first record, which is
        // reserved for an empty name.
        if (!found) return nullptr;
        SetAtlasSprite(found);
    }
    if (!mSprite && mAtlas->Records()->Count() > 0) {
        const Ref<SpriteRecord> first = mAtlas->Records()->Span()[0];
        SetAtlasSprite(first);
        if (first) mSpriteName = first->name;
    }
    return mSprite;
}

Ref<Material> QVSprite::material() const {
    return mAtlas ? mAtlas->SpriteMaterial() : nullptr;
}

// Reads the cached record without looking one up, so the border counts as zero until
// GetAtlasSprite or OnFill has resolved it.
Vector4 QVSprite::border() const {
    return mSprite ? mSprite->Border() : Vector4(0);
}

float QVSprite::pixelSize() const {
    return mAtlas ? mAtlas->PixelSize() : 1.0f;
}

int QVSprite::minWidth() const {
    if (type() != Type::Sliced || !mSprite) return QVBasicSprite::minWidth();
    const float size = pixelSize();
    // Padding comes on top of the borders: borders of 10 and 10 with paddings of 3 and 2 at pixel
    // size 1 give 25, raised to 26.
    const int r = RoundToInt((mSprite->borderLeft + mSprite->borderRight) * size) +
                  RoundToInt(size * static_cast<float>(mSprite->paddingLeft + mSprite->paddingRight));
    return std::max(QVBasicSprite::minWidth(), r + (r & 1));
}

int QVSprite::minHeight() const {
    if (type() != Type::Sliced || !mSprite) return QVBasicSprite::minHeight();
    const int r = RoundToInt((mSprite->borderBottom + mSprite->borderTop) * pixelSize()) + mSprite->paddingTop +
                  mSprite->paddingBottom;
    return std::max(QVBasicSprite::minHeight(), r + (r & 1));
}

// Requires mSprite to be set, as it is read without a check. The results are rounded to whole
// units after scaling.
void QVSprite::Paddings(int& left, int& bottom, int& right, int& top) const {
    left = mSprite->paddingLeft;
    bottom = mSprite->paddingBottom;
    right = mSprite->paddingRight;
    top = mSprite->paddingTop;
    const float size = pixelSize();
    if (size != 1) {
        for (int* padding : {&left, &bottom, &right, &top}) *padding = RoundToInt(size * static_cast<float>(*padding));
    }
}

Vector4 QVSprite::drawingDimensions() {
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    // The pivot is the origin: with an offset of 0.5 and a width of 100 the edges are -50 and 50.
    const float x0 = -offset.x * w, y0 = -offset.y * h, x1 = w - offset.x * w, y1 = h - offset.y * h;
    if (!mSprite) return {x0, y0, x1, y1};
    int pl, pb, pr, pt;
    Paddings(pl, pb, pr, pt);
    const int sw = pl + pr + mSprite->width;
    const int sh = pb + pt + mSprite->height;
    float px = 1, py = 1;
    if (sw > 0 && sh > 0 && (type() == Type::Simple || type() == Type::Filled)) {
        // An odd total size gets one extra unit at the top or right, which makes up for widgets
        // being sized to even numbers.
        pt += sh & 1;
        pr += sw & 1;
        // Simple and filled sprites stretch as a whole, so the padding stretches along: 5 units on
        // a total of 50 become 10 at a width of 100. Other types keep a factor of 1 and a fixed
        // padding.
        px = w / static_cast<float>(sw);
        py = h / static_cast<float>(sh);
    }
    return {x0 + px * static_cast<float>(pl), y0 + py * static_cast<float>(pb), x1 - px * static_cast<float>(pr),
            y1 - py * static_cast<float>(pt)};
}

void QVSprite::MakePixelPerfect() {
    // Resolves the record first, because the cached one may have been dropped since the last fill.
    const Ref<SpriteRecord> sprite = GetAtlasSprite();
    if (!sprite) return;
    QVWidget::MakePixelPerfect();
    if (!mainTexture()) return;
    // A bordered sprite of another type is made to be stretched, so it does not take on the
    // record's size.
    if (type() != Type::Simple && type() != Type::Filled && sprite->Border() != Vector4(0)) return;
    int pl, pb, pr, pt;
    Paddings(pl, pb, pr, pt);
    const float size = pixelSize();
    width(EvenUp(RoundToInt(size * static_cast<float>(sprite->width + pl + pr))));
    height(EvenUp(RoundToInt(size * static_cast<float>(sprite->height + pt + pb))));
}

void QVSprite::OnCreated() {
    if (mAtlas) mAtlas->InitShaderMiss();
}

void QVSprite::OnUpdate() {
    // Any change drops the cached record so that the next OnFill finds it again by name, picking
    // up edits in the atlas. mSpriteSet may be true with a null record, since both lookups treat
    // null as not yet found.
    if (mChanged || !mSpriteSet) {
        mSprite = nullptr;
        mSpriteSet = true;
        mChanged = true;
    }
    QVWidget::OnUpdate();
}

void QVSprite::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    const Ref<Texture> texture = mainTexture();
    if (!texture) return;
    // Looks up by name alone; an unknown name draws nothing.
    if (!mSprite) mSprite = mAtlas ? mAtlas->FindRecord(mSpriteName) : nullptr;
    if (!mSprite) return;
    const SpriteRecord& s = *mSprite;
    const Rect outer(s.x, s.y, s.width, s.height);
    // The top border is added to y, so these pixel rectangles count downwards from the top edge,
    // unlike the border of QVTexture, which starts at the bottom.
    const Rect inner(s.x + s.borderLeft, s.y + s.borderTop, s.width - s.borderLeft - s.borderRight,
                     s.height - s.borderTop - s.borderBottom);
    Fill(verts, uvs, cols, QVUIMath::ConvertToTexCoords(outer, texture->Width(), texture->Height()),
         QVUIMath::ConvertToTexCoords(inner, texture->Width(), texture->Height()));
}

void QVSprite::DropReferences() {
    mAtlas = nullptr;
    mSprite = nullptr;
    QVWidget::DropReferences();
}

// The texture.

bool QVTexture::OwnsItsDrawCall() const {
    // Alone in its draw call and without a material of its own, the widget can change texture or
    // shader there without affecting others or rebuilding the batch.
    return drawCall && drawCall->widgetCount == 1 && !mMat;
}

Ref<Texture> QVTexture::mainTexture() const {
    // An explicit texture takes precedence over the one in the material.
    if (mTexture) return mTexture;
    return mMat ? mMat->MainTexture() : nullptr;
}

void QVTexture::mainTexture(const Ref<Texture>& value) {
    if (value == mTexture) return;
    mTexture = value;
    if (OwnsItsDrawCall()) {
        drawCall->mainTexture(value);
        return;
    }
    LeaveBatch();
    MarkAsChanged();
}

void QVTexture::material(const Ref<Material>& value) {
    if (value == mMat) return;
    mMat = value;
    // A material brings its own shader, so the stored one is dropped; once the material is
    // removed, shader() finds the default again.
    mShader = nullptr;
    LeaveBatch();
    MarkAsChanged();
}

Ref<Shader> QVTexture::shader() const {
    if (mMat) return mMat->GetShader();
    if (!mShader) mShader = Shader::Find(kDefaultShader);
    return mShader;
}

void QVTexture::shader(const Ref<Shader>& value) {
    if (value == mShader) return;
    if (OwnsItsDrawCall()) {
        mShader = value;
        drawCall->shader(value);
        return;
    }
    // Outside the direct path a new shader replaces the material, because shader() would otherwise
    // keep answering with the material's.
    mMat = nullptr;
    mShader = value;
    LeaveBatch();
    MarkAsChanged();
}

void QVTexture::border(const Vector4& value) {
    if (value == mBorder) return;
    mBorder = value;
    MarkAsChanged();
}

void QVTexture::uvRect(const Rect& value) {
    if (value == mRect) return;
    mRect = value;
    MarkAsChanged();
}

Vector4 QVTexture::drawingDimensions() {
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    float x0 = -offset.x * w, y0 = -offset.y * h, x1 = w - offset.x * w, y1 = h - offset.y * h;
    if (mTexture && mTexture->Width() > 0 && mTexture->Height() > 0 &&
        (type() == Type::Simple || type() == Type::Filled)) {
        const int tw = mTexture->Width();
        const int th = mTexture->Height();
        // Leaves out one texel's width for an odd texture, matching the even size set by
        // MakePixelPerfect: a 101 wide texture in a widget of 102 loses about 1.01 on the right.
        x1 -= w / static_cast<float>(tw) * static_cast<float>(tw & 1);
        y1 -= h / static_cast<float>(th) * static_cast<float>(th & 1);
    }
    const Vector4 b = border();
    const float fw = b.x + b.z;
    const float fh = b.y + b.w;
    const Vector4& r = mDrawRegion;
    // The region's ends are interpolated so that the borders still fit between them. With edges 0
    // and 100, borders of 20 in total and both ends at 0.5, the result runs from 40 to 60 and not
    // from 50 to 50.
    return {engine::Lerp(x0, x1 - fw, r.x), engine::Lerp(y0, y1 - fh, r.y), engine::Lerp(x0 + fw, x1, r.z),
            engine::Lerp(y0 + fh, y1, r.w)};
}

void QVTexture::MakePixelPerfect() {
    QVWidget::MakePixelPerfect();
    const Ref<Texture> texture = mainTexture();
    if (!texture) return;
    if (type() != Type::Simple && type() != Type::Filled && hasBorder()) return;
    // Odd sizes go up by one, so a 101 wide texture gives a widget of 102.
    width(EvenUp(texture->Width()));
    height(EvenUp(texture->Height()));
}

void QVTexture::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color32>& cols) {
    const Ref<Texture> texture = mainTexture();
    if (!texture) return;
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // mRect is in fractions of the texture and mBorder in pixels, so the rectangle is brought to
    // pixels before the border is taken off, then both are scaled back. On a 200 wide texture
    // shown whole, a left border of 20 puts the inner edge at 0.1.
    Rect outer(mRect.x * w, mRect.y * h, mRect.width * w, mRect.height * h);
    Rect inner =
        Rect::FromEdges(outer.x + mBorder.x, outer.y + mBorder.y, outer.XMax() - mBorder.z, outer.YMax() - mBorder.w);
    const auto scale = [&](const Rect& r) { return Rect::FromEdges(r.x / w, r.y / h, r.XMax() / w, r.YMax() / h); };
    Fill(verts, uvs, cols, scale(outer), scale(inner));
}

void QVTexture::DropReferences() {
    mTexture = nullptr;
    mMat = nullptr;
    mShader = nullptr;
    QVWidget::DropReferences();
}

}  // namespace qv
