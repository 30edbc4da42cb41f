/*
 * Copies fixed per-motion frame times and frame rates into the shared tables of `CSMisc`, from
 * which a model reads its speed by kind and motion. `Fill` goes through the motions and asks
 * `RateOf` or `FpsOf`, which choose the array, or the single NPC value, by kind. The lookups by
 * motion can also be called directly and need no table.
 */
#include "avatar/model/cs_model_tools.h"

#include <span>

#include "base/numbers.h"
#include "core/cs_misc.h"

namespace qv {
namespace {

// By motion from 1 on; a motion past the end has none.
constexpr float kPlayerRates[] = {0.25f, 0.07f, 0.12f, 0.09f, 0, 0.065f, 0.1f, 0.085f, 0.1f};
constexpr float kMonsterRates[] = {0.2f, 0.083f, 0.12f, 0, 0, 0.083f, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
constexpr float kPetRates[] = {0.2f, 0.09f, 0.12f, 0, 0, 0.083f, 0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.09f, 0, 0.09f};
constexpr float kNpcRate = 0.25f;
// Held apart from the frame times, not derived from them: player motion 2 has 0.07 s a frame but
// 11 frames a second, so changing one leaves the other as it is.
constexpr int kPlayerFps[] = {6, 11, 8, 12, 0, 12, 10, 12, 8};
constexpr int kMonsterFps[] = {5, 11, 6, 0, 0, 12, 0, 10, 10, 10, 10, 10};
constexpr int kPetFps[] = {5, 11, 10, 0, 0, 12, 0, 10, 10, 10, 10, 10, 11, 0, 5};
constexpr int kNpcFps = 6;
// Motions 0 to 15. The pet arrays are the longest, with 15 entries for motions 1 to 15, so a
// longer one needs this raised.
constexpr int kMotions = 16;

template <class V>
V ByMotion(std::span<const V> values, int motion) {
    // Player motion 3 reads index 2, 0.12 s; motion 0, and motion 10, which is past the 9 entries,
    // give 0.
    return InRange(motion - 1, values.size()) ? values[motion - 1] : V{};
}

template <class V>
void Fill(const Ref<Dictionary<int, Ref<Dictionary<int, V>>>>& tables, int avatarType, V (*valueOf)(int, int)) {
    Ref<Dictionary<int, V>> table;
    if (!tables->TryGetValue(avatarType, table) || !table) return;
    // Gaps are stored as 0, so a later lookup finds them and does not fall back to the entry for
    // `None`.
    for (int motion = 0; motion < kMotions; ++motion) table->Set(motion, valueOf(avatarType, motion));
}

float RateOf(int avatarType, int motion) {
    switch (avatarType) {
        case EAvatarType::MainPlayer:
        case EAvatarType::Player: return CSModelTools::GetPlayerFrameRate(motion);
        case EAvatarType::Monster: return CSModelTools::GetMonsterFrameRate(motion);
        case EAvatarType::NPC: return kNpcRate;
        case EAvatarType::Pet: return CSModelTools::GetPetFrameRate(motion);
        default: return 0;
    }
}

int FpsOf(int avatarType, int motion) {
    switch (avatarType) {
        case EAvatarType::MainPlayer:
        case EAvatarType::Player: return CSModelTools::GetPlayerFps(motion);
        case EAvatarType::Monster: return CSModelTools::GetMonsterFps(motion);
        case EAvatarType::NPC: return kNpcFps;
        case EAvatarType::Pet: return CSModelTools::GetPetFps(motion);
        default: return 0;
    }
}

}  // namespace

void CSModelTools::InitAnimationFrameRate(int avatarType) {
    Fill<float>(CSMisc::partsFrameRate, avatarType, &RateOf);
}

void CSModelTools::InitAnimationFPS(int avatarType) {
    Fill<int>(CSMisc::partsFPS, avatarType, &FpsOf);
}

float CSModelTools::GetPlayerFrameRate(int motion) {
    return ByMotion<float>(kPlayerRates, motion);
}

float CSModelTools::GetMonsterFrameRate(int motion) {
    return ByMotion<float>(kMonsterRates, motion);
}

float CSModelTools::GetPetFrameRate(int motion) {
    return ByMotion<float>(kPetRates, motion);
}

int CSModelTools::GetPlayerFps(int motion) {
    return ByMotion<int>(kPlayerFps, motion);
}

int CSModelTools::GetMonsterFps(int motion) {
    return ByMotion<int>(kMonsterFps, motion);
}

int CSModelTools::GetPetFps(int motion) {
    return ByMotion<int>(kPetFps, motion);
}

}  // namespace qv
