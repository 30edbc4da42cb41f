#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/object.h"
#include "engine/maths/bounds.h"
#include "engine/maths/color.h"
#include "engine/maths/quaternion.h"
#include "engine/maths/rect.h"
#include "widgets/pivot.h"

namespace qv::engine {
class Camera;
class Transform;
}  // namespace qv::engine

namespace qv {

class QVRect;
class QVWidget;

/// The toolkit's arithmetic of rectangles, pivots, anchors, colours and screen spaces.
class QV_SCRIPT QVUIMath {
public:
    QVUIMath() = delete;

    static constexpr int kMostSize = 100000;

    /// The factor is not clamped.
    static float Lerp(float from, float to, float factor) { return from * (1 - factor) + to * factor; }
    static int ClampIndex(int val, int max);
    static int RepeatIndex(int val, int max);
    /// Into -180..180; an angle that is not finite gives 0.
    static float WrapAngle(float angle);
    static float Wrap01(float val);
    static int HexToDecimal(char16_t ch);
    static char16_t DecimalToHexChar(int num);
    static std::string DecimalToHex8(int num);
    static std::string DecimalToHex24(int num);
    static std::string DecimalToHex32(int num);
    static int ColorToInt(const engine::Color& c);
    static engine::Color IntToColor(int val);
    static engine::Color HexToColor(std::uint32_t val) { return IntToColor(static_cast<int>(val)); }
    static std::string IntToBinary(int val, int bits);
    static engine::Vector2 GetPivotOffset(widgets::Pivot pivot) { return widgets::OffsetOf(pivot); }
    /// A height for the screen's density, made even.
    static int AdjustByDPI(float height);

    static engine::Rect ConvertToTexCoords(const engine::Rect& rect, int width, int height);
    static engine::Rect ConvertToPixels(const engine::Rect& rect, int width, int height, bool round);
    static engine::Rect MakePixelPerfect(const engine::Rect& rect);
    static engine::Rect MakePixelPerfect(const engine::Rect& rect, int width, int height);
    static engine::Vector2 ConstrainRect(const engine::Vector2& minRect, const engine::Vector2& maxRect,
                                         const engine::Vector2& minArea, const engine::Vector2& maxArea);

    /// The distance a damped velocity covers; a strength of 0 leaves the velocity as it is.
    static engine::Vector3 SpringDampen(InOut<engine::Vector3> velocity, float strength, float deltaTime);
    static engine::Vector2 SpringDampen(InOut<engine::Vector2> velocity, float strength, float deltaTime);
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static engine::Vector2 SpringLerp(const engine::Vector2& from, const engine::Vector2& to, float strength,
                                      float deltaTime);
    static engine::Vector3 SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength,
                                      float deltaTime);
    static engine::Quaternion SpringLerp(const engine::Quaternion& from, const engine::Quaternion& to, float strength,
                                         float deltaTime);
    static float RotateTowards(float from, float to, float maxAngle);
    static float DistancePointToLineSegment(const engine::Vector2& point, const engine::Vector2& a,
                                            const engine::Vector2& b);
    static float DistanceToRectangle(const std::vector<engine::Vector2>& screenPoints, const engine::Vector2& mousePos);
    /// The same for four world points, as the camera shows them on the screen.
    static float DistanceToRectangle(const std::vector<engine::Vector3>& worldPoints, const engine::Vector2& mousePos,
                                     const engine::Camera& cam);

    QV_NATIVE static void MoveWidget(QVRect& w, float x, float y) { MoveRect(w, x, y); }
    QV_NATIVE static void MoveRect(QVRect& rect, float x, float y);
    /// The minimum is 2 x 2 whatever is asked, as callers of this form have always had it.
    QV_NATIVE static void ResizeWidget(QVWidget& w, float x, float y, int /*minWidth*/, int /*minHeight*/) {
        ResizeWidget(w, x, y, 2, 2, kMostSize, kMostSize);
    }
    /// Resizes about the centre; the maximum is always 100000 x 100000.
    QV_NATIVE static void ResizeWidget(QVWidget& w, float x, float y, int minWidth, int minHeight, int maxWidth,
                                       int maxHeight);
    QV_NATIVE static void AdjustWidget(QVWidget& w, float left, float bottom, float right, float top, int minWidth = 2,
                                       int minHeight = 2, int maxWidth = kMostSize, int maxHeight = kMostSize);

    /// The world box around the enabled toolkit widgets at and below the transform.
    static engine::Bounds CalculateAbsoluteWidgetBounds(const Ref<engine::Transform>& trans);
    /// The same in the space of `relativeTo`, gathered from `content`; a clipping panel below counts as its clip.
    static engine::Bounds CalculateRelativeWidgetBounds(const Ref<engine::Transform>& relativeTo,
                                                        const Ref<engine::Transform>& content,
                                                        bool considerInactive = false, bool considerChildren = true);
    static engine::Bounds CalculateRelativeWidgetBounds(const Ref<engine::Transform>& trans,
                                                        bool considerInactive = false) {
        return CalculateRelativeWidgetBounds(trans, trans, considerInactive, true);
    }

    /// A screen point in the local space of `relativeTo`, through the camera that draws its layer.
    static engine::Vector2 ScreenToPixels(const engine::Vector2& pos, engine::Transform& relativeTo);
    /// The same in the space of its parent, or its own without one.
    static engine::Vector2 ScreenToParentPixels(const engine::Vector2& pos, engine::Transform& relativeTo);
    /// A world point seen by `worldCam`, at the same place on the screen as seen by `uiCam`, in the space of the
    /// parent of `relativeTo`.
    static engine::Vector3 WorldToLocalPoint(const engine::Vector3& worldPos, const engine::Camera& worldCam,
                                             const engine::Camera& uiCam, const Ref<engine::Transform>& relativeTo);
    /// Puts `trans` over the world point.
    static void OverlayPosition(engine::Transform& trans, const engine::Vector3& worldPos,
                                const engine::Camera& worldCam, const engine::Camera& myCam);
};

}  // namespace qv
