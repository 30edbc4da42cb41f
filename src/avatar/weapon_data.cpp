/*
 * Looks a weapon's local z up in fixed tables, by direction and frame for the two attacks and by
 * direction alone for running. It keeps no state, and 0 marks a motion, direction or frame without
 * an entry.
 */
#include "avatar/weapon_data.h"

#include "core/cs_misc.h"

namespace qv {
namespace {

constexpr int kFrames = 8;

// A row for each direction, a column for each frame.
// clang-format off
constexpr int kAttack8[8][kFrames] = {
    { 1,  1,  1,  1,  1,  1, -1,  1},
    {-1, -1, -1, -1,  1,  1,  1, -1},
    {-1, -1, -1, -1,  1,  1,  1, -1},
    { 1, -1, -1, -1,  1,  1, -1, -1},
    { 1,  1,  1,  1,  1,  1, -1, -1},
    { 1, -1, -1, -1,  1,  1, -1, -1},
    {-1, -1, -1, -1,  1,  1,  1, -1},
    {-1, -1, -1, -1,  1,  1,  1, -1},
};

constexpr int kAttack9[8][kFrames] = {
    {-1, -1,  1, -1, -1, -1, -1, -1},
    {-1, -1,  1, -1,  1,  1,  1, -1},
    { 1,  1, -1,  1,  1,  1,  1,  1},
    { 1,  1, -1,  1,  1,  1,  1,  1},
    { 1,  1,  1,  1,  1,  1,  1,  1},
    { 1,  1, -1,  1,  1,  1,  1,  1},
    { 1,  1, -1,  1,  1,  1,  1,  1},
    {-1, -1,  1, -1,  1,  1,  1, -1},
};
// clang-format on

// By direction alone.
constexpr int kRun[8] = {1, -1, -1, -1, -1, -1, 1, 1};

}  // namespace

int WeaponData::Frame(int m, int d, int f) const {
    // Must come before the indexing. Frame 8 gives 0 even in `Run`, whose table has no frames.
    if (!IsDirection(d) || !InRange(f, kFrames)) return 0;
    switch (m) {
        case CSMotion::Run: return kRun[d];
        // Direction 0 gives 1 in frame 5 and -1 in frame 6.
        case CSMotion::Attack8: return kAttack8[d][f];
        case CSMotion::Attack9: return kAttack9[d][f];
        default: return 0;
    }
}

}  // namespace qv
