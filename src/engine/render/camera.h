#pragma once

#include "base/list.h"
#include "engine/maths/color.h"
#include "engine/maths/matrix.h"
#include "engine/maths/rect.h"
#include "engine/world/component.h"

namespace qv::engine {

class RenderTexture;

/// An orthographic view along its object's +z, which scale does not affect.
///
/// Screen points are in pixels and viewport points from 0 to 1, both from the bottom left; the z of either is the
/// distance in front of the camera.
class QV_SCRIPT Camera final : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    Camera() = default;
    ~Camera() override;

    /// Half the height of the view, in world units.
    float orthographicSize = 1;
    /// What lies wholly outside these distances is not drawn. Either may be negative.
    float nearClip = -1000;
    float farClip = 1000;
    /// A bit for each layer that it shows.
    int cullingMask = -1;
    /// Its share of the screen.
    Rect viewport{0, 0, 1, 1};

    /// An overlay camera draws only as part of a base camera's stack, and clears nothing.
    bool isOverlay = false;
    /// Of a base camera: the lower draws first.
    float depth = 0;
    /// Of a base camera: whether it first fills its viewport with `background`.
    bool clears = true;
    Color background = Color::Black();
    /// Of a base camera: the overlay cameras that draw after it, in order. Anything else in it is passed over.
    Ref<List<Ref<Camera>>> stack = New<List<Ref<Camera>>>();

    /// The first active camera whose object has the tag "MainCamera", or null.
    QV_PROPERTY static Ref<Camera> Main();
    /// All that are active and enabled, in the order in which they became so.
    static std::vector<Ref<Camera>> All();
    /// The same without a copy. Good until one is activated or deactivated.
    QV_NATIVE static std::span<Camera* const> Active();

    bool ShowsLayer(int layer) const { return InRange(layer, 32) && (cullingMask >> layer & 1) != 0; }
    /// The viewport in whole pixels.
    QV_PROPERTY Rect PixelRect() const;
    /// Width over height.
    QV_PROPERTY float Aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;

    /// Takes the view's edges to -1 and 1 in x and y, and gives the distance in z.
    QV_NATIVE Matrix WorldToView() const;

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void DropReferences() override;

    Vector3 HalfView() const;
};

/// A component beside a camera that, while it is enabled, reworks the picture that the camera has just drawn on.
class QV_SCRIPT ImageEffect : public Component {
public:
    /// Must fill all of `destination`, which has the size of `source`.
    QV_NATIVE virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace qv::engine
