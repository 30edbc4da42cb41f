/*
 * Translates layer numbers into shared material types by a plain switch.
 */
#include "avatar/skills/skill_effect_kinds.h"

#include "scene/sprite/cs_share_material.h"

namespace qv {

int SkillEffectLayer::MaterialTypeOf(int layer) {
    switch (layer) {
        case Colourfilter: return EShareMatType::ColorScreen;
        case Overly: return EShareMatType::ColorAdd;
        case Blend: return EShareMatType::Blend;
        case AlphaBlend: return EShareMatType::AlphaBlend;
        case Water: return EShareMatType::Water;
        // `Brighten`, `StrongLight` and `Add` end here with `Normal`, as does an unknown number.
        default: return EShareMatType::Normal;
    }
}

}  // namespace qv
