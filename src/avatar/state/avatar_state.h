#pragma once

#include <cstdint>

#include "base/object.h"
#include "engine/maths/color.h"

namespace qv {

/// Whether an avatar moves by itself or is moved.
class QV_SCRIPT EMoveState {
public:
    EMoveState() = delete;

    static constexpr int initiative = 0;
    static constexpr int Controlled = 1;
};

/// An avatar's state, control and colour bits. Any control bit makes it controlled: it does not move by itself.
class QV_SCRIPT AvatarState final : public Object {
public:
    static constexpr int COLOR_RED = 1;
    static constexpr int COLOR_GREEN = 2;
    static constexpr int COLOR_GREY = 3;
    static constexpr int HONG_MING = 8;
    /// While set, the controller only refreshes the model's shader.
    static constexpr int MA_BI = 9;
    static constexpr int CONTROL = 10;
    static constexpr int DING_SHEN = 12;
    /// Drawn translucent, and counts as hiding.
    static constexpr int YIN_SHEN = 13;
    static constexpr int YIN_CANG = 14;
    static constexpr int BING_DONG = 15;
    static constexpr int DEAD = 30;

    int MoveState = EMoveState::initiative;
    /// The bit sets, each bit `1 << n` of a bit number above.
    std::int32_t m_State = 0;
    std::int32_t m_Control = 0;
    std::int32_t m_Color = 0;

    void Set(int type, bool val) { Change(m_State, type, val); }
    void SetControl(int type, bool val) { Change(m_Control, type, val); }
    void SetColor(int type, bool val) { Change(m_Color, type, val); }
    /// The state bit, `CONTROL` and `COLOR_GREY` together.
    void SetMaBi(int type, bool val);
    bool IsState(int type) const { return Has(m_State, type); }
    bool IsControlState(int type) const { return Has(m_Control, type); }
    bool IsColorState(int type) const { return Has(m_Color, type); }
    // Compared as signed numbers, so bit 31 never counts.
    QV_PROPERTY bool IsControl() const { return m_Control > 0; }
    QV_PROPERTY bool IsColor() const { return m_Color > 0; }
    /// Red wins over green, green over grey.
    engine::Color GetColor() const;
    int GetShaderMatType(int shaderType) const;
    int GetShaderMatTypeTransparent(int shaderType) const;
    /// The move state stays.
    void Clear() { m_State = m_Control = m_Color = 0; }

private:
    static std::int32_t BitOf(int type) { return static_cast<std::int32_t>(1u << (static_cast<unsigned>(type) % 32)); }
    static bool Has(std::int32_t set, int type) { return (set & BitOf(type)) > 0; }
    static void Change(std::int32_t& set, int type, bool val) { set = val ? set | BitOf(type) : set & ~BitOf(type); }
    int PickTint(int red, int green, int grey, int otherwise) const;
};

}  // namespace qv
