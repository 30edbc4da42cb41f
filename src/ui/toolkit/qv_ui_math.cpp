/*
 * Holds the arithmetic of the widget toolkit: index and angle wrapping, hex and colour packing,
 * pixel and texture rectangles, springs, and the moving, resizing and measuring of widgets.
 * Nothing is kept between calls, but SpringDampen writes the velocity back, and MoveRect,
 * ResizeWidget, AdjustWidget and OverlayPosition change what they are given. ResizeWidget turns a
 * target size into edge moves and leaves the work to AdjustWidget. The vector and quaternion
 * springs blend once by a share that the scalar SpringLerp works out. Both bounds functions
 * collect corners in a Gathered before they build a box.
 */
#include "ui/toolkit/qv_ui_math.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numbers.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/world/scene_object.h"
#include "ui/toolkit/qv_widget.h"
#include "widgets/panel.h"
#include "widgets/widget_tools.h"

namespace qv {

using namespace engine;

namespace {

// Halves go up for either sign: 2.5 gives 3 and -2.5 gives -2.
int FloorHalf(float value) {
    return FloorToInt(value + 0.5f);
}

// Clears the lowest bit, which rounds down for negative numbers too: 5 gives 4 and -3 gives -4.
int Even(int value) {
    return value & ~1;
}

// Whole milliseconds, capped at 1000, so a long stall cannot throw a spring further than one
// second would. A step that rounds to 0 ms leaves the springs where they are.
float SpringFactor(float deltaTime) {
    return static_cast<float>(RoundToInt(std::min(deltaTime, 1.0f) * 1000.0f));
}

}  // namespace

// The result is a usable index only when max is at least 1.
int QVUIMath::ClampIndex(int val, int max) {
    return val < 0 ? 0 : (val < max ? val : max - 1);
}

int QVUIMath::RepeatIndex(int val, int max) {
    if (max <= 0) return 0;
    // The remainder keeps the sign of val, so -1 with a max of 5 gives -1 here and 4 after the
    // correction.
    val %= max;
    return val < 0 ? val + max : val;
}

float QVUIMath::WrapAngle(float angle) {
    // Subtracting 360 from an infinite angle never ends; a remainder gives the same answer for every finite one.
    if (!std::isfinite(angle)) return 0;
    // The remainder lies strictly between -360 and 360, so one correction is enough: 270 becomes
    // -90. Both 180 and -180 stay as they are.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

float QVUIMath::Wrap01(float val) {
    // Rounding down rather than toward zero keeps negative values in range: -0.25 gives 0.75.
    return val - std::floor(val);
}

int QVUIMath::HexToDecimal(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    // Any other character counts as F, so the caller gets no sign of bad input.
    return 15;
}

char16_t QVUIMath::DecimalToHexChar(int num) {
    if (num > 15) return u'F';
    if (num >= 10) return static_cast<char16_t>(u'A' + num - 10);
    return static_cast<char16_t>(u'0' + num);
}

std::string QVUIMath::DecimalToHex8(int num) {
    // The mask keeps the text at two digits whatever the number: 300 gives 2C and -1 gives FF.
    return fmt::format("{:02X}", static_cast<unsigned>(num) & 0xFFu);
}

std::string QVUIMath::DecimalToHex24(int num) {
    return fmt::format("{:06X}", static_cast<unsigned>(num) & 0xFFFFFFu);
}

std::string QVUIMath::DecimalToHex32(int num) {
    return fmt::format("{:08X}", static_cast<unsigned>(num));
}

int QVUIMath::ColorToInt(const Color& c) {
    // The mask keeps a channel from spilling into its neighbours but does not clamp it, so
    // channels should lie between 0 and 1. Opaque red packs to 0xFF0000FF.
    const auto byte = [](float channel) { return static_cast<std::uint32_t>(RoundToInt(channel * 255)) & 0xFFu; };
    return static_cast<int>(byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a));
}

Color QVUIMath::IntToColor(int val) {
    // Unsigned, so that shifting down a red of 128 or more does not drag the sign bit along.
    const auto bits = static_cast<std::uint32_t>(val);
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xFFu) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::string QVUIMath::IntToBinary(int val, int bits) {
    std::string result;
    for (int i = bits; i > 0; --i) {
        // The breaks are counted from the low end, so the last group has eight digits: 12 bits of
        // 5 give 0000 00000101.
        if (i == 8 || i == 16 || i == 24) result += ' ';
        // Past 32 bits the shift counts round as the scripts' own do, rather than being undefined.
        result += (static_cast<std::uint32_t>(val) >> ((i - 1) & 31) & 1u) ? '1' : '0';
    }
    return result;
}

int QVUIMath::AdjustByDPI(float height) {
    float dpi = Screen::Dpi();
    if (dpi == 0) dpi = 160;  // What the platform reports nothing for, as a phone does.
    const int h = RoundToInt(96 / dpi * height);
    // An odd result goes up to the next even one: a height of 25 at 96 dpi gives 26.
    return h + (h & 1);
}

Rect QVUIMath::ConvertToTexCoords(const Rect& rect, int width, int height) {
    if (width == 0 || height == 0) return rect;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Pixel rows count from the top and texture coordinates from the bottom, so the vertical edges
    // swap as they are flipped. In a texture 128 high, rows 0 to 32 become 0.75 to 1.
    return Rect::FromEdges(rect.x / w, 1 - rect.YMax() / h, rect.XMax() / w, 1 - rect.y / h);
}

Rect QVUIMath::ConvertToPixels(const Rect& rect, int width, int height, bool round) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The reverse of ConvertToTexCoords, with the same flip: 0.75 to 1 of a height of 128 gives
    // rows 0 to 32 again.
    float edges[4] = {rect.x * w, (1 - rect.YMax()) * h, rect.XMax() * w, (1 - rect.y) * h};
    if (round) {
        for (float& edge : edges) edge = static_cast<float>(RoundToInt(edge));
    }
    return Rect::FromEdges(edges[0], edges[1], edges[2], edges[3]);
}

Rect QVUIMath::MakePixelPerfect(const Rect& rect) {
    // Rounds the edges, not the size, so rectangles that share an edge still share it afterwards.
    // From 0.4 to 10.6 becomes 0 to 11, although the width was 10.2.
    return Rect::FromEdges(static_cast<float>(RoundToInt(rect.x)), static_cast<float>(RoundToInt(rect.y)),
                           static_cast<float>(RoundToInt(rect.XMax())), static_cast<float>(RoundToInt(rect.YMax())));
}

Rect QVUIMath::MakePixelPerfect(const Rect& rect, int width, int height) {
    return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
}

Vector2 QVUIMath::ConstrainRect(const Vector2& minRect, const Vector2& maxRect, const Vector2& minArea,
                                const Vector2& maxArea) {
    Vector2 offset(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        const float content = maxRect[axis] - minRect[axis];
        float low = minArea[axis];
        float high = maxArea[axis];
        const float area = high - low;
        // Content larger than the area may slide until either side lines up. With an area of 0 to
        // 6 and a content of 10, the limits become -4 and 10, so content at 0 to 10 stays and
        // content at 2 to 12 moves by -2.
        if (content > area) {
            const float difference = content - area;
            low -= difference;
            high += difference;
        }
        if (minRect[axis] < low) offset[axis] += low - minRect[axis];
        if (maxRect[axis] > high) offset[axis] -= maxRect[axis] - high;
    }
    return offset;
}

// Each millisecond multiplies the velocity by d, and the distance is the integral of that decay,
// scaled by 0.06. It has to be taken from the incoming velocity, before that is scaled down. A
// strength of 9 over 16 ms moves by about 0.89 times the velocity and keeps about 87 percent of
// it.
Vector3 QVUIMath::SpringDampen(InOut<Vector3> velocity, float strength, float deltaTime) {
    const float ms = SpringFactor(deltaTime);
    // A strength past 1000 would make d negative and its logarithm NaN: it stops the spring at once, as 1000 does.
    const float d = std::max(0.0f, 1 - strength * 0.001f);
    const float p = std::pow(d, ms);
    // With no strength ln(d) is 0 and the formula gives NaN; its limit is the undamped distance.
    const Vector3 distance = d == 1 ? *velocity * ms * 0.06f : *velocity * ((p - 1) / std::log(d) * 0.06f);
    *velocity = *velocity * p;
    return distance;
}

Vector2 QVUIMath::SpringDampen(InOut<Vector2> velocity, float strength, float deltaTime) {
    // Runs the three-dimensional formula with a z of 0, which stays 0, then copies the damped
    // velocity back to the caller.
    Vector3 wide(*velocity, 0);
    const Vector3 distance = SpringDampen(wide, strength, deltaTime);
    velocity = Vector2(wide);
    return Vector2(distance);
}

float QVUIMath::SpringLerp(float strength, float deltaTime) {
    // Going from 0 to 1 yields the share of the way covered, which the overloads below apply in a
    // single blend. A strength of 10 over 100 ms covers about 63 percent.
    return SpringLerp(0, 1, strength, deltaTime);
}

float QVUIMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    const int ms = static_cast<int>(SpringFactor(deltaTime));
    const float factor = Clamp01(strength * 0.001f);
    // One blend per millisecond, so two steps of 10 ms end where one of 20 ms does, apart from
    // rounding. The cap in SpringFactor limits the loop to 1000 rounds.
    for (int i = 0; i < ms; ++i) from = engine::Lerp(from, to, factor);
    return from;
}

Vector2 QVUIMath::SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime) {
    return engine::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 QVUIMath::SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime) {
    return engine::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Quaternion QVUIMath::SpringLerp(const Quaternion& from, const Quaternion& to, float strength, float deltaTime) {
    return Slerp(from, to, SpringLerp(strength, deltaTime));
}

float QVUIMath::RotateTowards(float from, float to, float maxAngle) {
    // Wrapping the difference picks the shorter way round: from 350 to 10 is 20, not -340. The
    // result itself is not wrapped, so with a maxAngle of 30 this gives 370.
    float difference = WrapAngle(to - from);
    if (std::abs(difference) > maxAngle) difference = maxAngle * (difference < 0 ? -1.0f : 1.0f);
    return from + difference;
}

float QVUIMath::DistancePointToLineSegment(const Vector2& point, const Vector2& a, const Vector2& b) {
    const float lengthSquared = SquaredLength(b - a);
    // Both ends coincide, and the division below would have no length to divide by.
    if (lengthSquared == 0) return glm::distance(point, a);
    // Where the point falls along the segment, 0 at a and 1 at b. Outside that range the nearer
    // end counts: from (0, 0) to (10, 0), the point (15, 0) has t 1.5 and a distance of 5.
    const float t = glm::dot(point - a, b - a) / lengthSquared;
    if (t < 0) return glm::distance(point, a);
    if (t > 1) return glm::distance(point, b);
    return glm::distance(point, a + t * (b - a));
}

float QVUIMath::DistanceToRectangle(const std::vector<Vector2>& screenPoints, const Vector2& mousePos) {
    // Too few points also give 0, the same answer as a position inside.
    if (screenPoints.size() < 4) return 0;
    bool inside = false;
    // j trails i by one corner, starting at the last, so the edge that closes the outline is
    // tested too. The corners must therefore come in order around the outline.
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        const Vector2& a = screenPoints[i];
        const Vector2& b = screenPoints[j];
        // Counts the edges to the right of the position; an odd count means inside. The first
        // comparison also rules out level edges, so the division never meets a zero height.
        if ((a.y > mousePos.y) != (b.y > mousePos.y) &&
            mousePos.x < (b.x - a.x) * (mousePos.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    if (inside) return 0;
    float nearest = INFINITY;
    for (std::size_t i = 0; i < 4; ++i) {
        nearest = std::min(nearest, DistancePointToLineSegment(mousePos, screenPoints[i], screenPoints[(i + 1) % 4]));
    }
    return nearest;
}

float QVUIMath::DistanceToRectangle(const std::vector<Vector3>& worldPoints, const Vector2& mousePos,
                                    const Camera& cam) {
    // Projects the corners first, so that the distance comes out in screen units like the
    // position.
    std::vector<Vector2> screenPoints;
    screenPoints.reserve(worldPoints.size());
    for (const Vector3& point : worldPoints) screenPoints.push_back(Vector2(cam.WorldToScreenPoint(point)));
    return DistanceToRectangle(screenPoints, mousePos);
}

void QVUIMath::MoveRect(QVRect& rect, float x, float y) {
    const int dx = FloorHalf(x);
    const int dy = FloorHalf(y);
    const Ref<Transform>& transform = rect.GetTransform();
    transform->LocalPosition(transform->LocalPosition() + Vector3(dx, dy, 0));
    // Anchors with a target take the same whole step as the transform, so that UpdateAnchors works
    // from offsets that match the new position.
    for (auto* anchor : {&rect.leftAnchor, &rect.rightAnchor}) {
        if (anchor->target) anchor->absolute += dx;
    }
    for (auto* anchor : {&rect.bottomAnchor, &rect.topAnchor}) {
        if (anchor->target) anchor->absolute += dy;
    }
    if (rect.leftAnchor.target || rect.rightAnchor.target || rect.bottomAnchor.target || rect.topAnchor.target) {
        rect.UpdateAnchors();
    }
}

void QVUIMath::ResizeWidget(QVWidget& w, float x, float y, int minWidth, int minHeight, int /*maxWidth*/,
                            int /*maxHeight*/) {
    const int dx = RoundToInt(x - static_cast<float>(w.width()));
    const int dy = RoundToInt(y - static_cast<float>(w.height()));
    if (Even(dx) == 0 && Even(dy) == 0) return;
    // Splits the change between opposite edges. Shifting rounds down, so odd changes still add up:
    // for 5, left moves by -3 and right by 2.
    AdjustWidget(w, static_cast<float>(-dx >> 1), static_cast<float>(-dy >> 1), static_cast<float>(dx >> 1),
                 static_cast<float>(dy >> 1), minWidth, minHeight, kMostSize, kMostSize);
}

// The four amounts move the edges along the widget's own axes, positive to the right and up, so
// the width grows by right minus left. The transform sits at the pivot and has to follow it: with
// a centred pivot, moving the right edge by 10 widens the widget by 10 and shifts the transform by
// 5.
void QVUIMath::AdjustWidget(QVWidget& w, float left, float bottom, float right, float top, int minWidth, int minHeight,
                            int maxWidth, int maxHeight) {
    const Vector2 pivot = w.pivotOffset();
    const Ref<Transform>& transform = w.GetTransform();
    const Quaternion rotation = transform->LocalRotation();
    int l = FloorHalf(left);
    int b = FloorHalf(bottom);
    int r = FloorHalf(right);
    int t = FloorHalf(top);
    // Centred widgets change by even amounts.
    if (pivot.x == 0.5f && (l == 0 || r == 0)) {
        l = Even(l);
        r = Even(r);
    }
    if (pivot.y == 0.5f && (b == 0 || t == 0)) {
        b = Even(b);
        t = Even(t);
    }

    const auto turn = [&](float x, float y) { return rotation * Vector3(x, y, 0); };
    const Vector3 tl = turn(l, t), tr = turn(r, t), bl = turn(l, b), br = turn(r, b);
    const Vector3 lm = turn(l, 0), rm = turn(r, 0), tm = turn(0, t), bm = turn(0, b);
    // Finds how far the pivot point moves, already turned into the parent's axes. Only the nine
    // corner, edge and centre pivots are matched; another one leaves the offset at zero.
    Vector3 offset(0);
    if (pivot == Vector2(0, 1)) {
        offset = tl;
    } else if (pivot == Vector2(1, 0)) {
        offset = br;
    } else if (pivot == Vector2(0, 0)) {
        offset = bl;
    } else if (pivot == Vector2(1, 1)) {
        offset = tr;
    } else if (pivot == Vector2(0, 0.5f)) {
        offset = lm + (tm + bm) * 0.5f;
    } else if (pivot == Vector2(1, 0.5f)) {
        offset = rm + (tm + bm) * 0.5f;
    } else if (pivot == Vector2(0.5f, 1)) {
        offset = tm + (lm + rm) * 0.5f;
    } else if (pivot == Vector2(0.5f, 0)) {
        offset = bm + (lm + rm) * 0.5f;
    } else if (pivot == Vector2(0.5f, 0.5f)) {
        offset = (lm + rm + tm + bm) * 0.5f;
    }

    // The caller can raise the widget's own minimum but not go below it.
    minWidth = std::max(minWidth, w.minWidth());
    minHeight = std::max(minHeight, w.minHeight());
    Vector3 constraint(0);
    // Limits a size and takes back the part of the pivot's move that the limit refused, so that
    // the opposite edge stays in place. With a left pivot, width 100 and minimum 80, moving the
    // left edge by 50 asks for 50 and gets 80: the gap of 30 turns the shift of 50 into 20, and
    // the right edge stays at 100.
    const auto limit = [](int size, int least, int most, int low, float share, float& c) {
        const int limited = size < least ? least : std::min(size, most);
        if (limited != size) {
            const float gap = static_cast<float>(limited - size);
            c += low != 0 ? -engine::Lerp(gap, 0, share) : engine::Lerp(0, gap, share);
        }
        return limited;
    };
    int width = limit(w.width() + r - l, minWidth, maxWidth, l, pivot.x, constraint.x);
    int height = limit(w.height() + t - b, minHeight, maxHeight, b, pivot.y, constraint.y);
    if (pivot.x == 0.5f) width = Even(width);
    if (pivot.y == 0.5f) height = Even(height);

    // The offset was turned above, but the constraint is still in the widget's axes and is turned
    // here.
    Vector3 position = transform->LocalPosition() + Vector3(offset.x, offset.y, 0) + rotation * constraint;
    transform->LocalPosition(position);
    w.SetDimensions(width, height);
    if (!w.isAnchored()) return;
    const Transform* parent = transform->Parent().Get();
    // The left edge in the parent's space: a position of 100 with a centred pivot and a width of
    // 40 gives 80, and the right edge 120. Anchors with a target are rewritten from these edges,
    // so that they agree with the new size.
    const float x0 = position.x - pivot.x * static_cast<float>(width);
    const float y0 = position.y - pivot.y * static_cast<float>(height);
    if (w.leftAnchor.target) w.leftAnchor.SetHorizontal(parent, x0);
    if (w.rightAnchor.target) w.rightAnchor.SetHorizontal(parent, x0 + static_cast<float>(width));
    if (w.bottomAnchor.target) w.bottomAnchor.SetVertical(parent, y0);
    if (w.topAnchor.target) w.topAnchor.SetVertical(parent, y0 + static_cast<float>(height));
}

namespace {

// A growing box that starts inside out, so that the first point sets both corners. Until isSet is
// true the corners are infinite and must not be used.
struct Gathered {
    Vector3 low{INFINITY};
    Vector3 high{-INFINITY};
    bool isSet = false;

    void Add(const Matrix& toLocal, const Vector3& world) {
        const Vector3 local = MultiplyPoint(toLocal, world);
        low = glm::min(low, local);
        high = glm::max(high, local);
        isSet = true;
    }
};

// Walks the hierarchy and adds widget corners in the target space. An inactive object ends its
// branch unless considerInactive is set, and so does a disabled panel below the root.
void Gather(const Ref<Transform>& content, bool considerInactive, bool isRoot, const Matrix& toLocal, Gathered& into,
            bool considerChildren) {
    if (!content || (!considerInactive && !content->Owner()->ActiveInHierarchy())) return;
    if (!isRoot) {
        if (const Ref<widgets::Panel> panel = content->Owner()->FindComponent<widgets::Panel>()) {
            if (!panel->Enabled()) return;
            // A clipping panel counts as its clip region and hides whatever lies beneath it. The
            // root is exempt, so measuring a panel itself measures its content.
            if (panel->Clipping() != widgets::Clipping::None) {
                const Vector4 clip = panel->FinalClipRegion();
                // The region holds its centre in x and y and its size in z and w: (0, 0, 200, 100)
                // reaches from -100 to 100 and from -50 to 50.
                const Vector2 half(clip.z / 2, clip.w / 2);
                for (const Vector2 corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
                    into.Add(toLocal,
                             content->PointToWorld({clip.x + corner.x * half.x, clip.y + corner.y * half.y, 0}));
                }
                return;
            }
        }
    }
    if (const Ref<QVWidget> widget = content->Owner()->FindComponent<QVWidget>(); widget && widget->Enabled()) {
        for (const Vector3& corner : widget->worldCorners()) into.Add(toLocal, corner);
        // Stops only at an enabled widget on the starting object. Without one the walk goes on,
        // and deeper levels are passed true.
        if (!considerChildren) return;
    }
    // Walks a copy, so that a change to the child list on the way cannot upset the loop.
    const std::vector<Ref<Transform>> children(content->Children().begin(), content->Children().end());
    for (const Ref<Transform>& child : children) Gather(child, considerInactive, false, toLocal, into, true);
}

}  // namespace

Bounds QVUIMath::CalculateAbsoluteWidgetBounds(const Ref<Transform>& trans) {
    if (!trans) return {};
    Gathered gathered;
    // Takes the enabled widgets that the search finds, without regard to panels or clipping,
    // unlike the relative version.
    for (const Ref<QVWidget>& widget : trans->Owner()->FindComponentsInChildren<QVWidget>()) {
        if (!widget->Enabled()) continue;
        for (const Vector3& corner : widget->worldCorners()) gathered.Add(Matrix(1), corner);
    }
    // With no widget to measure, the box has no size but still sits at the transform; the relative
    // version returns a default box instead.
    if (!gathered.isSet) return {trans->Position(), Vector3(0)};
    return Bounds::FromCorners(gathered.low, gathered.high);
}

Bounds QVUIMath::CalculateRelativeWidgetBounds(const Ref<Transform>& relativeTo, const Ref<Transform>& content,
                                               bool considerInactive, bool considerChildren) {
    if (!relativeTo || !content) return {};
    Gathered gathered;
    // The matrix takes world corners into the space of relativeTo, so the box is aligned to its
    // axes and not to the world's.
    Gather(content, considerInactive, true, relativeTo->WorldToLocal(), gathered, considerChildren);
    if (!gathered.isSet) return {};
    return Bounds::FromCorners(gathered.low, gathered.high);
}

Vector2 QVUIMath::ScreenToPixels(const Vector2& pos, Transform& relativeTo) {
    const Ref<Camera> camera = widgets::WidgetTools::FindCameraForLayer(relativeTo.Owner()->Layer());
    // Without a camera for the layer the position comes back unconverted, still in screen units.
    if (!camera) return pos;
    return Vector2(relativeTo.PointToLocal(camera->ScreenToWorldPoint({pos, 0})));
}

Vector2 QVUIMath::ScreenToParentPixels(const Vector2& pos, Transform& relativeTo) {
    const Ref<Camera> camera = widgets::WidgetTools::FindCameraForLayer(relativeTo.Owner()->Layer());
    if (!camera) return pos;
    // The parent's space is the one that a local position is given in. A transform without a
    // parent uses its own space.
    const Transform& space = relativeTo.Parent() ? *relativeTo.Parent() : relativeTo;
    return Vector2(space.PointToLocal(camera->ScreenToWorldPoint({pos, 0})));
}

Vector3 QVUIMath::WorldToLocalPoint(const Vector3& worldPos, const Camera& worldCam, const Camera& uiCam,
                                    const Ref<Transform>& relativeTo) {
    // The viewport links the two cameras: a point seen at some share of the first view lands at
    // the same share of the second. The result is in the parent's space, or in world space when
    // there is none.
    const Vector3 world = uiCam.ViewportToWorldPoint(worldCam.WorldToViewportPoint(worldPos));
    if (relativeTo && relativeTo->Parent()) return relativeTo->Parent()->PointToLocal(world);
    return world;
}

void QVUIMath::OverlayPosition(Transform& trans, const Vector3& worldPos, const Camera& worldCam, const Camera& myCam) {
    const Vector3 world = myCam.ViewportToWorldPoint(worldCam.WorldToViewportPoint(worldPos));
    // Writes a local position, so the world point goes through the parent first; at the root the
    // two are the same.
    trans.LocalPosition(trans.Parent() ? trans.Parent()->PointToLocal(world) : world);
}

}  // namespace qv
