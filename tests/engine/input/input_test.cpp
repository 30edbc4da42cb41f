/*
 * Posts window events to the shared InputState and reads them back through Input, one BeginFrame
 * at a time. Events wait in a queue, and BeginFrame takes only as many as one frame can show
 * without losing a press, a release or the order of typing. The collider tests are separate: they
 * place boxes in a world and compare the names that a ray hits, in order.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/box_collider.h"
#include "engine/input/input_state.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

class InputTest : public testing::Test {
protected:
    // Assigns through the reference into the one shared state, so events and held keys of an
    // earlier test are gone.
    InputTest() { state = {}; }

    void Post(std::initializer_list<WindowEvent> events) {
        for (const WindowEvent& event : events) state.Post(event);
    }

    InputState& state = InputState::Current();
};

TEST_F(InputTest, AQuickDragIsSeenAsAPressAndThenAReleaseEachInItsPlace) {
    Post({PointerButtonEvent{{10, 20}, 0, true}, PointerMoveEvent{{15, 20}}, PointerButtonEvent{{30, 20}, 0, false}});

    state.BeginFrame();
    EXPECT_TRUE(Input::WasPointerPressed() && Input::IsPointerHeld());
    // The move to 15 is already queued, yet the press frame still reports the place of the press.
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));

    state.BeginFrame();
    EXPECT_TRUE(Input::WasPointerReleased() && !Input::IsPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(30, 20));

    state.BeginFrame();
    // 99 stands for a button that does not exist; asking for it gives false.
    EXPECT_FALSE(Input::WasPointerReleased() || Input::IsPointerHeld(99));
}

TEST_F(InputTest, FingersGoThroughTheirPhasesAndTheFirstIsThePointer) {
    using enum TouchEvent::Phase;
    // Frame one takes both Began events. Frame two takes the move of 80 and the end of 70, and the
    // third has nothing new, so 80 rests.
    Post({TouchEvent{70, Began, {1, 1}}, TouchEvent{80, Began, {5, 5}}, TouchEvent{80, Moved, {6, 8}},
          TouchEvent{70, Ended, {1, 1}}});

    state.BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_TRUE(Input::WasPointerPressed());

    state.BeginFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[1].delta, Vector2(1, 3));
    EXPECT_TRUE(Input::WasPointerReleased());
    EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));

    state.BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    // The system's id 80 became finger 1, and it stays 1 after finger 0 has gone.
    EXPECT_EQ(Input::Touches()[0].fingerId, 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder) {
    Post({TextEvent{"ab"}, KeyEvent{Key::Backspace, true, false}, KeyEvent{Key::Backspace, true, true},
          TextEvent{"主"}});
    std::string edited;
    for (int frame = 0; frame < 3; ++frame) {
        state.BeginFrame();
        // Erasing before appending matches the queue: "ab", then "a", then an empty string that
        // receives the last character. pop_back removes one byte, which is enough for these ASCII
        // letters.
        if (Input::WasKeyTyped(Key::Backspace)) edited.pop_back();
        edited += Input::TypedText();
    }
    EXPECT_EQ(edited, "主");
}

TEST_F(InputTest, AxesFollowSticksAndKeysAndLosingFocusReleasesTheKeys) {
    // A stick at 0.05 is close enough to rest to read as 0, and the stick's Y axis changes sign:
    // 0.5 reads as -0.5.
    Post({GamePadAxisEvent{GamePadAxis::LeftY, 0.05f}, GamePadAxisEvent{GamePadAxis::RightY, 0.5f},
          KeyEvent{Key::A, true, false}, FocusEvent{false}});
    state.BeginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("Right Joystick Y"), -0.5f);
    EXPECT_THROW(Input::GetAxis("Sideways"), ArgumentError);

    // The focus loss was queued right after the key press, but the release waits for this frame so
    // that the press is seen for one.
    state.BeginFrame();
    EXPECT_TRUE(Input::WasKeyReleased(Key::A));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

class ColliderTest : public test::WorldFixture {
protected:
    static Ref<BoxCollider> MakeBox(std::string_view name, Vector3 position, Vector3 scale = Vector3(0.01f)) {
        auto box = MakeObject(name)->AttachComponent<BoxCollider>();
        // At the default scale of 0.01 this is 2 by 0.2 world units, with no depth.
        box->size = {200, 20, 0};
        box->GetTransform()->LocalPosition(position);
        box->GetTransform()->LocalScale(scale);
        return box;
    }

    static std::string HitsAt(float x, float y, int layerMask = -1) {
        std::string names;
        // The ray runs from z -10 to z 10, which leaves the box at z 11 out of reach. A mask of -1
        // has all bits set and so takes in every layer.
        for (const auto& hit : BoxCollider::CastRay({x, y, -10}, {0, 0, 1}, 20, layerMask))
            names += hit->collider->Name();
        return names;
    }
};

TEST_F(ColliderTest, ARayHitsFlatBoxesNearestFirst) {
    const auto far = MakeBox("F", {0, 0, 5});
    // Mirrored in x and flattened in z, which must not keep the ray from hitting it.
    const auto near = MakeBox("N", {0, 0, -5}, {-0.01f, 0.01f, 0});
    MakeBox("T", {0, 0, 0})->GetTransform()->LocalEulerAngles({0, 0, 90});
    MakeBox("beyond", {0, 0, 11});
    MakeBox("shrunk", {0, 0, 0}, Vector3(0));

    EXPECT_EQ(HitsAt(0, 0), "NTF");
    // F and N reach 1 to either side, but T stands upright after its quarter turn and reaches only
    // 0.1.
    EXPECT_EQ(HitsAt(0.9f, 0), "NF");
    EXPECT_EQ(HitsAt(0, 0.9f), "T");

    far->Owner()->Layer(SceneObject::kUiLayer);
    EXPECT_EQ(HitsAt(0, 0, 1 << SceneObject::kUiLayer), "F");
    far->Enabled(false);
    DestroyImmediately(near->Owner());
    EXPECT_EQ(HitsAt(0, 0), "T");
}

}  // namespace
}  // namespace qv::engine
