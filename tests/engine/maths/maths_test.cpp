/*
 * Checks the maths types on values worked out by hand, with emphasis on the inputs where a plain
 * formula fails: equal ends, zero vectors, opposite directions, NaN, infinity and full integer
 * ranges. Exact comparison is used where a result must be hit precisely, such as arriving at a
 * target, and IsNear where rounding is expected. The random tests share one generator, so they
 * seed it before relying on a sequence.
 */
#include <cmath>
#include <limits>
#include <set>

#include "engine/maths/bounds.h"
#include "engine/maths/color.h"
#include "engine/maths/curve.h"
#include "engine/maths/random.h"
#include "engine/maths/rect.h"
#include "support/near.h"

namespace qv::test {
namespace {

using namespace engine;
using testing::ElementsAre;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Interpolation, ClampsAndSurvivesDegenerateInput) {
    EXPECT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Lerp(Vector2(0), Vector2(2, 4), -1), Vector2(0));
    // A falling range works as well: (2.5 - 4) / (2 - 4) is 0.75. Equal ends give 0 instead of
    // dividing by zero.
    EXPECT_EQ(InverseLerp(4, 2, 2.5f), 0.75f);
    EXPECT_EQ(InverseLerp(3, 3, 3), 0);
    EXPECT_EQ(Repeat(-1, 360), 359);
    EXPECT_EQ(Repeat(5, 0), 0);
    EXPECT_EQ(Normalized(Vector3(0)), Vector3(0));
    EXPECT_EQ(AngleBetween(Vector3(0), Vector3(-1)), 0);
}

TEST(Interpolation, MoveTowardsArrivesExactly) {
    const Vector3 target(0.3f, 0.4f, 0);
    // The target is 0.5 away, so a step of 0.25 goes half the distance.
    EXPECT_THAT(MoveTowards(Vector3(0), target, 0.25f), IsNear(0.15f, 0.2f, 0));
    EXPECT_EQ(MoveTowards(Vector3(0.1f), target, 9), target);
    EXPECT_EQ(MoveTowards(target, target, -1), target);
    EXPECT_EQ(MoveTowards(5, 1, 3), 2);
}

TEST(Interpolation, SlerpTurnsAndStretchesEvenly) {
    // Direction and length are blended apart: 45 degrees, and a length of 2 between 1 and 3, so
    // both parts are 2 times the root of a half.
    EXPECT_THAT(Slerp(Vector3(1, 0, 0), Vector3(0, 3, 0), 0.5f), IsNear(std::sqrt(2.0f), std::sqrt(2.0f), 0));
    // Opposite vectors leave the plane of the turn open; one has to be chosen instead of passing
    // through zero.
    EXPECT_THAT(Slerp(Vector3(1, 0, 0), Vector3(-1, 0, 0), 0.5f), IsNear(0, 1, 0));
    EXPECT_THAT(Slerp(Vector3(0, 0, 1), Vector3(0, 0, -1), 1), IsNear(0, 0, -1));
    EXPECT_THAT(Slerp(Vector3(0), Vector3(4, 0, 0), 0.5f), IsNear(2, 0, 0));
    // The short way from 350 to 30 is 40 degrees across zero, so half of it ends at 10.
    EXPECT_THAT(ToEuler(Slerp(FromEuler({0, 0, 350}), FromEuler({0, 0, 30}), 0.5f)), IsNear(0, 0, 10));
}

TEST(Interpolation, SmoothDampIgnoresTheFrameRateAndNeverOvershoots) {
    const auto afterOneSecond = [](int frames, float velocity) {
        float position = 0;
        for (int i = 0; i < frames; ++i) {
            position = SmoothDamp(position, 100, velocity, 0.5f, 1.0f / static_cast<float>(frames));
            EXPECT_LE(position, 100);
        }
        return position;
    };
    // The closed solution of a critically damped spring with rate 2 / 0.5 = 4, after one second:
    // about 90.84. Ten steps and 120 steps both have to land on it.
    const float exact = 100 * (1 - 5 * std::exp(-4.0f));
    EXPECT_NEAR(afterOneSecond(10, 0), exact, 0.01);
    EXPECT_NEAR(afterOneSecond(120, 0), exact, 0.01);
    // A start this fast would carry the spring past 100, so the result has to stop at the target
    // itself.
    EXPECT_EQ(afterOneSecond(60, 5000), 100);
}

TEST(Rotations, EulerAnglesTurnAboutZThenXThenY) {
    // Adding one turn at a time shows the order: z takes the x axis to y, x then takes y to z, and
    // y takes z back to x.
    EXPECT_THAT(FromEuler({0, 0, 90}) * Vector3(1, 0, 0), IsNear(0, 1, 0));
    EXPECT_THAT(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), IsNear(0, 0, 1));
    EXPECT_THAT(FromEuler({90, 90, 90}) * Vector3(1, 0, 0), IsNear(1, 0, 0));

    // With x at 90 the y and z turns share one axis and many angle pairs fit; the last case
    // expects the one with z at 0.
    for (const Vector3 angles : {Vector3(10, 200, 300), Vector3(0, 180, 0), Vector3(300, 0, 45), Vector3(90, 30, 0)}) {
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles));
    }
    EXPECT_THAT(ToEuler(FromEuler({0, 0, -90})), IsNear(0, 0, 270));
}

TEST(Colors, HexTextsParseOrGiveWhite) {
    // Short forms double each digit, so "#f80" is FF8800, and a missing alpha counts as FF.
    const std::pair<const char*, const char*> valid[] = {
        {"#ff8000", "FF8000FF"}, {"#0A0b0C0d", "0A0B0C0D"}, {"#f80", "FF8800FF"}, {"#1234", "11223344"}};
    Color color;
    for (const auto& [text, hex] : valid) {
        EXPECT_TRUE(Color::TryParseHex(text, color)) << text;
        EXPECT_EQ(color.ToHex(), hex);
    }
    // "#-10000" and "#1 2 3 " have the right length, so they catch a parser that lets a sign or
    // spaces through.
    for (const char* text : {"", "#", "ff8000", "#ff800", "#ff80001", "#gg0000", "#-10000", "#1 2 3 ", "#0011223344"}) {
        EXPECT_FALSE(Color::TryParseHex(text, color)) << text;
        // A failed parse overwrites the colour left by the previous text.
        EXPECT_EQ(color, Color::White());
    }
}

TEST(Colors, OnlyTheByteFormClamps) {
    const Color bright = Color(1, 0.25f, -1) * 2;
    EXPECT_EQ(bright, Color(2, 0.5f, -2, 2));
    // 2 is cut to 255, 0.5 rounds up to 128, and both -2 and NaN become 0.
    EXPECT_EQ(Color32(bright.WithAlpha(kNaN)), Color32(255, 128, 0, 0));
}

TEST(Shapes, RectanglesExcludeTheirUpperEdgesAndBoxesDoNot) {
    const Rect rect(0, 0, 2, 2);
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_FALSE(rect.Contains({2, 1}));
    EXPECT_TRUE(rect.Overlaps({1, 1, 5, 5}));
    EXPECT_FALSE(rect.Overlaps({2, 0, 1, 1}));

    Bounds box;
    box.Include(Vector3(4, 2, 0));
    EXPECT_TRUE(box.Contains({4, 2, 0}));
    EXPECT_FALSE(box.Contains({4, 2, 0.1f}));
    // The box spans (0, 0) to (4, 2). Mirroring gives x -4 to 0, the quarter turn gives x -2 to 0
    // and y -4 to 0, and the shift adds 10 to x.
    const Bounds turned = box.Transformed(Compose({10, 0, 0}, FromEuler({0, 0, 90}), {-1, 1, 1}));
    EXPECT_THAT(turned.Min(), IsNear(8, -4, 0));
    EXPECT_THAT(turned.Max(), IsNear(10, 0, 0));
}

TEST(Curves, FollowKeysAndTangents) {
    // The keys are given out of order and have to be sorted by time. At 0.25 the Hermite curve
    // gives 0.5 + 0.5 * 4.5 / 8 = 0.78125; outside the keys the end values hold.
    const Curve pulse({{1, 0, -4.5f}, {0, 0, 0, 4.5f}, {0.5f, 1}});
    const std::pair<float, float> points[] = {{-1, 0}, {0.25f, 0.78125f}, {0.5f, 1}, {0.75f, 0.78125f}, {2, 0}};
    for (const auto& [time, value] : points) EXPECT_FLOAT_EQ(pulse.Evaluate(time), value) << time;

    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20)->Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1)->Evaluate(0.25f), 0.15625f);
    // An infinite tangent makes a step: the value stays 3 until the next key.
    EXPECT_EQ(Curve({{0, 3, 0, kInfinity}, {1, 5}}).Evaluate(0.99f), 3);
}

TEST(Curves, RefuseKeysThatWouldBreakThem) {
    Curve curve;
    EXPECT_EQ(curve.Evaluate(1), 0);
    EXPECT_EQ(curve.AddKey({2, 7}), 0);
    // A second key at the same time is refused with -1 and does not replace the first, as the 7
    // below confirms.
    EXPECT_EQ(curve.AddKey({2, 9}), -1);
    EXPECT_EQ(curve.AddKey({kNaN, 9}), -1);
    EXPECT_EQ(curve.Evaluate(kNaN), 7);
}

TEST(RandomNumbers, CoverTheirRangeAndRepeatWithTheSeed) {
    const auto draw = [](int from, int to) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(Random::Range(from, to));
        return seen;
    };
    Random::Seed(1);
    EXPECT_THAT(draw(-1, 2), ElementsAre(-1, 0, 1));
    // The first bound is included and the second is not, in either direction: from 3 to 1 gives 3
    // and 2.
    EXPECT_THAT(draw(3, 1), ElementsAre(2, 3));
    EXPECT_THAT(draw(5, 5), ElementsAre(5));
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(Random::Range(0.5f, 1.0f), 0.75f, 0.25f);

    Random::Seed(7);
    // The width of this range does not fit an int, so computing it as one would overflow.
    const std::set<int> first = draw(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Random::Seed(7);
    EXPECT_EQ(draw(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), first);
    EXPECT_EQ(first.size(), 200u);
}

}  // namespace
}  // namespace qv::test
