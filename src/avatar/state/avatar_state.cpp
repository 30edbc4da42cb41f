/*
 * Works out an avatar's tint from its colour bits, as a colour or as a shared material type. Both
 * ways test red, then green, then grey, and must keep the same order for colour and material to
 * agree.
 */
#include "avatar/state/avatar_state.h"

#include "core/cs_misc.h"
#include "scene/sprite/cs_share_material.h"

namespace qv {

void AvatarState::SetMaBi(int type, bool val) {
    // `type` goes only to the state set; the other two bits are fixed. Nothing counts who set
    // them, so passing false also clears a grey or control bit set elsewhere.
    Set(type, val);
    SetControl(CONTROL, val);
    SetColor(COLOR_GREY, val);
}

engine::Color AvatarState::GetColor() const {
    if (IsColorState(COLOR_RED)) return CSMisc::ColorRed;
    if (IsColorState(COLOR_GREEN)) return CSMisc::ColorGreen;
    if (IsColorState(COLOR_GREY)) return CSMisc::ColorGrey;
    return CSMisc::color;
}

int AvatarState::PickTint(int red, int green, int grey, int otherwise) const {
    if (IsColorState(COLOR_RED)) return red;
    if (IsColorState(COLOR_GREEN)) return green;
    if (IsColorState(COLOR_GREY)) return grey;
    return otherwise;
}

int AvatarState::GetShaderMatType(int shaderType) const {
    return PickTint(EShareMatType::ColorSet_Red, EShareMatType::ColorSet_Green, EShareMatType::ColorSet_Grey,
                    shaderType);
}

int AvatarState::GetShaderMatTypeTransparent(int shaderType) const {
    return PickTint(EShareMatType::ColorSet_Red_Transparent, EShareMatType::ColorSet_Green_Transparent,
                    EShareMatType::ColorSet_Grey_Transparent, shaderType);
}

}  // namespace qv
