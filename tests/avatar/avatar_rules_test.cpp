/*
 * Pins down the number rules that avatars rest on: resource keys and names, directions, random
 * cells, drawing depths and weapon offsets. The functions are called directly and compared with
 * fixed values, with no avatar or rendering involved. Only the random point test and the first
 * depth test load a map, because their results depend on its cells or its extent. In the depth
 * tests a smaller value is nearer the viewer.
 */
#include <set>

#include <gmock/gmock.h>

#include "avatar/cs_depth_util.h"
#include "avatar/weapon_data.h"
#include "core/cs_misc.h"
#include "engine/maths/random.h"
#include "support/cell_maps.h"

namespace qv::test {
namespace {

using testing::Each;
using testing::ElementsAre;

TEST(AvatarNames, KeysAndBundleNamesAreDecimalFields) {
    // The key is the model, then two digits of motion and two of direction: 600123, 03, 00. Dead
    // drops its direction, which is why the 6 is missing; the next key keeps it.
    EXPECT_EQ(CSMisc::GetKey(600123, CSMotion::Dead, 6), 6001230300);
    int model = 0, motion = 0, direction = 0;
    CSMisc::SplitKey(CSMisc::GetKey(600123, CSMotion::Attack10, 6), model, motion, direction);
    EXPECT_EQ(std::tuple(model, motion, direction), std::tuple(600123, 10, 6));

    // Motion 0 is left out of the name unless a direction follows, when it is written as 00 to
    // keep the fields in place. Dead again gets direction 0 here, while ModelName keeps the 5.
    EXPECT_EQ(CSMisc::GetCombineModel(77, 0), "77");
    EXPECT_EQ(CSMisc::GetCombineModel(77, CSMotion::Run), "7702");
    EXPECT_EQ(CSMisc::GetCombineModel(77, 0, 0), "77");
    EXPECT_EQ(CSMisc::GetCombineModel(77, 0, 4), "77004");
    EXPECT_EQ(CSMisc::GetCombineModel(77, CSMotion::Dead, 5), "77030");
    EXPECT_EQ(CSMisc::ModelName(77, CSMotion::Dead, 5), "77035");
}

TEST(AvatarDirections, OppositesUndoEachOtherAndOtherValuesFallBack) {
    for (const auto& entry : CSMisc::dirMove) {
        // A step and the step of its opposite direction must add up to zero, as (-1, -1) and (1,
        // 1) do.
        const CSMisc::Dot2 back = CSMisc::dirMove[CSMisc::GetOppositeDirection(entry.Key)];
        EXPECT_EQ(back, CSMisc::Dot2(-entry.Value.x, -entry.Value.y));
    }
    EXPECT_EQ(CSMisc::dirList[3], CSMisc::Dot2(-1, -1));
    EXPECT_EQ(CSMisc::GetOppositeDirection(-1), CSDirection::None);
    EXPECT_EQ(CSMisc::getActionAngle(CSDirection::Left_Down), -145);
    EXPECT_EQ(CSMisc::getActionAngle(9), -90);
}

TEST(RandomPoint, DrawsEveryFreeCellOfItsRangeAndNoOther) {
    engine::Random::Seed(1);
    LoadMap({"#...", "....", "....", "...."});
    // With at most three cells to choose from, 200 draws all but surely meet each of them, and the
    // fixed seed makes the outcome repeatable. The set sorts the places, so the expected lists are
    // in order.
    const auto drawn = [](auto... arguments) {
        std::set<Place> places;
        for (int i = 0; i < 200; ++i) places.insert(PlaceOf(CSMisc::GetRandomPoint(arguments...)));
        return Places(places.begin(), places.end());
    };
    // The range takes in its lower end but not its upper: around (1, 1) with range 1, x and y run
    // over 0 and 1. Of those four cells (0, 0) is blocked and the centre is never drawn, which
    // leaves two.
    EXPECT_EQ(drawn(1, 1, 1), (Places{{0, 1}, {1, 0}}));
    // No free cell is left here, and the place is then (-1, -1).
    EXPECT_EQ(drawn(1, 0, 1), (Places{{-1, -1}}));
    // The fourth argument picks a quarter around the centre: 1 is right and down, 2 left, 3 up,
    // and 4 left and up. The quarters follow the same half-open range.
    EXPECT_EQ(drawn(2, 2, 2, 1), (Places{{2, 3}, {3, 2}, {3, 3}}));
    EXPECT_EQ(drawn(2, 2, 1, 2), (Places{{1, 2}}));
    EXPECT_EQ(drawn(2, 2, 1, 3), (Places{{2, 1}}));
    EXPECT_EQ(drawn(2, 2, 3, 4), (Places{{0, 1}, {1, 0}, {1, 1}}));

    EXPECT_FALSE(CSMisc::GetRandomPoint(2, 2, 0));
    EXPECT_FALSE(CSMisc::GetRandomPoint(1, 1, 1, 4));
}

TEST(Depth, FollowsTheCellOrTheExtentOfTheMap) {
    LoadMap(OpenMap(41, 9));  // The rows' centres run from 496 down to 240.
    const Ref<CSCell> cell = CellAt(40, 1);
    // Row 1 has its centre at 496 - 32 = 464. Type 0 stays within 6 of that, so kinds are ordered
    // inside a row while rows, 32 apart, never mix. Types 3 and 4 lie 25 beyond the first and last
    // rows' centres.
    const std::array<int, 3> cases[] = {
        {0, EAvatarType::Monster, 468},
        {0, EAvatarType::MainPlayer, 458},
        {0, EAvatarType::Player, 462},
        {1, EAvatarType::Pet, 493},
        {2, EAvatarType::Pet, 443},
        {3, 0, 521},
        {4, 0, 215},
        {100, 0, 496},
        {110, 0, 1496},
        {200, 0, 240},
        {210, 0, -760},
        {150, 0, 0},
    };
    for (const auto& [type, avatar, depth] : cases)
        EXPECT_EQ(CSMisc::GetDepth(cell, type, avatar), depth - 30000) << type;
    // Without a cell the result is plain 0, without the shift of -30000.
    EXPECT_EQ(CSMisc::GetDepth(nullptr, 3, 0), 0);
}

TEST(Depth, PartsChangeSidesWithMotionAndDirection) {
    // Lists the depth for directions 0 to 7 in order, so a position in the expected lists is a
    // direction.
    const auto depths = [](int slot, int motion, int bearing = 0) {
        std::vector<int> all;
        all.reserve(8);
        for (int direction = 0; direction < 8; ++direction)
            all.push_back(CSDepthUtil::GetDepth(slot, motion, direction, bearing));
        return all;
    };
    // Standing and ready differ only in direction 4, where the weapon moves from before the body
    // to behind it.
    EXPECT_THAT(depths(ModelStructure::Weapon, CSMotion::Stand), ElementsAre(1, -1, -1, -1, -1, 1, 1, 1));
    EXPECT_THAT(depths(ModelStructure::Weapon, CSMotion::Ready), ElementsAre(1, -1, -1, -1, 1, 1, 1, 1));
    EXPECT_THAT(depths(ModelStructure::Wing, CSMotion::Stand), ElementsAre(-2, -2, -2, 2, 2, 2, -2, -2));
    EXPECT_THAT(depths(ModelStructure::Reserved, CSMotion::Attack9), ElementsAre(-2, -2, 2, 2, 2, 2, 2, -2));
    EXPECT_THAT(depths(ModelStructure::Wing, CSMotion::Dead), Each(2));
    EXPECT_THAT(depths(ModelStructure::Hair, CSMotion::Run), Each(-1));
    // This bearing sends the hair behind in directions 7, 0 and 1 and leaves the others as they
    // were.
    EXPECT_THAT(depths(ModelStructure::Hair, CSMotion::Run, ModelBearing::HeadBack),
                ElementsAre(1, 1, -1, -1, -1, -1, -1, 1));
    EXPECT_THAT(depths(ModelStructure::Shadow, CSMotion::Run), Each(0));
    EXPECT_EQ(CSDepthUtil::GetDepth(ModelStructure::Bottom, CSMotion::Run, CSDirection::None, 0), 0);
    // Past the eight directions the rules that give one value for all of them still give it; those of a table give 0.
    const std::array<int, 5> beyond[] = {
        {ModelStructure::Bottom, CSMotion::Run, 9, 0, 1},
        {ModelStructure::Effect, CSMotion::Stand, -1, 0, -1},
        {ModelStructure::Wing, CSMotion::Dead, 9, 0, 2},
        {ModelStructure::Body, CSMotion::Run, 10, ModelBearing::Front, -1},
        {ModelStructure::Body, CSMotion::Run, -3, ModelBearing::UnderFoot, 1},
        {ModelStructure::Weapon, CSMotion::Stand, 9, 0, 0},
        {ModelStructure::Hair, CSMotion::Stand, -1, 0, 0},
        {ModelStructure::Wing, CSMotion::Stand, 9, 0, 0},
    };
    for (const auto& [slot, motion, direction, bearing, depth] : beyond)
        EXPECT_EQ(CSDepthUtil::GetDepth(slot, motion, direction, bearing), depth) << slot << " " << direction;

    // Going down, the copies get a larger depth and lie behind the avatar; going up, they lie
    // before it; sideways there is no shift.
    EXPECT_EQ(CSDepthUtil::GetGhostDepth(CSDirection::Left_Down, 2), 8);
    EXPECT_EQ(CSDepthUtil::GetGhostDepth(CSDirection::Up, 2), -8);
    EXPECT_EQ(CSDepthUtil::GetGhostDepth(CSDirection::Left, 2), 0);
}

TEST(Depth, WeaponHasAnOffsetOnlyWithinItsGrids) {
    const WeaponData weapon;
    EXPECT_EQ(weapon.Frame(CSMotion::Run, 5, 3), -1);
    EXPECT_EQ(weapon.Frame(CSMotion::Attack8, 0, 6), -1);
    EXPECT_EQ(weapon.Frame(CSMotion::Attack9, 0, 2), 1);
    // The zeros come from a motion without an offset there, a frame past the grid's end, and no
    // direction.
    EXPECT_EQ(weapon.Frame(CSMotion::Ready, 5, 3), 0);
    EXPECT_EQ(weapon.Frame(CSMotion::Attack8, 0, 8), 0);
    EXPECT_EQ(weapon.Frame(CSMotion::Run, CSDirection::None, 0), 0);
}

}  // namespace
}  // namespace qv::test
