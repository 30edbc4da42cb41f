#pragma once

#include "base/script.h"

namespace qv {

/// How a skill stage blends with what lies behind it.
class QV_SCRIPT SkillEffectLayer {
public:
    SkillEffectLayer() = delete;

    static constexpr int Normal = 0;
    static constexpr int Brighten = 1;
    static constexpr int Colourfilter = 2;
    static constexpr int Overly = 3;
    static constexpr int StrongLight = 4;
    static constexpr int Add = 5;
    static constexpr int Blend = 6;
    static constexpr int AlphaBlend = 7;
    static constexpr int Water = 8;

    /// The `EShareMatType` that a stage of this layer draws with; `Normal` for a layer without one of its own.
    static int MaterialTypeOf(int layer);
};

/// What the hit of a skill needs to play.
class QV_SCRIPT SkillEffectTargetType {
public:
    SkillEffectTargetType() = delete;

    static constexpr int NONE = 0;
    /// A target avatar.
    static constexpr int TARGET = 1;
    static constexpr int GROUND = 2;
};

}  // namespace qv
