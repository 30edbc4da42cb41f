/*
 * Checks the toolkit's arithmetic and the layout of its widgets. The first tests call the math
 * helpers on plain values: indexes, angles, number texts, colours, rectangles and springs. The
 * later ones build widgets under the fixture's panel and check how size, pivot, anchors and
 * colliders move together, how components are found by path and how bounds are gathered. Most
 * expected numbers follow from a new widget being 100 by 100 and centred, and from sizes being
 * kept even.
 */
#include "ui/toolkit/qv_ui_math.h"

#include <cmath>

#include "engine/input/box_collider.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/qv_tools.h"
#include "widgets/panel.h"

namespace qv {
namespace {

using namespace engine;

TEST(QVUIMathTest, IndexesAnglesAndHexDigits) {
    EXPECT_EQ(QVUIMath::RepeatIndex(-1, 4), 3);
    EXPECT_EQ(QVUIMath::RepeatIndex(9, 4), 1);
    // An empty list has no index to repeat, so a size of 0 gives 0.
    EXPECT_EQ(QVUIMath::RepeatIndex(5, 0), 0);
    EXPECT_EQ(QVUIMath::ClampIndex(7, 4), 3);
    EXPECT_EQ(QVUIMath::ClampIndex(-2, 4), 0);
    EXPECT_FLOAT_EQ(QVUIMath::WrapAngle(190), -170);
    // One turn added to -540 gives -180, which is left as it is and not turned into 180.
    EXPECT_FLOAT_EQ(QVUIMath::WrapAngle(-540), -180);
    EXPECT_FLOAT_EQ(QVUIMath::WrapAngle(725), 5);
    EXPECT_TRUE(std::isfinite(QVUIMath::WrapAngle(INFINITY)));
    EXPECT_TRUE(std::isfinite(QVUIMath::WrapAngle(NAN)));
    EXPECT_FLOAT_EQ(QVUIMath::Wrap01(-0.25f), 0.75f);
    // Input out of range gives the last digit: a letter past F reads as 15, and 20 is written as
    // F.
    EXPECT_EQ(QVUIMath::HexToDecimal(u'g'), 15);
    EXPECT_EQ(QVUIMath::HexToDecimal(u'b'), 11);
    EXPECT_EQ(QVUIMath::DecimalToHexChar(20), u'F');
    EXPECT_EQ(QVUIMath::DecimalToHexChar(11), u'B');
    EXPECT_EQ(QVUIMath::DecimalToHex24(-1), "FFFFFF");
    // The low bits are kept and higher ones dropped: 427 is 0x1AB, so two digits show AB, and -1
    // above gives six times F.
    EXPECT_EQ(QVUIMath::DecimalToHex8(427), "AB");
    EXPECT_EQ(QVUIMath::DecimalToHex32(255), "000000FF");
    EXPECT_EQ(QVUIMath::IntToBinary(5, 10), "00 00000101");
    // A group that starts when 8, 16 or 24 bits remain has its space before it, the first group too.
    EXPECT_EQ(QVUIMath::IntToBinary(5, 8), " 00000101");
    EXPECT_EQ(QVUIMath::IntToBinary(5, 16), " 00000000 00000101");
    EXPECT_EQ(QVUIMath::IntToBinary(5, 32), "00000000 00000000 00000000 00000101");
    // No space is put where 32 bits remain, so the first group has ten digits. Its leading "01"
    // repeats the lowest two bits of 5, as bit positions 33 and 32 count round to 1 and 0.
    EXPECT_EQ(QVUIMath::IntToBinary(5, 34), "0100000000 00000000 00000000 00000101");
}

TEST(QVUIMathTest, ColoursPackMostSignificantFirst) {
    // Red sits in the highest byte and alpha in the lowest. The cast lets the result, whose top
    // bit is set, be compared with an unsigned literal.
    EXPECT_EQ(static_cast<std::uint32_t>(QVUIMath::ColorToInt(Color::Red())), 0xFF0000FFu);
    EXPECT_EQ(QVUIMath::IntToColor(0x00FF00FF), Color::Green());
    EXPECT_EQ(QVUIMath::HexToColor(0xFFFFFFFFu), Color::White());
}

TEST(QVUIMathTest, RectanglesAndConstraints) {
    // Pixel rows count from the top and texture coordinates from the bottom, so the top 32 of 128
    // rows become 0.75 to 1.
    EXPECT_EQ(QVUIMath::ConvertToTexCoords({0, 0, 64, 32}, 128, 128), Rect::FromEdges(0, 0.75f, 0.5f, 1));
    // A texture without width has nothing to divide by, and the rectangle comes back unchanged.
    EXPECT_EQ(QVUIMath::ConvertToTexCoords({1, 2, 3, 4}, 0, 128), Rect(1, 2, 3, 4));
    EXPECT_EQ(QVUIMath::ConvertToPixels(Rect::FromEdges(0, 0.75f, 0.5f, 1), 128, 128, true), Rect(0, 0, 64, 32));
    // Content that starts left of the area is pushed right; content larger than the area is pulled back in.
    EXPECT_EQ(QVUIMath::ConstrainRect({-10, 0}, {40, 20}, {0, 0}, {100, 100}), Vector2(10, 0));
    EXPECT_EQ(QVUIMath::ConstrainRect({0, 0}, {300, 20}, {0, 0}, {100, 100}), Vector2(0, 0));
    EXPECT_FLOAT_EQ(QVUIMath::DistancePointToLineSegment({5, 5}, {0, 0}, {10, 0}), 5);
    // The segment is a single point here, so the result is the plain distance to it: 3 and 4 give
    // 5.
    EXPECT_FLOAT_EQ(QVUIMath::DistancePointToLineSegment({-3, 4}, {0, 0}, {0, 0}), 5);
    const std::vector<Vector2> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_FLOAT_EQ(QVUIMath::DistanceToRectangle(square, {5, 5}), 0);
    EXPECT_FLOAT_EQ(QVUIMath::DistanceToRectangle(square, {13, 5}), 3);
}

TEST(QVUIMathTest, SpringsStayFiniteAtNoStrengthAndPastFullStrength) {
    Vector3 velocity(10, 0, 0);
    const Vector3 moved = QVUIMath::SpringDampen(velocity, 0, 0.1f);
    EXPECT_TRUE(std::isfinite(moved.x));
    // With no damping the way is speed times time times 60: 10 * 0.1 * 60. The velocity is left as
    // it was.
    EXPECT_FLOAT_EQ(moved.x, 60);
    EXPECT_FLOAT_EQ(velocity.x, 10);
    // The call changes the velocity it is given, so it is set again before the next one.
    velocity = {10, 0, 0};
    const Vector3 damped = QVUIMath::SpringDampen(velocity, 8, 0.1f);
    EXPECT_GT(damped.x, 0);
    EXPECT_LT(damped.x, 60);
    EXPECT_LT(velocity.x, 10);
    // At 1000 the whole velocity is lost in a step, and a greater strength must act the same, not
    // turn the motion round.
    for (const float strength : {1000.0f, 5000.0f}) {
        velocity = {10, 0, 0};
        EXPECT_EQ(QVUIMath::SpringDampen(velocity, strength, 0.1f), Vector3(0, 0, 0)) << strength;
        EXPECT_EQ(velocity, Vector3(0, 0, 0)) << strength;
    }
    EXPECT_FLOAT_EQ(QVUIMath::SpringLerp(0, 1, 1000, 0.016f), 1);
    // Half of the way is left after each of 16 steps of 0.5: the vector and rotation forms go 1 - 2^-16 of the way.
    EXPECT_NEAR(QVUIMath::SpringLerp(Vector2(0, 0), Vector2(8, 0), 500, 0.016f).x, 8, 0.001f);
    const Quaternion turned = QVUIMath::SpringLerp(kNoRotation, FromEuler({0, 0, 90}), 500, 0.016f);
    EXPECT_NEAR(ToEuler(turned).z, 90, 0.01f);
    // The short way from 170 to -170 leads up through 180 and is 20 degrees long, of which 5 are
    // taken.
    EXPECT_FLOAT_EQ(QVUIMath::RotateTowards(170, -170, 5), 175);
}

class QVWidgetTest : public test::ToolkitFixture {
protected:
    // No atlas or size is given, so the widget keeps its default size and its centred pivot.
    Ref<QVSprite> MakeCentred() {
        auto sprite = MakeObject("Widget", panel->Owner())->AttachComponent<QVSprite>();
        return sprite;
    }
};

TEST_F(QVWidgetTest, ANewWidgetIsACentredHundredSquareAndSizesFollowTheRules) {
    const auto w = MakeCentred();
    const QVQuad corners = w->localCorners();
    EXPECT_EQ(corners[0], Vector3(-50, -50, 0));
    EXPECT_EQ(corners[2], Vector3(50, 50, 0));
    w->width(1);
    // A width cannot go below 2.
    EXPECT_EQ(w->width(), 2);
    w->mLocalScale = {0.5f, 1, 1};
    w->width(101);
    // The scale of 0.5 applies to the width asked for: half of 101 is 50.5, which ends as 50.
    EXPECT_EQ(w->width(), 50);

    const auto r = MakeCentred();
    r->SetRect(0, 0, 101, 51);
    EXPECT_EQ(r->width(), 100);
    EXPECT_EQ(r->height(), 50);
    // The size is cut down to even numbers, but the centre comes from the rectangle asked for:
    // 50.5 and 25.5 round up to 51 and 26.
    EXPECT_EQ(r->GetTransform()->LocalPosition(), Vector3(51, 26, 0));

    const auto p = MakeCentred();
    p->pivot(QVWidget::Pivot::BottomLeft);
    // A new pivot leaves the widget where it is on screen, so the transform moves to the corner
    // instead.
    EXPECT_EQ(p->GetTransform()->LocalPosition(), Vector3(-50, -50, 0));
    const auto half = MakeObject("Texture", panel->Owner())->AttachComponent<QVTexture>();
    half->pivot(QVWidget::Pivot::BottomLeft);
    half->drawRegion({0, 0, 0.5f, 1});
    // The region takes the left half of the picture, so the left 50 of the 100 units are drawn.
    EXPECT_EQ(half->drawingDimensions(), Vector4(0, 0, 50, 100));
}

TEST_F(QVWidgetTest, AnchoredToBothSidesAWidthChangeMovesBothEdgesByEvenSteps) {
    const auto target = MakeObject("Target", panel->Owner());
    const auto w = MakeCentred();
    w->leftAnchor.target = target->GetTransform();
    w->rightAnchor.target = target->GetTransform();
    const Vector3 start = w->GetTransform()->LocalPosition();
    // The change is rounded down to an even step and split between the two edges: 1 becomes 0 and
    // the width stays 100, then 3 becomes 2, one unit a side, and the centre stays put.
    w->width(101);
    EXPECT_EQ(w->width(), 100);
    w->width(103);
    EXPECT_EQ(w->width(), 102);
    EXPECT_EQ(w->GetTransform()->LocalPosition(), start);
    // From 100, the odd step of -3 becomes -4.
    const auto narrow = MakeCentred();
    narrow->leftAnchor.target = narrow->rightAnchor.target = target->GetTransform();
    narrow->width(97);
    EXPECT_EQ(narrow->width(), 96);
}

TEST_F(QVWidgetTest, AdjustingMovesEdgesAndKeepsTheMinimum) {
    const auto w = MakeCentred();
    QVUIMath::AdjustWidget(*w, -3, 0, 3, 0);
    EXPECT_EQ(w->width(), 106);
    EXPECT_EQ(w->GetTransform()->LocalPosition().x, 0);
    QVUIMath::AdjustWidget(*w, 0, 0, 3, 0);
    // 106 and 3 make 109, kept as 108. The left edge holds at -53, so the centre moves by 1 and
    // the right edge by 2.
    EXPECT_EQ(w->width(), 108);
    EXPECT_EQ(w->GetTransform()->LocalPosition().x, 1);

    const auto corner = MakeCentred();
    corner->pivot(QVWidget::Pivot::BottomLeft);
    corner->SetDimensions(10, 10);
    const Vector3 before = corner->GetTransform()->LocalPosition();
    QVUIMath::AdjustWidget(*corner, 0, 0, -20, 0);
    // Taking 20 from a width of 10 stops at the least size, and the pivot corner does not move
    // with the edge.
    EXPECT_EQ(corner->width(), 2);
    EXPECT_EQ(corner->GetTransform()->LocalPosition(), before);

    QVUIMath::MoveRect(*corner, 0.5f, -0.5f);
    // Halves round up: 0.5 becomes a step of 1 and -0.5 becomes 0.
    EXPECT_EQ(corner->GetTransform()->LocalPosition(), before + Vector3(1, 0, 0));

    // The short form of a resize keeps only the least size of 2, whatever minimum it is given.
    const auto resized = MakeCentred();
    QVUIMath::ResizeWidget(*resized, 1, 32, 50, 50);
    EXPECT_EQ(resized->width(), 2);
    EXPECT_EQ(resized->height(), 32);
    // With a maximum given too, the minimum of 50 holds.
    QVUIMath::ResizeWidget(*resized, 1, 1, 50, 50, 100, 100);
    EXPECT_EQ(resized->width(), 50);
}

TEST_F(QVWidgetTest, TheDistanceToWorldCornersIsMeasuredOnTheScreen) {
    const std::vector<Vector3> square = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    EXPECT_FLOAT_EQ(QVUIMath::DistanceToRectangle(square, {5, 5}, *camera), 0);
    // World units are pixels under the fixture's camera, so the distance is again 3; the tolerance
    // leaves room for the projection.
    EXPECT_NEAR(QVUIMath::DistanceToRectangle(square, {13, 5}, *camera), 3, 0.01f);
}

TEST_F(QVWidgetTest, SetAnchorStoresTheOffsetsAndNullClearsEveryTarget) {
    const auto target = MakeObject("Target", panel->Owner());
    const auto w = MakeCentred();
    // The offsets go left, bottom, right, top. Left and bottom count from the target's near edges
    // and right and top from the far ones, so negative values there pull inwards.
    w->SetAnchor(target, 10, 20, -10, -20);
    EXPECT_EQ(w->leftAnchor.relative, 0);
    EXPECT_EQ(w->leftAnchor.absolute, 10);
    EXPECT_EQ(w->bottomAnchor.absolute, 20);
    EXPECT_EQ(w->rightAnchor.relative, 1);
    EXPECT_EQ(w->rightAnchor.absolute, -10);
    EXPECT_EQ(w->topAnchor.absolute, -20);
    EXPECT_TRUE(w->isFullyAnchored());
    w->SetAnchor(Ref<SceneObject>());
    EXPECT_FALSE(w->isAnchored());

    QVRect::AnchorPoint point;
    // 5 and -5 are equally near, so neither beats the other and the third is taken, although 7 is
    // farther.
    point.SetToNearest(0, 0.5f, 1, 5, -5, 7);
    EXPECT_EQ(point.relative, 1);
    EXPECT_EQ(point.absolute, 7);
}

TEST_F(QVWidgetTest, AWidgetAnchoredToAnotherFollowsItsEdges) {
    const auto frame = MakeObject("Frame", panel->Owner())->AttachComponent<QVSprite>();
    frame->SetDimensions(200, 100);
    frame->GetTransform()->LocalPosition({100, 50, 0});
    const auto inner = MakeCentred();
    inner->SetAnchor(frame->Owner(), 10, 10, -10, -10);
    // The frame spans 0 to 200 and 0 to 100; ten units off each side leave 180 by 80 round the
    // same centre. The anchors take effect at once, with no frame run.
    EXPECT_EQ(inner->width(), 180);
    EXPECT_EQ(inner->height(), 80);
    EXPECT_EQ(inner->GetTransform()->LocalPosition(), Vector3(100, 50, 0));
}

TEST_F(QVWidgetTest, AnchorsSetToFollowFromTheStartAreEvaluatedOnceAtTheFirstFrame) {
    const auto frame = MakeObject("Frame", panel->Owner())->AttachComponent<QVSprite>();
    frame->SetDimensions(200, 100);
    const auto object = MakeObject("Inner", panel->Owner());
    // The object is inactive while its anchors are set, so the component has not started before
    // they are in place.
    object->SetActive(false);
    const auto inner = object->AttachComponent<QVSprite>();
    inner->updateAnchors = QVRect::AnchorUpdate::OnStart;
    inner->leftAnchor.Set(frame->GetTransform(), 0, 10);
    inner->rightAnchor.Set(frame->GetTransform(), 1, -10);
    inner->ResetAnchors();
    object->SetActive(true);
    // Activating the object does not yet evaluate the anchors; the next frame does. 200 less 10 on
    // both sides gives 180.
    EXPECT_EQ(inner->width(), 100);
    RunFrames();
    EXPECT_EQ(inner->width(), 180);
    frame->SetDimensions(300, 100);
    RunFrames();
    // The target is now 300 wide, but the anchors were used up at the start.
    EXPECT_EQ(inner->width(), 180);
}

TEST_F(QVWidgetTest, ATargetSeenByAnotherCameraIsPlacedWhereItShowsOnTheScreen) {
    camera->cullingMask = 1;
    const auto other = MakeObject("Other")->AttachComponent<Camera>();
    other->cullingMask = 1 << 8;
    // Equal orthographic sizes make an offset of 7 and 3 from either camera land on the same
    // screen point.
    other->orthographicSize = camera->orthographicSize;
    other->GetTransform()->Position(camera->GetTransform()->Position() + Vector3(1000, 0, 0));
    const auto target = MakeObject("Target");
    target->Layer(8);
    target->GetTransform()->Position(other->GetTransform()->Position() + Vector3(7, 3, 0));
    const auto w = MakeCentred();
    w->SetAnchor(target, -5, -5, 5, 5);
    EXPECT_EQ(w->GetTransform()->Position(), camera->GetTransform()->Position() + Vector3(7, 3, 0));
    // The target has no rectangle, so the edges count from its position: 5 to the left and 5 to
    // the right.
    EXPECT_EQ(w->width(), 10);
}

TEST_F(QVWidgetTest, AWidgetThatResizesItsColliderFitsItToItsRectangle) {
    const auto w = MakeCentred();
    const auto collider = w->Owner()->AttachComponent<BoxCollider>();
    w->autoResizeBoxCollider = true;
    w->pivot(QVWidget::Pivot::BottomLeft);
    w->SetDimensions(40, 20);
    // The collider's centre is relative to the transform, which stands at the bottom-left corner,
    // so it is half the size.
    EXPECT_EQ(collider->center, Vector3(20, 10, 0));
    EXPECT_EQ(collider->size, Vector3(40, 20, 0));
    w->SetAnchor(w->GetTransform()->Parent()->Owner(), 0, 0, 0, 0);
    EXPECT_EQ(collider->size.x, w->width());
}

TEST_F(QVWidgetTest, LookUpsByPathFindOrAddComponents) {
    const auto root = MakeObject("Root");
    const auto child = MakeObject("Schedule", MakeObject("Background", root));
    const Ref<Transform> parent = root->GetTransform();
    EXPECT_EQ(QVTools::GetObject<Transform>(parent, "Background/Schedule"), child->GetTransform());
    EXPECT_EQ(QVTools::GetObject<SceneObject>(parent, "Background/Schedule"), child);
    EXPECT_EQ(QVTools::GetObject<SceneObject>(parent), root);
    EXPECT_FALSE(QVTools::GetObject<QVSprite>(parent, "Background/Schedule"));
    EXPECT_FALSE(QVTools::GetObject<Transform>(nullptr, "Background"));

    const auto added = QVTools::GetEnsure<QVSprite>(parent, "Background/Schedule");
    ASSERT_TRUE(added);
    // The second call must return the component that the first one added; the count at the end
    // shows that no other was attached.
    EXPECT_EQ(QVTools::GetEnsure<QVSprite>(parent, "Background/Schedule"), added);
    EXPECT_EQ(QVTools::GetObject<QVSprite>(parent, "Background/Schedule"), added);
    EXPECT_FALSE(QVTools::GetEnsure<QVSprite>(parent, "Missing"));
    EXPECT_EQ(root->FindComponentsInChildren<QVSprite>().size(), 1u);
}

TEST_F(QVWidgetTest, WidgetBoundsGatherCornersAndAClippingPanelCountsAsItsClip) {
    const auto root = MakeObject("Root", panel->Owner());
    const auto a = MakeObject("A", root)->AttachComponent<QVSprite>();
    a->GetTransform()->LocalPosition({100, 0, 0});
    const auto clipped = MakeObject("Clipped", root)->AttachComponent<widgets::Panel>();
    clipped->Clipping(widgets::Clipping::SoftClip);
    // The region is a centre and a size: 40 wide round -100 spans -120 to -80. That gives the
    // lower bound, and the sprite far outside at -900 adds nothing.
    clipped->BaseClipRegion({-100, 0, 40, 20});
    MakeObject("Far", clipped->Owner())->AttachComponent<QVSprite>()->GetTransform()->LocalPosition({-900, 0, 0});

    const Bounds bounds = QVUIMath::CalculateRelativeWidgetBounds(root->GetTransform());
    EXPECT_EQ(bounds.Min(), Vector3(-120, -50, 0));
    EXPECT_EQ(bounds.Max(), Vector3(150, 50, 0));
    EXPECT_EQ(QVUIMath::CalculateRelativeWidgetBounds(MakeObject("Empty")->GetTransform()), Bounds());
    // The scaled value depends on the screen, so the check asks just for an even number.
    EXPECT_EQ(QVUIMath::AdjustByDPI(100) % 2, 0);
}

}  // namespace
}  // namespace qv
