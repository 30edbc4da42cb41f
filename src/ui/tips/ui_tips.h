#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/value.h"
#include "engine/maths/vector.h"
#include "tables/text/color_type.h"

namespace qv {

/// Shows toast tips. A colour row other than `NewNormalWhite` wraps the text in that row's colour code, except that
/// `NewQualityGreen` is shown in the colour of `NewNormalWhite`, which callers rely on.
class QV_SCRIPT UITips {
public:
    UITips() = delete;

    static void ShowTips(std::string_view content, float timer, ColorType type);
    static void ShowTips(int id, float timer, ColorType type);
    /// Coloured by the row itself.
    static void ShowTips(int id, float timer, ColorType type, std::span<const Value> data);
    /// Uncoloured.
    static void ShowDownTips(std::string_view content, float timer, ColorType type);
    static void ShowDownTipsCustomFont(std::string_view content, float timer, ColorType type, int fontSize);
    /// In red for 1.5 s.
    static void ShowRedTips(int id);
    static void ShowRedTips(std::string_view content);
    static void ShowRedTips(int id, std::span<const Value> objs);
    static void ShowSeekTreasureTips(std::string_view content, float timer, ColorType type);
    static void ShowCenterTipsBig(std::string_view content, float timer, ColorType type);
    /// For 1.5 s.
    static void ShowCenterInfo(int id, ColorType type, std::span<const Value> data);
    static void ShowCenterInfo(std::string_view content, float timer, ColorType type);
    static void ShowInfoCustomPos(std::string_view content, const engine::Vector3& centerOffset,
                                  std::string_view bgName, float timer, ColorType type, int fontsize, int bgHeight);
    /// For 3 s.
    static void ShowGameInfo(int id, std::span<const Value> data);
    static void ShowGameInfo(std::string_view content, float timer);
    /// Closes after 1 s whatever the timer.
    static void ShowCenterMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize);
    /// `curType` 2 and 4 format the text with the data; 1 and 2 pass 1 s, 3 and 4 1.5 s; any other shows nothing.
    static void ShowCenterMoveUpInfo(int curType, int id, ColorType type, std::span<const Value> data);
    static void ShowRightMiddleMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize);
    /// Closes after 1 s whatever the timer.
    static void ShowIncisionMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize);
};

}  // namespace qv
