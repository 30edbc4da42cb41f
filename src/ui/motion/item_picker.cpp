/*
 * Flies clones of a template from a start point to a target and reports each landing. `Pick` fills
 * in a flight, taken from the pool or newly cloned, and `Launch` shows it, lists it and switches
 * the component on. `OnFrame` then moves the listed flights, returns landed ones to the pool and
 * switches the component off when none is left.
 */
#include "ui/motion/item_picker.h"

#include <algorithm>

#include "engine/maths/random.h"
#include "engine/render/camera.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/utility_obj.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"

namespace qv {

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr int kInitialCapacity = 32;
constexpr float kSideOffsetMin = 0.4f;

void Fail(std::string_view message, const Action& onFailed) {
    engine::Log::Error(message);
    onFailed.InvokeIfSet();
}

Ref<engine::Camera> InterfaceCamera() {
    const Ref<widgets::EventCamera> events = widgets::EventCamera::Current();
    return events ? events->Owner()->FindComponent<engine::Camera>() : nullptr;
}

}  // namespace

bool PickItem::Fly(float now) {
    // A `length` of 0 or less fails this test at once, so the flight lands on its first frame and
    // the division below never sees zero.
    if (startTime + length > now) {
        const float t = std::clamp((now - startTime) / length, 0.0f, 1.0f);
        // Blending the two blends gives a quadratic curve that `midPos` pulls on without lying on
        // it. When `midPos` equals `startPos` the path is straight and speeds up: the covered
        // share is t * t, a quarter of the way at half the time.
        const Vector3 a = engine::LerpUnclamped(startPos, midPos, t);
        const Vector3 b = engine::LerpUnclamped(midPos, targetPos, t);
        if (Handle) Handle->GetTransform()->Position(engine::LerpUnclamped(a, b, t));
        return true;
    }
    if (Handle) Handle->GetTransform()->Position(targetPos);
    // The handler runs while the clone is still visible at the target; it is hidden afterwards.
    onSucceed.InvokeIfSet();
    UtilityObj::SetActive(Handle, false);
    return false;
}

void ItemPicker::OnCreated() {
    mPanel = Owner()->FindOrAttachComponent<widgets::Panel>();
    mPickedObjectPools.reserve(kInitialCapacity);
    mActivedPickItems.reserve(kInitialCapacity);
}

void ItemPicker::OnActivated() {
    onActivate.InvokeIfSet();
}

void ItemPicker::DropReferences() {
    onActivate = {};
    mPickedObjectPools.clear();
    mActivedPickItems.clear();
    mPanel = nullptr;
}

void ItemPicker::Pick(const Vector3& startWorldPos, const CreateCallback& onCreate, float length,
                      const Action& onFailed, const Action& onSucceed, bool isParabola) {
    const Ref<engine::Camera> main = engine::Camera::Main();
    if (!main) return Fail("[Item pick failed MainCamera not exist ...]", onFailed);
    if (!mTarget) return Fail("[Item pick failed ctrl has not target seted ...]", onFailed);
    const Ref<engine::Camera> ui = InterfaceCamera();
    if (!ui) return Fail("[Item pick failed uiCamera not found]", onFailed);
    const Ref<PickItem> flight = GetPickItem();
    if (!flight) return Fail("[Item pick failed clone template failed]", onFailed);

    // The start point belongs to the main camera's world and the flight to the interface camera's,
    // so it is converted by way of the screen. Clearing z keeps the main camera's depth out of the
    // second conversion.
    Vector3 screen = main->WorldToScreenPoint(startWorldPos);
    screen.z = 0;
    flight->startPos = ui->ScreenToWorldPoint(screen);
    // Read once: a target that moves later is not followed.
    flight->targetPos = mTarget->Position();
    flight->midPos = flight->startPos;
    if (isParabola) {
        const Vector3 line = flight->targetPos - flight->startPos;
        const float distance = glm::length(line);
        // Start and target may coincide; the zero direction avoids dividing by a zero distance.
        const Vector3 direction = distance > 0 ? line / distance : Vector3(0, 0, 0);
        const float side = engine::Random::Range(kSideOffsetMin, mXOffset);
        // For a start at (0, 0, 0), a target at (0, 4, 0), `midRadio` 0.5 and a side of 0.4, the
        // middle point is (0.4, 2, 0).
        flight->midPos = flight->startPos + direction * distance * midRadio + Vector3(side, 0, 0);
    }
    flight->onFailed = onFailed;
    flight->onSucceed = onSucceed;
    flight->length = length;
    Launch(*flight, onCreate);
}

void ItemPicker::Pick(const Vector3& startScreenPos, const Vector3& targetScreenPos, const CreateCallback& onCreate,
                      float length, const Action& onFailed, const Action& onSucceed) {
    const Ref<PickItem> flight = GetPickItem();
    if (!flight) {
        engine::Log::Error("[Item pick failed clone template failed]");
        return;
    }
    // Both points are used as world positions without any camera conversion, and the equal start
    // and middle points give a straight path.
    flight->startPos = startScreenPos;
    flight->targetPos = targetScreenPos;
    flight->midPos = startScreenPos;
    flight->onFailed = onFailed;
    flight->onSucceed = onSucceed;
    flight->length = length;
    Launch(*flight, onCreate);
}

void ItemPicker::Launch(PickItem& flight, const CreateCallback& onCreate) {
    UtilityObj::SetActive(flight.Handle, true);
    flight.Handle->GetTransform()->Position(flight.startPos);
    flight.startTime = engine::Time::Now();
    // The callback gets the clone already shown and standing at its start, before the flight is
    // listed.
    onCreate.InvokeIfSet(flight.Handle);
    mActivedPickItems.emplace_back(&flight);
    if (!Enabled()) Enabled(true);
}

Ref<PickItem> ItemPicker::GetPickItem() {
    if (mPanel) mPanel->SortingOrder(mSortOrder);
    // A waiting clone that a script destroyed (it has each one in hand) is dropped with its flight.
    while (!mPickedObjectPools.empty()) {
        Ref<PickItem> flight = mPickedObjectPools.back();
        mPickedObjectPools.pop_back();
        if (flight->Handle) return flight;
    }
    if (!mTemplate) return nullptr;
    const Ref<SceneObject> clone = UtilityObj::Instantiate(mTemplate);
    if (!clone) return nullptr;
    // The clone joins the template's parent with a neutral local transform and takes the parent's
    // layer. It is not shown here; `Launch` does that.
    if (const Ref<engine::Transform> parent = mTemplate->GetTransform()->Parent()) {
        clone->GetTransform()->SetParent(parent, false);
        clone->GetTransform()->LocalPosition({0, 0, 0});
        clone->GetTransform()->LocalRotation(engine::kNoRotation);
        clone->GetTransform()->LocalScale({1, 1, 1});
        clone->Layer(parent->Owner()->Layer());
    }
    auto flight = New<PickItem>();
    flight->Handle = clone;
    return flight;
}

void ItemPicker::OnFrame() {
    const float now = engine::Time::Now();
    for (std::size_t i = 0; i < mActivedPickItems.size();) {
        // Holding a reference keeps the flight alive even if its landing handler empties the
        // lists.
        const Ref<PickItem> flight = mActivedPickItems[i];
        if (flight->Fly(now)) {
            ++i;
            continue;
        }
        // The landing's handler may have started flights, or destroyed the picker and emptied its lists.
        const auto landed = std::find(mActivedPickItems.begin(), mActivedPickItems.end(), flight);
        if (landed == mActivedPickItems.end()) return;
        // The index stays, because the next flight slides into the gap: when B of A, B, C lands, C
        // moves to index 1 and is still advanced this frame.
        mActivedPickItems.erase(landed);
        // Pooled only after the landing handler has run, so a pick made in that handler cannot be
        // given this same clone.
        mPickedObjectPools.push_back(flight);
    }
    if (mActivedPickItems.empty()) Enabled(false);
}

}  // namespace qv
