// `CSMisc`: directions and their steps.
#include "core/cs_misc.h"

namespace qv {
namespace {

using Dot2 = CSMisc::Dot2;

auto StepsByDirection() {
    auto table = New<Dictionary<int, Dot2>>();
    // `IsDirection` ends the loop, so the directions must run from 0 without a gap.
    for (int direction = 0; IsDirection(direction); ++direction) table->Add(direction, StepOf(direction));
    return table;
}

auto StepsOf(std::initializer_list<int> directions) {
    auto steps = New<List<Dot2>>();
    for (const int direction : directions) steps->Add(StepOf(direction));
    return steps;
}

}  // namespace

const Ref<Dictionary<int, Dot2>> CSMisc::dirMove = StepsByDirection();
// The list keeps this order: down from 2 to 0, then on from 7 to 3.
const Ref<List<Dot2>> CSMisc::dirList = StepsOf({2, 1, 0, 7, 6, 5, 4, 3});

int CSMisc::GetOppositeDirection(int direction) {
    // Half a turn is four of eight steps: 6 gives 10 % 8 = 2.
    return IsDirection(direction) ? (direction + 4) % 8 : CSDirection::None;
}

float CSMisc::getActionAngle(int direction) {
    // Indexed by direction; a number that is none takes the entry of `Down`, which keeps the index
    // inside the array.
    constexpr float kAngles[] = {90, 45, 0, -45, -90, -145, 180, 145};
    return kAngles[IsDirection(direction) ? direction : CSDirection::Down];
}

}  // namespace qv
