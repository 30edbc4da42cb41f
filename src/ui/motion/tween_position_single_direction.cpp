/*
 * Two tweens that share one pattern: `Begin` finds or attaches the component, takes the present
 * value as the start and plays forward, and `OnUpdate` turns the eased factor into a value and
 * writes it through the `value` setter. The position tween writes to the transform or, for an
 * anchored widget in local space, to the anchors. The slider tween looks its slider up on first
 * use and keeps it.
 */
#include "ui/motion/tween_position_single_direction.h"

#include "base/numbers.h"
#include "engine/world/scene_object.h"
#include "widgets/slider.h"
#include "widgets/widget.h"

namespace qv {

using engine::Vector3;

Vector3 TweenPositionSingleDirection::value() const {
    return worldSpace ? GetTransform()->Position() : GetTransform()->LocalPosition();
}

void TweenPositionSingleDirection::value(const Vector3& position) {
    const Vector3 now = value();
    // When not vertical, a present (10, 20, 0) and a requested (50, 80, 5) give (50, 20, 5): y is
    // read from the object on each call, so other code may move it during the tween.
    const Vector3 next = vertical ? Vector3(now.x, position.y, position.z) : Vector3(position.x, now.y, position.z);
    // In world space no widget is looked up, so the transform is written even where anchors exist.
    const Ref<widgets::Widget> widget = worldSpace ? nullptr : Owner()->FindComponent<widgets::Widget>();
    if (widget && widget->IsAnchored()) {
        // An anchored rectangle moves by its anchors, or they would pull it back.
        const int dx = vertical ? 0 : RoundToInt(position.x - now.x);
        // Anchor offsets are whole numbers, so the step is rounded. It is measured from the
        // present position on each call, not from the last requested one, so a fraction lost in
        // one update still counts in the next.
        const int dy = vertical ? RoundToInt(position.y - now.y) : 0;
        widget->leftAnchor.absolute += dx;
        widget->rightAnchor.absolute += dx;
        widget->bottomAnchor.absolute += dy;
        widget->topAnchor.absolute += dy;
        widget->UpdateAnchors();
        return;
    }
    if (worldSpace) {
        GetTransform()->Position(next);
    } else {
        GetTransform()->LocalPosition(next);
    }
}

void TweenPositionSingleDirection::OnUpdate(float factor, bool /*finished*/) {
    value(from * (1 - factor) + to * factor);
}

Ref<TweenPositionSingleDirection> TweenPositionSingleDirection::Begin(engine::SceneObject& object, float duration,
                                                                      const Vector3& position, bool worldSpace) {
    auto tween = object.FindOrAttachComponent<TweenPositionSingleDirection>();
    // Set before the start is read, because `value()` picks its space by this flag. `vertical` is
    // not touched here: a reused tween keeps its axis and a newly attached one moves along x.
    tween->worldSpace = worldSpace;
    tween->from = tween->value();
    tween->to = position;
    tween->duration = duration;
    if (duration <= 0) {
        tween->value(position);
        // Disabled so that a run still under way on a reused component does not overwrite the
        // value just set.
        tween->Enabled(false);
        return tween;
    }
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

float CSSliderValueTween::value() {
    if (!mSlider && Owner()) mSlider = Owner()->FindComponent<widgets::Slider>();
    return mSlider ? mSlider->Value() : 1;
}

void CSSliderValueTween::value(float amount) {
    if (!mSlider && Owner()) mSlider = Owner()->FindComponent<widgets::Slider>();
    if (mSlider) mSlider->Value(amount);
}

void CSSliderValueTween::OnUpdate(float factor, bool /*finished*/) {
    value(from + (to - from) * factor);
}

Ref<CSSliderValueTween> CSSliderValueTween::Begin(engine::SceneObject& object, float duration, float target) {
    auto tween = object.FindOrAttachComponent<CSSliderValueTween>();
    // Starting from the present value lets a new call take over in mid-run without a jump; 0.2
    // towards 0.8 reads 0.5 at factor 0.5.
    tween->from = tween->value();
    tween->to = target;
    tween->duration = duration;
    if (duration <= 0) {
        tween->value(target);
        tween->Enabled(false);
        return tween;
    }
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void CSSliderValueTween::DropReferences() {
    mSlider = nullptr;
    widgets::Tween::DropReferences();
}

}  // namespace qv
