#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/dictionary.h"
#include "base/list.h"
#include "core/avatar_kinds.h"
#include "engine/maths/color.h"
#include "engine/world/runtime_platform.h"

namespace qv::engine {
class Font;
}

namespace qv {

class CSCell;

/// Small values and rules that the whole client shares: the platform's name, and the avatars' keys and resource names,
/// directions, colours, and places and depths on the map.
///
/// It is declared here, at the ground, so that every folder may use it; its bodies need the map and the resource
/// kinds, so they all live in scene/misc/, one file for each group below.
class QV_SCRIPT CSMisc {
public:
    CSMisc() = delete;

    /// An integer point, or a step between cells. Rows grow towards the bottom of the screen.
    struct Dot2 {
        int x = 0;
        int y = 0;

        constexpr Dot2() = default;
        constexpr Dot2(int _x, int _y) : x(_x), y(_y) {}

        bool operator==(const Dot2& other) const = default;
        int GetHashCode() const { return CoordValue(x, y); }
    };

    // The platform and fonts: scene/misc/cs_misc_platform.cpp.
    static inline bool isEditorBuild = false;
    /// The platform folder of an editor build.
    static inline std::string buildSettingName = "Android";

    static void InitEditorData(bool isEditor, std::string buidlSetting);
    /// The folder of this platform's interface bundles.
    static std::string GetPlatformName();
    /// Null for an editor.
    static std::optional<std::string> GetPlatformForAssetBundles(engine::RuntimePlatform platform);

    /// Has the font draw the common characters, those of "Font/PreChinese", ahead of their use. Null changes nothing.
    static void FixBrokenWord(const Ref<engine::Font>& font, int fontSize);

    // Colours, which stay here.
    /// White at first. A model's shader rule leaves the last part colour here, and its shadow's in `blackColor`.
    static inline engine::Color color = engine::Color::White();
    static inline engine::Color blackColor{0, 0, 0, 0.5f};
    static inline engine::Color greyColor = engine::Color::White();
    static inline engine::Color ColorRed = engine::Color::Red();
    static inline engine::Color ColorGreen = engine::Color::Green();
    /// The weights of luminance.
    static inline engine::Color ColorGrey{0.299f, 0.587f, 0.114f};

    // The tables that avatars share: scene/misc/cs_misc_tables.cpp.
    /// For an avatar kind, the `ResourceAssistType` with which its skill effects are requested.
    static const Ref<Dictionary<int, int>> avatarLoadProriDic;
    /// For a motion, how many frames it plays.
    static const Ref<Dictionary<int, int>> motionNamsCount;
    /// For an avatar kind and a motion, the seconds that a frame lasts. The inner tables start empty.
    static const Ref<Dictionary<int, Ref<Dictionary<int, float>>>> partsFrameRate;
    /// For an avatar kind and a motion, the frames a second. The inner tables start empty.
    static const Ref<Dictionary<int, Ref<Dictionary<int, int>>>> partsFPS;
    // Directions and their steps: scene/misc/cs_misc_directions.cpp.
    /// For a direction, its step.
    static const Ref<Dictionary<int, Dot2>> dirMove;
    /// The eight steps, anticlockwise from the right.
    static const Ref<List<Dot2>> dirList;

    // Points on the map, here.
    /// A column and a row in one number, 16 bits each.
    static constexpr int CoordValue(int x, int y) { return x << 16 | (y & 0xFFFF); }
    static constexpr int CoordX(int xy) { return xy >> 16; }
    static constexpr int CoordY(int xy) { return xy & 0xFFFF; }

    // Directions again: scene/misc/cs_misc_directions.cpp.
    /// `CSDirection.None` for what is no direction.
    static int GetOppositeDirection(int direction);
    /// Degrees anticlockwise from the right. The left diagonals are -145 and 145, not 135.
    static float getActionAngle(int direction);
    // With the shared tables: scene/misc/cs_misc_tables.cpp.
    static float SkillStandDelay(int skillID);

    // Cells and depths: scene/misc/cs_misc_cells.cpp.
    /// A free cell other than (x, y), from x - radius up to but without x + radius and likewise in y. Null if the draw
    /// falls outside the map, or no such cell turns up.
    static Ref<CSCell> GetRandomPoint(int x, int y, int radius);
    /// The same within a quadrant: 1 right below, 2 left below, 3 right above, 4 left above, else all four. A draw
    /// outside the map is repeated.
    static Ref<CSCell> GetRandomPoint(int x, int y, int radius, int type);
    static bool IsInList(const Ref<CSCell>& cell, const Ref<List<Ref<CSCell>>>& list);

    /// The z of what stands on a cell; larger is farther away. By `depthType`: 0 an avatar, 1 behind and 2 before the
    /// cell's avatars, 3 behind and 4 before the whole map, 100 to 110 layers behind it and 200 to 210 layers before
    /// it.
    static float GetDepth(const Ref<CSCell>& cell, int depthType, int avatarType);

    // The keys and names of models: scene/misc/cs_misc_models.cpp.
    /// The dead look the same from all sides, so they have only direction 0.
    static std::int64_t GetKey(std::int64_t modelID, int motion, int direction);
    static std::int64_t GetKey(std::int64_t modelID, int motion);
    static void SplitKey(std::int64_t key, Out<int> modelID, Out<int> motion, Out<int> direction);

    /// The name of the bundle that holds a model's atlases for one motion.
    static std::string GetCombineModel(std::int64_t model, int motion);
    static std::string GetCombineModel(std::int64_t model, int motion, int direction);
    static std::string ModelName(std::int64_t modelID, int motion);
    static std::string ModelName(std::int64_t modelID, int motion, int direction);
};

/// By `CSDirection`.
inline constexpr std::array<CSMisc::Dot2, 8> kDirectionSteps{
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

constexpr bool IsDirection(int value) {
    return InRange(value, kDirectionSteps.size());
}

/// No step at all for what is no direction.
constexpr CSMisc::Dot2 StepOf(int direction) {
    return IsDirection(direction) ? kDirectionSteps[direction] : CSMisc::Dot2{};
}

}  // namespace qv
