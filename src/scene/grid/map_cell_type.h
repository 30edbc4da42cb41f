#pragma once

#include "base/script.h"

namespace qv {

/// Bit numbers within a cell's `cellType`. The cell file gives `Lucency` (avatars are translucent here), `Resistance`
/// (blocked) and `Protect` (players do not block each other). That is one byte, so no cell has a flag above `Transmit`.
class QV_SCRIPT MapCellType {
public:
    MapCellType() = delete;

    static constexpr int Normal = 0;
    static constexpr int Lucency = 1;
    static constexpr int Resistance = 2;
    static constexpr int Protect = 3;
    static constexpr int Born = 4;
    static constexpr int Stallge = 5;
    static constexpr int Diggable = 6;
    static constexpr int Transmit = 7;
    static constexpr int Resurgence = 8;
    static constexpr int SafeEffectPoint = 9;
    static constexpr int Separate = 10;
    static constexpr int Special_1 = 11;
    static constexpr int Special_2 = 12;
    static constexpr int Special_3 = 13;
    static constexpr int Special_4 = 14;
    static constexpr int Special_5 = 15;
    static constexpr int Special_6 = 16;
    static constexpr int Special_7 = 17;
    static constexpr int Special_8 = 18;
    static constexpr int Separate_1 = 19;
    static constexpr int Weather_1 = 20;
    static constexpr int Weather_2 = 21;
    static constexpr int Weather_3 = 22;
    static constexpr int Stall = 23;
};

}  // namespace qv
