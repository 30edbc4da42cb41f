/*
 * Drives the movers frame by frame in a test world and checks where the object stands and how
 * often the finish callback ran. The expected numbers rest on sixty frames a second, so a speed of
 * 180 is three units a frame. A move begins with a target and a callback; on arrival isFinish is
 * set and isBegin cleared, and later frames neither move the object nor call back again. The curve
 * maths is checked by itself, without a world.
 */
#include "avatar/movers/object_movers.h"

#include <limits>

#include <gmock/gmock.h>

#include "engine/maths/quaternion.h"
#include "engine/world/transform.h"
#include "support/near.h"
#include "support/world_fixture.h"

namespace qv::test {
namespace {

using engine::Vector3;
using testing::ElementsAre;

using ObjectMovers = WorldFixture;

// Copies the list so that the matchers can compare it as a whole; the list must not be null.
std::vector<Vector3> Points(const Ref<List<Vector3>>& list) {
    std::vector<Vector3> points;
    points.reserve(list->Count());
    for (int i = 0; i < list->Count(); ++i) points.push_back((*list)[i]);
    return points;
}

TEST_F(ObjectMovers, ARunStandsOnEvenPixelsAndEndsWithinAPixelOfTheTarget) {
    const auto object = MakeObject("item");
    int finished = 0;
    const auto mover = CSMoveToTargetPos::Begin(object, {5, 5, 0}, [&] { ++finished; });
    mover->SetRun(true, 180);  // three units a frame
    std::vector<Vector3> positions;
    for (int i = 0; i < 4; ++i) {
        RunFrames();
        positions.push_back(object->GetTransform()->LocalPosition());
    }
    // Three units along the diagonal are about 2.12 on each axis, which lands on 2 and then on 4.
    // The odd target 5 settles on 6, one pixel off, and the fourth frame shows that the object
    // rests there.
    EXPECT_THAT(positions, ElementsAre(Vector3(2, 2, 0), Vector3(4, 4, 0), Vector3(6, 6, 0), Vector3(6, 6, 0)));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(mover->isFinish);
    EXPECT_FALSE(mover->isBegin);
}

TEST_F(ObjectMovers, ARunToAFarOrEndlessTargetStaysOnWholeEvenPixels) {
    const auto object = MakeObject("item");
    // 3e9 is beyond a 32-bit integer and -1e20 beyond a 64-bit one, so the rounding to even
    // numbers must not depend on either type. Floats this large are even already and come out
    // unchanged.
    const auto mover = CSMoveToTargetPos::Begin(object, {3e9f, -1e20f, 0}, nullptr);
    mover->SetRun(true, std::numeric_limits<float>::infinity());
    RunFrames();
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(3e9f, -1e20f, 0));

    // Just above 2^23 a float still holds odd whole numbers but no halves; the odd 9000001 has to
    // go up to 9000002.
    object->GetTransform()->LocalPosition({9e6f + 1, 0, 0});
    mover->BeginMove({9e6f + 1, 0, 0}, nullptr);
    RunFrames();
    EXPECT_EQ(object->GetTransform()->LocalPosition().x, 9e6f + 2);
}

TEST_F(ObjectMovers, AMoveThatTheFinishStartsIsKept) {
    const auto object = MakeObject("item");
    std::vector<std::string> calls;
    const auto mover = object->AttachComponent<CSMoveToTargetPos>();
    mover->BeginMove({10, 0, 0}, [&] {
        calls.push_back("first");
        // The first move must be marked as finished before its callback runs; done afterwards,
        // that would wipe out the move begun here.
        mover->BeginMove({20, 0, 0}, [&] { calls.push_back("second"); });
    });
    RunFrames(3);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(20, 0, 0));

    mover->MakeFinishState();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ObjectMovers, AnItemAlreadyAtItsGoalArrivesAndGoesInItsFirstFrame) {
    const auto object = MakeObject("drop");
    const auto item = object->AttachComponent<ItemMove>();
    item->CurPos({3, 3, 0});
    item->GoalPos({3, 3, 0});
    int reached = 0;
    item->onReachToTarget = [&] { ++reached; };
    RunFrames(2);
    EXPECT_EQ(reached, 1);
    // The component removes itself on arrival but leaves its object, so the second frame cannot
    // report the goal again.
    EXPECT_FALSE(object->FindComponent<ItemMove>());
    EXPECT_TRUE(object);
}

TEST_F(ObjectMovers, AnEffectFliesTurnedAlongItsWayAndFinishesOnce) {
    const auto object = MakeObject("bolt");
    const auto effect = object->AttachComponent<CSMoveEffect>();
    effect->mSpeed = 60;  // a unit a frame
    int finished = 0;
    effect->BeginMove({0, 2, 0}, [&] { ++finished; });
    RunFrames();
    EXPECT_THAT(object->GetTransform()->Position(), IsNear(0, 1, 0));
    EXPECT_NEAR(engine::ToEuler(object->GetTransform()->Rotation()).z, 90, 1e-3);
    RunFrames(2);
    EXPECT_THAT(object->GetTransform()->Position(), IsNear(0, 2, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(effect->isFinish);
    EXPECT_FALSE(effect->isBegin);

    // The argument is a point to face, not an angle: seen from (0, 2), the point (-3, 2) lies
    // straight to the left, at 180 degrees.
    effect->SetRotation({-3, 2, 0});
    EXPECT_NEAR(engine::ToEuler(object->GetTransform()->Rotation()).z, 180, 1e-3);
    effect->BeginMove({0, 10, 0}, nullptr);
    effect->Stop();
    RunFrames();
    EXPECT_THAT(object->GetTransform()->Position(), IsNear(0, 2, 0));
}

TEST(BezierLines, EndOnTheEndPointAndSkipTheLastStep) {
    const Ref<CSBezier> bezier = CSBezier::Instance();
    const Vector3 start{0, 0, 0};
    const Vector3 centre{4, 8, 0};
    const Vector3 end{8, 0, 0};
    // Four steps give t = 0, 0.25 and 0.5, then the end point in place of t = 0.75. At t = 0.5 the
    // curve is 0.5 * (4, 8) + 0.25 * (8, 0) = (4, 4).
    EXPECT_THAT(Points(bezier->CaculateBezierLine(start, centre, end, 4)),
                ElementsAre(start, bezier->CalculateBezierPoint2(start, centre, end, 0.25f), Vector3(4, 4, 0), end));
    EXPECT_THAT(Points(bezier->CaculateBezierLine(start, centre, end, 1)), ElementsAre(end));
    EXPECT_EQ(bezier->CaculateBezierLine(start, centre, end, 0)->Count(), 0);
    EXPECT_EQ(bezier->CalculateBezierPoint(start, end, 0.25f), Vector3(2, 0, 0));
}

TEST_F(ObjectMovers, ABezierMoveTakesOnePointAFrameWithTheDefaultInterval) {
    const auto mover = MakeComponent<CSBezierMove>();
    mover->centerPont = {4, 8, 0};
    mover->endPointPont = {8, 0, 0};
    mover->nPointNum = 4;
    mover->InitPos();
    mover->PlayTween();
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        RunFrames();
        xs.push_back(mover->GetTransform()->LocalPosition().x);
    }
    // At t = 0.25, x is 0.375 * 4 + 0.0625 * 8 = 2. The fifth frame has no point left to take and
    // stays at 8.
    EXPECT_THAT(xs, ElementsAre(0, 2, 4, 8, 8));
}

}  // namespace
}  // namespace qv::test
