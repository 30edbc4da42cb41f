#include <limits>
#include <optional>
#include <utility>

#include <gmock/gmock.h>

#include "engine/driver/driver.h"
#include "engine/input/input_state.h"
#include "engine/maths/curve.h"
#include "support/render_fixture.h"
#include "ui/lists/enhancel_scroll_view.h"
#include "ui/lists/loop_rool_scroll_view.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/widget_tools.h"

namespace qv {
namespace {

using engine::SceneObject;
using testing::ElementsAre;
using testing::FloatEq;

/// Moves its cell by each step, scales it by the view's curve and writes down what it was told.
class Follower final : public LoopRoolScrollViewItemDelegate {
public:
    explicit Follower(std::vector<std::string>& told) : told(told) {}

    void Drag(float step) override {
        const auto item = Item();
        item->v += step;
        item->sv = item->parent()->GetItemScale(item->v);
        steps.push_back(step);
    }
    int SetSpriteDepth(int depth) override {
        told.push_back(gameObject()->Name() + " depth " + std::to_string(depth));
        const int given = LoopRoolScrollViewItemDelegate::SetSpriteDepth(depth);
        if (kept) Item()->curPanelDepth = *kept;
        return given;
    }
    void OnDestroy() override { told.push_back("destroyed"); }

    std::vector<std::string>& told;
    std::vector<float> steps;
    /// The depth that the script leaves its cell at, whatever it was given.
    std::optional<int> kept;
};

class CarouselTest : public test::RenderFixture {
protected:
    CarouselTest() : RenderFixture({200, 200}) {
        camera->Owner()->AttachComponent<widgets::EventCamera>();
        engine::InputState::Current() = {};
        world.onInput += [] { engine::InputState::Current().BeginFrame(); };
        cell = MakeObject("cell");
        cell->AttachComponent<widgets::Sprite>()->SetDimensions(40, 40);
        view = MakeObject("view");
        view->GetTransform()->LocalPosition({100, 100, 0});
        view->AttachComponent<widgets::Panel>();
    }

    /// A ring of `count` cells, each with a follower, refreshed around the second.
    Ref<LoopRoolScrollView> MakeRing(int count) {
        auto ring = view->AttachComponent<LoopRoolScrollView>();
        ring->controlTemplate = cell;
        ring->ScaleCurve = engine::Curve::Linear(0, 0, 1, 1);
        ring->MaxShowCount(count);
        for (const Ref<SceneObject>& each : ring->controlList->Span()) {
            widgets::WidgetTools::AddWidgetCollider(*each);
            const auto follower = New<Follower>(told);
            follower->InitDelegate(each->FindComponent<LoopRoolScrollViewItem>());
            followers.push_back(follower);
        }
        ring->Refresh(1);
        return ring;
    }

    std::vector<float> Positions(const LoopRoolScrollView& ring) const {
        std::vector<float> positions;
        for (const Ref<SceneObject>& each : ring.controlList->Span()) {
            positions.push_back(each->FindComponent<LoopRoolScrollViewItem>()->v);
        }
        return positions;
    }

    Ref<engine::Camera> camera = test::MakePixelCamera();
    Ref<SceneObject> cell;
    Ref<SceneObject> view;
    std::vector<std::string> told;
    std::vector<Ref<Follower>> followers;
};

TEST_F(CarouselTest, ARefreshSpreadsTheCellsAroundTheMiddleAndWrapsTheFarOnes) {
    const auto ring = MakeRing(5);
    EXPECT_THAT(Positions(*ring),
                ElementsAre(FloatEq(0.3f), FloatEq(0.5f), FloatEq(0.7f), FloatEq(0.9f), FloatEq(0.1f)));
    EXPECT_EQ(ring->Current->Owner()->Name(), "cell11");
    EXPECT_FLOAT_EQ(ring->Items->Span()[0]->v, 0.1f);
    // The leftmost gets the cell count; each one further right is larger, so one deeper.
    EXPECT_EQ(ring->Items->Span()[0]->curPanelDepth, 5);
    EXPECT_EQ(ring->Items->Span()[4]->curPanelDepth, 9);
    EXPECT_FALSE(cell->ActiveSelf());

    // A ring of one cell refreshed around the second takes that cell.
    told.clear();
    ring->MaxShowCount(1);
    EXPECT_EQ(ring->Items->Count(), 1);
    EXPECT_EQ(ring->Current, ring->Items->Span()[0]);
    // Released where it started, the one cell has nothing to travel: the snap still ends and says so.
    std::vector<bool> states;
    ring->OnDragLoopScrollItemState = [&](bool started) { states.push_back(started); };
    Ref<LoopRoolScrollViewItem> ended;
    ring->MoveEnd = [&](const Ref<LoopRoolScrollViewItem>& centre) { ended = centre; };
    ring->OnDragStart();
    ring->OnDragEnd();
    RunFrames();
    EXPECT_THAT(states, ElementsAre(true, false));
    EXPECT_EQ(ended, ring->Current);
    engine::DestroyImmediately(ring->controlList->Span()[0]);
    EXPECT_THAT(told, testing::Contains("destroyed"));
    // A delegate without a cell has nothing to set up or stack.
    const auto bare = New<LoopRoolScrollViewItemDelegate>();
    EXPECT_THROW(bare->Init(ring), NullReferenceError);
    EXPECT_THROW(bare->SetSpriteDepth(1), NullReferenceError);
}

TEST_F(CarouselTest, ADragThroughTheInputMovesEveryCellWrapsAndSnapsTheNearestToTheCentre) {
    const auto ring = MakeRing(5);
    ring->IsLoop = true;
    std::vector<bool> states;
    ring->OnDragLoopScrollItemState = [&](bool started) { states.push_back(started); };
    Ref<LoopRoolScrollViewItem> ended;
    ring->MoveEnd = [&](const Ref<LoopRoolScrollViewItem>& centre) { ended = centre; };
    RunFrames();
    for (const auto& follower : followers) follower->steps.clear();

    // The middle cell sits at the view's centre; a 60-pixel drag to the right is a tenth of the width.
    const engine::Vector2 start(100, 100);
    engine::Driver::PressPointer(start);
    RunFrames(2);
    engine::Driver::MovePointer(start + engine::Vector2(60, 0));
    RunFrames(2);
    for (const auto& follower : followers) EXPECT_THAT(follower->steps, ElementsAre(FloatEq(0.1f)));
    // The cell that reached 1.0 went round to the front, one spacing before the first.
    EXPECT_NEAR(ring->Items->Span()[0]->v, 0.0f, 1e-6);
    EXPECT_THAT(states, ElementsAre(true));

    engine::Driver::ReleasePointer(start + engine::Vector2(60, 0));
    RunFrames(60);
    ASSERT_TRUE(ended);
    EXPECT_THAT(states, ElementsAre(true, false));
    EXPECT_NEAR(ended->v, 0.5f, 0.06f);
    EXPECT_EQ(ended, ring->Current);
}

TEST_F(CarouselTest, ADelegateMayGrowTheRingWhileTheCellsAreDragged) {
    const auto ring = MakeRing(2);
    int grown = 0;
    /// Grows the ring the first time that its cell is dragged, as a script may.
    class Grower final : public LoopRoolScrollViewItemDelegate {
    public:
        explicit Grower(int& grown) : grown(grown) {}
        void Drag(float step) override {
            (void)step;
            if (grown++ == 0) Item()->parent()->MaxShowCount(40);
        }
        int& grown;
    };
    const auto grower = New<Grower>(grown);
    grower->InitDelegate(ring->controlList->Span()[0]->FindComponent<LoopRoolScrollViewItem>());
    for (const auto& follower : followers) follower->steps.clear();
    ring->OnDrag({60, 0});
    EXPECT_EQ(ring->Items->Count(), 40);
    // The other cell was laid out again at the middle by the refresh, and was still told of the drag.
    EXPECT_THAT(followers[1]->steps, ElementsAre(FloatEq(0.5f), FloatEq(0.1f)));
}

/// Asks its ring for another count when its cell is parked, as a script's handler on a cell may.
class RecountOnDeactivation final : public engine::Component {
public:
    Ref<LoopRoolScrollView> ring;
    int count = 0;

private:
    void OnDeactivated() override {
        if (const auto target = std::exchange(ring, nullptr)) target->MaxShowCount(count);
    }
};

TEST_F(CarouselTest, ACellThatAsksForFewerCellsAsItIsParkedLeavesTheRingAtTheNewCount) {
    const auto ring = MakeRing(5);
    const auto handler = ring->controlList->Span()[4]->AttachComponent<RecountOnDeactivation>();
    handler->ring = ring;
    handler->count = 1;
    ring->MaxShowCount(3);
    EXPECT_EQ(ring->MaxShowCount(), 1);
    ASSERT_EQ(ring->controlList->Count(), 1);
    ASSERT_EQ(ring->Items->Count(), 1);
    EXPECT_EQ(ring->Current, ring->Items->Span()[0]);
    EXPECT_FALSE(cell->ActiveSelf());
}

TEST_F(CarouselTest, ADelegateThatShrinksTheRingAsItIsSetUpLeavesEachCellLaidOutOnce) {
    const auto ring = MakeRing(3);
    /// Asks for two cells the first time that its cell is set up.
    class Shrinker final : public LoopRoolScrollViewItemDelegate {
    public:
        void Init(const Ref<LoopRoolScrollView>& view) override {
            LoopRoolScrollViewItemDelegate::Init(view);
            if (asked++ == 0) view->MaxShowCount(2);
        }
        void Drag(float step) override { Item()->v += step; }
        int asked = 0;
    };
    New<Shrinker>()->InitDelegate(ring->controlList->Span()[0]->FindComponent<LoopRoolScrollViewItem>());
    ring->Refresh(1);
    ASSERT_EQ(ring->Items->Count(), 2);
    EXPECT_NE(ring->Items->Span()[0], ring->Items->Span()[1]);
    EXPECT_THAT(Positions(*ring), ElementsAre(FloatEq(0.3f), FloatEq(0.5f)));
    EXPECT_EQ(ring->Current, ring->controlList->Span()[1]->FindComponent<LoopRoolScrollViewItem>());
}

TEST_F(CarouselTest, TheThreeCellCarouselRotatesOnlyAfterAShortReleaseAndRebindsTheBackCell) {
    const auto make = [this] {
        auto made = MakeObject("carousel", view)->AttachComponent<EnhancelScrollView>();
        made->controlTemplate = cell;
        made->Index = 10;
        made->PositionCurve = engine::Curve::Linear(-1, -1, 1, 1);
        for (int i = 0; i < 3; ++i) made->controlList->Add(MakeObject("war"));
        for (const Ref<SceneObject>& each : made->controlList->Span()) each->AttachComponent<LoopWarScrollViewItem>();
        made->Init(nullptr);
        return made;
    };
    auto carousel = make();
    ASSERT_EQ(carousel->items->Count(), 3);
    EXPECT_EQ(carousel->Current, carousel->items->Span()[1]);
    EXPECT_FLOAT_EQ(carousel->items->Span()[0]->v, -0.33f);
    EXPECT_FLOAT_EQ(carousel->items->Span()[2]->sv, 1 - 0.2f * 0.67f);
    EXPECT_FLOAT_EQ(carousel->items->Span()[2]->GetTransform()->LocalPosition().x, 0.33f * 390);

    const auto touch = widgets::EventCamera::currentTouch;
    struct Release {
        float total;
        bool rotates;
    };
    for (const Release& release : {Release{200, false}, Release{-100, true}}) {
        carousel->OnDragStart();
        carousel->OnDrag({release.total / 4, 0});
        touch->totalDelta = {release.total, 0};
        carousel->OnDragEnd();
        EXPECT_EQ(carousel->_anim, release.rotates) << release.total;
    }
    EXPECT_FLOAT_EQ(carousel->AddV, -100.0f / 390);

    // A button steps a new one by one cell, 1 - InitInterval of travel, adding entries.
    carousel = make();
    std::vector<int> rebound;
    carousel->onInitializeItem = [&](const Ref<EnhancelScrollViewItem>& back) { rebound.push_back(back->index); };
    int ended = 0;
    carousel->scrollViewOnDragEnd = [&] { ++ended; };
    // A tap turns nothing, but its gesture ends as a release does, in the next frame.
    const auto front = carousel->Current;
    carousel->OnDragStart();
    touch->totalDelta = {0, 0};
    carousel->OnDragEnd();
    RunFrames();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(carousel->_anim);
    EXPECT_EQ(carousel->Current, front);
    EXPECT_TRUE(rebound.empty());
    ended = 0;
    carousel->Current->index = 9;
    const auto right = carousel->items->Span()[2];
    carousel->OnForceCirculation(0.67f, true, true);
    RunFrames(60);
    EXPECT_FALSE(carousel->_anim);
    EXPECT_EQ(carousel->Current, carousel->items->Span()[0]);
    EXPECT_EQ(ended, 1);
    // The back cell is bound to the entry two on from 9, past 10.
    ASSERT_FALSE(rebound.empty());
    EXPECT_EQ(rebound.back(), 1);
    EXPECT_EQ(right->index, 1);
    EXPECT_EQ(carousel->Current->v, 0);
    EXPECT_FLOAT_EQ(right->v, -0.33f);

    // Stepping back from entry 2 wraps to the last entry.
    rebound.clear();
    carousel->Current->index = 2;
    carousel->OnForceCirculation(0.67f, false, true);
    RunFrames(60);
    ASSERT_FALSE(rebound.empty());
    EXPECT_EQ(rebound.back(), 10);
}

/// Replaces its carousel's list of cells on its second step, as a script's cell may.
class Replacer final : public EnhancelScrollViewItem {
public:
    void Drag(float /*value*/, float /*distance*/) override {
        ++steps;
        const Ref<EnhancelScrollView> view = parent();
        if (view && steps == 2) view->items = New<List<Ref<EnhancelScrollViewItem>>>();
    }
    int steps = 0;
};

TEST_F(CarouselTest, ACellMayReplaceTheListOfCellsWhileTheCarouselTurns) {
    const auto carousel = MakeObject("carousel", view)->AttachComponent<EnhancelScrollView>();
    carousel->controlTemplate = cell;
    std::vector<Ref<Replacer>> cells;
    for (int i = 0; i < 3; ++i) {
        const auto made = MakeObject("cell" + std::to_string(i));
        carousel->controlList->Add(made);
        cells.push_back(made->AttachComponent<Replacer>());
    }
    carousel->Init(nullptr);
    carousel->OnForceCirculation(0.67f, true, true);
    RunFrames();
    EXPECT_TRUE(carousel->items->Span().empty());
    // Every cell of the turn was stepped, the one after the replacing one too.
    for (const auto& each : cells) EXPECT_EQ(each->steps, 2);
}

/// Lays its carousel out again the first time that it is set up, as a script's cell may.
class Relayer final : public EnhancelScrollViewItem {
public:
    void Init(const Ref<EnhancelScrollView>& view, Dirction direction, Dirction inOut, bool first) override {
        EnhancelScrollViewItem::Init(view, direction, inOut, first);
        if (inits++ == 0) view->Init(nullptr);
    }
    void Drag(float value, float /*distance*/) override { v += value; }
    int inits = 0;
};

TEST_F(CarouselTest, ACellThatLaysTheCarouselOutAgainAsItIsSetUpLeavesEachCellOnce) {
    const auto carousel = MakeObject("carousel", view)->AttachComponent<EnhancelScrollView>();
    carousel->controlTemplate = cell;
    std::vector<Ref<EnhancelScrollViewItem>> cells;
    for (int i = 0; i < 3; ++i) {
        const auto made = MakeObject("cell" + std::to_string(i));
        carousel->controlList->Add(made);
        const auto relayer = made->AttachComponent<Relayer>();
        // Only the centre cell lays the carousel out again.
        if (i != 1) relayer->inits = 1;
        cells.push_back(relayer);
    }
    carousel->Init(nullptr);
    EXPECT_THAT(
        std::vector<Ref<EnhancelScrollViewItem>>(carousel->items->Span().begin(), carousel->items->Span().end()),
        ElementsAre(cells[0], cells[1], cells[2]));
    // The cells after the centre one were laid out once, by the lay-out within.
    EXPECT_FLOAT_EQ(cells[1]->v, 0);
    EXPECT_FLOAT_EQ(cells[2]->v, carousel->InitInterval);
    EXPECT_EQ(carousel->Current, cells[1]);
}

// Depths are the scripts' to choose; at the ends of the range the cells' numbers wrap as the scripts' own sums do.
TEST_F(CarouselTest, DepthsAtTheEndsOfTheRangeWrapAsTheScriptsSumsDo) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();

    const auto ring = MakeRing(3);
    const auto first = ring->Items->Span()[0];
    first->startPanelDepth = kMost;
    EXPECT_EQ(first->BaseSetSpriteDepth(1), kLeast);
    for (const Ref<Follower>& follower : followers) follower->kept = kMost;
    told.clear();
    ring->Refresh(1);
    // The leftmost is given the count; the next one, larger, one more than where the script left the leftmost.
    EXPECT_THAT(told, testing::Contains(testing::EndsWith(" depth " + std::to_string(kLeast))));

    auto war = MakeObject("war")->AttachComponent<LoopWarScrollViewItem>();
    war->Owner()->AttachComponent<widgets::Panel>();
    const auto inner = MakeObject("inner", war->Owner())->AttachComponent<widgets::Panel>();
    EXPECT_EQ(war->SetSpriteDepth(kMost), kMost);
    EXPECT_EQ(inner->Depth(), kLeast);

    // A carousel above a panel of the largest depth stacks its turning cells above it.
    const auto above = MakeObject("above")->AttachComponent<widgets::Panel>();
    const auto make = [&](std::string_view name) {
        auto made = MakeObject(name, view)->AttachComponent<EnhancelScrollView>();
        made->controlTemplate = cell;
        made->PositionCurve = engine::Curve::Linear(-1, -1, 1, 1);
        for (int i = 0; i < 3; ++i) made->controlList->Add(MakeObject("war"));
        for (const Ref<SceneObject>& each : made->controlList->Span()) each->AttachComponent<LoopWarScrollViewItem>();
        return made;
    };
    const auto turn = [&](EnhancelScrollView& turned) {
        turned.OnDragStart();
        turned.OnDrag({-25, 0});
        widgets::EventCamera::currentTouch->totalDelta = {-100, 0};
        turned.OnDragEnd();
        EXPECT_TRUE(turned._anim);
        RunFrames();
    };
    const auto carousel = make("carousel");
    above->Depth(kMost);
    carousel->Init(above);
    turn(*carousel);
    // The centre cell, near full size, lies about 10 above the base, so its depth has wrapped round.
    EXPECT_LT(carousel->Current->curPanelDepth, kLeast + 11);

    // Every cell wrapped to just above the least depth: the mask goes 5 below the highest, wrapping back.
    const auto masked = make("masked");
    masked->mask = MakeObject("mask");
    const auto maskPanel = masked->mask->AttachComponent<widgets::Panel>();
    above->Depth(kMost - 1);
    masked->Init(above);
    // The sides, at 0.866, lie 3 above the base, and the centre, at full size, 2 with its smaller range.
    masked->Current->scaleMin = 0.95f;
    turn(*masked);
    int highest = kLeast;
    for (const Ref<EnhancelScrollViewItem>& each : masked->items->Span())
        highest = std::max(highest, each->curPanelDepth);
    ASSERT_LT(highest, kLeast + 5);
    EXPECT_EQ(maskPanel->Depth(), kMost - 4 + (highest - kLeast));
}

TEST(LoopWarScrollViewItemTest, ACellReflectsAtItsBoundsAndTurnsBack) {
    LoopWarScrollViewItem item;
    item.dir = Dirction::Right;
    item.v = 0.4f;
    EXPECT_FLOAT_EQ(item.GetDragValue(0.3f), 0.3f);
    EXPECT_EQ(item.dir, Dirction::Left);
    item.v = -0.4f;
    EXPECT_FLOAT_EQ(item.GetDragValue(-0.3f), -0.3f);
    EXPECT_EQ(item.dir, Dirction::Right);

    item.inOrOut = Dirction::outward;
    item.sv = 0.95f;
    item.SetSv(0.5f);
    EXPECT_FLOAT_EQ(item.sv, 0.95f);
    EXPECT_EQ(item.inOrOut, Dirction::inward);
}

}  // namespace
}  // namespace qv
