#include "widgets/scroll_view.h"

#include <fmt/format.h>

#include "engine/driver/driver.h"
#include "widget_fixture.h"
#include "widgets/center_on_child.h"
#include "widgets/event_camera.h"
#include "widgets/slider.h"
#include "widgets/spring_panel.h"
#include "widgets/widget_tools.h"
#include "widgets/wrap_content.h"

namespace qv::widgets {
namespace {

using namespace engine;
using test::IsColor;

/// A vertical view of 32 by 32 pixels in the middle of the screen over content twice as tall as the screen: red
/// above blue, the red's top edge at the view's.
class ScrollViewTest : public test::WidgetFixture {
protected:
    ScrollViewTest() {
        EnableEvents();
        panel->Clipping(Clipping::SoftClip);
        panel->BaseClipRegion({32, 32, 32, 32});
        panel->ClipSoftness({0, 0});
        red = MakeSprite(MakeAtlas(kRed), {16, 0, 32, 48});
        blue = MakeSprite(MakeAtlas(kBlue), {16, -48, 32, 48});
        for (const auto& sprite : {red, blue}) {
            WidgetTools::AddWidgetCollider(*sprite->Owner());
            sprite->Owner()->AttachComponent<DragScrollView>();
        }
        view = panel->Owner()->AttachComponent<ScrollView>();
        RunFrames();
    }

    float Scrolled() const { return panel->GetTransform()->LocalPosition().y; }

    /// Presses at (32, 20) and moves up by `step` pixels a frame, `steps` times, holding at the end.
    void DragUp(float step, int steps) {
        Driver::PressPointer({32, 20});
        RunFrames(2);
        for (int i = 1; i <= steps; ++i) {
            Driver::MovePointer({32, 20 + step * static_cast<float>(i)});
            RunFrames();
        }
    }

    Ref<Sprite> red;
    Ref<Sprite> blue;
    Ref<ScrollView> view;
};

TEST_F(ScrollViewTest, ADraggedViewGlidesOnAndDrawsNothingOutsideItsClip) {
    DragUp(4, 5);
    Driver::ReleasePointer({32, 40});
    RunFrames(2);
    const float released = Scrolled();
    EXPECT_GT(released, 10.f);
    EXPECT_GT(glm::length(view->CurrentMomentum()), 1.f);
    RunFrames(3);
    EXPECT_GT(Scrolled(), released + 1) << "it glides on after the release";

    RunFrames(120);
    EXPECT_EQ(view->CurrentMomentum(), Vector2(0, 0));
    // At rest the content covers the view: the red's top is above it, the blue's bottom below it.
    const Rect bounds = view->Bounds();
    EXPECT_EQ(panel->CalculateConstrainOffset({bounds.x, bounds.y}, {bounds.XMax(), bounds.YMax()}), Vector2(0, 0));
    EXPECT_GT(Scrolled(), 12.f);
    EXPECT_LE(Scrolled(), 64.f);
    EXPECT_EQ(panel->ClipOffset().y, -Scrolled());

    const Image frame = Render();
    test::SavePng(frame, "scroll_view_after_glide");
    EXPECT_THAT(frame.At(32, 20), IsColor(kBlue));
    // Content lies above the view and beside nothing else: the clip hides it.
    EXPECT_THAT(frame.At(32, 56), IsColor(kBlack));
    EXPECT_THAT(frame.At(32, 62), IsColor(kBlack));
    EXPECT_THAT(frame.At(32, 8), IsColor(kBlack));
}

TEST_F(ScrollViewTest, PulledPastItsEndItSpringsBackAndTellsWhenItRests) {
    int rested = 0;
    view->onStoppedMoving += [&] { ++rested; };
    // Downward: the red's top edge leaves the view's top edge.
    Driver::PressPointer({32, 40});
    RunFrames(2);
    for (int i = 1; i <= 4; ++i) {
        Driver::MovePointer({32, 40 - 5 * static_cast<float>(i)});
        RunFrames();
    }
    EXPECT_LT(Scrolled(), -2.f);
    EXPECT_GT(Scrolled(), -20.f) << "the content follows only part of the pull";
    Driver::ReleasePointer({32, 20});
    RunFrames(180);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
    EXPECT_NEAR(panel->ClipOffset().y, 0, 0.01f);
    EXPECT_EQ(rested, 1);
    EXPECT_THAT(Render().At(32, 40), IsColor(kRed));
}

TEST_F(ScrollViewTest, WithoutSpringItStaysInBoundsAndTheBarFollows) {
    view->dragEffect = DragEffect::None;
    const auto bar =
        MakeSprite(MakeAtlas(kRed), {0, 0, 4, 64}, 0, MakeObject("Bar"))->Owner()->AttachComponent<Slider>();
    bar->direction = SliderDirection::Vertical;
    view->verticalScrollBar = bar;
    RunFrames();
    EXPECT_FLOAT_EQ(bar->Value(), 1) << "full at the top";

    DragUp(10, 9);
    Driver::ReleasePointer({32, 60});
    RunFrames(3);
    EXPECT_FLOAT_EQ(Scrolled(), 64) << "the blue's bottom edge stops at the view's";
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    RunFrames(5);
    EXPECT_FLOAT_EQ(Scrolled(), 64) << "no glide";

    bar->Value(0.5f);
    EXPECT_FLOAT_EQ(Scrolled(), 32);
    view->ResetPosition();
    EXPECT_FLOAT_EQ(Scrolled(), 0);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
}

TEST_F(ScrollViewTest, TheConstrainOffsetKeepsTheContentOverTheView) {
    struct Case {
        Vector2 min, max, offset;
    };
    // The view spans (0, 0) to (100, 50).
    const Case cases[] = {
        {{0, -50}, {200, 50}, {0, 0}},     // larger, covering it
        {{10, -50}, {210, 50}, {-10, 0}},  // left edge inside
        {{-150, -50}, {50, 50}, {50, 0}},  // right edge inside
        {{0, -100}, {200, 20}, {0, 30}},   // top edge inside
        {{0, 10}, {200, 200}, {0, -10}},   // bottom edge inside
        {{30, 10}, {60, 30}, {-30, 20}},   // smaller: left and top edges at the view's
    };
    panel->BaseClipRegion({50, 25, 100, 50});
    for (const Case& c : cases) {
        EXPECT_EQ(panel->CalculateConstrainOffset(c.min, c.max), c.offset) << ToString(c.min) << ToString(c.max);
    }
    panel->Clipping(Clipping::None);
    EXPECT_EQ(panel->CalculateConstrainOffset({30, 10}, {60, 30}), Vector2(0, 0));
}

TEST(SpringFactor, IsFiniteForEveryStrength) {
    EXPECT_EQ(SpringFactor(0, 0.1f), 0);
    EXPECT_EQ(SpringFactor(-3, 0.1f), 0);
    EXPECT_EQ(SpringFactor(INFINITY, 0.1f), 1);
    EXPECT_EQ(SpringFactor(NAN, 0.1f), 0);
    EXPECT_NEAR(SpringFactor(10, 0.1f), 1 - std::exp(-1.f), 1e-6);
}

}  // namespace
}  // namespace qv::widgets

namespace qv::widgets {
namespace {

using namespace engine;

/// Children 20 pixels square under an object at the middle of a 32-pixel view, `pitch` apart along the axis.
class ScrollChildrenTest : public test::WidgetFixture {
protected:
    Ref<SceneObject> MakeList(ScrollMovement movement, int count, float pitch, Vector3 at) {
        panel->Clipping(Clipping::SoftClip);
        panel->BaseClipRegion({32, 32, 32, 32});
        panel->ClipSoftness({0, 0});
        view = panel->Owner()->AttachComponent<ScrollView>();
        view->movement = movement;
        view->restrictWithinPanel = false;
        auto list = MakeObject("List", panel->Owner());
        list->GetTransform()->LocalPosition(at);
        const bool horizontal = movement == ScrollMovement::Horizontal;
        for (int i = 0; i < count; ++i) {
            const auto cell = MakeObject(std::to_string(i), list)->AttachComponent<Widget>();
            cell->SetDimensions(20, 20);
            const float place = pitch * static_cast<float>(i);
            cell->GetTransform()->LocalPosition(horizontal ? Vector3(place, 0, 0) : Vector3(0, -place, 0));
        }
        return list;
    }

    Ref<ScrollView> view;
};

TEST_F(ScrollChildrenTest, TheChildNearestTheMiddleSpringsToIt) {
    const auto list = MakeList(ScrollMovement::Horizontal, 5, 30, {32, 32, 0});
    const auto center = list->AttachComponent<CenterOnChild>();
    int finished = 0;
    center->onFinished += [&] { ++finished; };
    RunFrames(2);
    EXPECT_EQ(center->CenteredObject()->Name(), "0");
    EXPECT_EQ(finished, 1) << "already in the middle";
    finished = 0;

    // Half a step and a little more to the left: the second child is nearest once the drag ends.
    panel->MoveBy({-17, 0});
    view->onDragFinished();
    RunFrames(120);
    EXPECT_EQ(center->CenteredObject()->Name(), "1");
    EXPECT_NEAR(list->GetTransform()->GetChild(1)->Position().x, 32, 0.01f);
    EXPECT_NEAR(panel->ClipOffset().x, 30, 0.01f);
    EXPECT_EQ(finished, 1);

    // Past the threshold, a drag that would land on the same child moves on to the next.
    center->nextPageThreshold = 5;
    EventCamera::currentTouch->totalDelta = {-8, 0};
    panel->MoveBy({-3, 0});
    view->onDragFinished();
    RunFrames(120);
    EXPECT_EQ(center->CenteredObject()->Name(), "2");
    EventCamera::currentTouch->totalDelta = {0, 0};
}

TEST_F(ScrollChildrenTest, ChildrenThatLeaveTheViewWrapToTheOtherEnd) {
    const auto list = MakeList(ScrollMovement::Vertical, 4, 20, {32, 62, 0});
    const auto wrap = list->AttachComponent<WrapContent>();
    wrap->itemSize = 20;
    std::string told;
    wrap->onInitializeItem = [&](const Ref<SceneObject>& item, int wrapIndex, int realIndex) {
        told += fmt::format("{}:{}:{} ", item->Name(), wrapIndex, realIndex);
    };
    RunFrames();
    EXPECT_EQ(told, "0:0:0 1:1:1 2:2:2 3:3:3 ");
    told.clear();

    // The content goes up by 25: the first child is 55 above the middle, past half the list's length.
    panel->MoveBy({0, 25});
    EXPECT_EQ(told, "0:0:4 ");
    EXPECT_EQ(list->GetTransform()->GetChild(0)->LocalPosition(), Vector3(0, -80, 0));

    // Within a range, the last place does not wrap on.
    told.clear();
    wrap->minIndex = 0;
    wrap->maxIndex = 4;
    panel->MoveBy({0, 20});
    EXPECT_EQ(told, "");
    EXPECT_EQ(list->GetTransform()->GetChild(1)->LocalPosition(), Vector3(0, -20, 0));
}

}  // namespace
}  // namespace qv::widgets
