/*
 * Spreads the constant arrays below into lookup tables and answers how many images an atlas holds.
 * Each getter builds its table on the first call, in a local static, and hands out that same
 * object from then on. `AtlasSplitCount` goes through the getter as well, so it sees what scripts
 * have changed.
 */
#include "scene/map/scene_define.h"

#include <span>

namespace qv {
namespace {

// Both ends belong to the range: {3, 8, 500} gives areas 3, 4, 5, 6, 7 and 8 an entry of 500 each.
struct AtlasSplit {
    int firstArea;
    int lastArea;
    int imagesPerAtlas;
};

// The ranges of one list must not overlap, as `SplitsOf` adds an entry for each area in them. Gaps
// are allowed: area 9 has no entry here and gets the default of 150.
constexpr AtlasSplit kTileSplits[] = {
    {1, 1, 1000},  {2, 2, 300},    {3, 8, 500},      {10, 10, 500},   {12, 12, 200}, {50, 50, 100},
    {53, 54, 100}, {55, 55, 200},  {58, 58, 500},    {59, 59, 100},   {61, 62, 100}, {63, 85, 300},
    {86, 86, 400}, {87, 125, 300}, {126, 127, 1000}, {128, 154, 300},
};

constexpr AtlasSplit kSmallTileSplits[] = {
    {1, 1, 1000},  {2, 2, 300},   {3, 8, 1000},  {9, 9, 800},   {12, 13, 1000}, {50, 50, 1000}, {55, 55, 500},
    {58, 58, 100}, {60, 60, 500}, {62, 62, 100}, {63, 72, 300}, {73, 73, 400},  {74, 101, 300}, {117, 118, 300},
};

// A count also decides atlas names. Image 300 of area 1 is in atlas 1 at 260 images each, but
// would be in atlas 0 at 400, so counts must match the atlases as they were cut.
constexpr AtlasSplit kObjectSplits[] = {
    {1, 1, 260},   {2, 2, 800},     {3, 5, 500},     {6, 6, 300},     {7, 7, 200},     {8, 10, 300},
    {13, 14, 300}, {16, 18, 300},   {20, 25, 100},   {27, 27, 100},   {28, 30, 500},   {31, 32, 300},
    {50, 50, 100}, {51, 51, 300},   {52, 52, 1000},  {53, 53, 100},   {54, 54, 500},   {55, 55, 50},
    {56, 57, 500}, {58, 61, 100},   {62, 64, 300},   {65, 65, 100},   {66, 69, 300},   {70, 70, 100},
    {71, 75, 300}, {76, 76, 200},   {77, 84, 100},   {85, 90, 200},   {91, 91, 300},   {92, 93, 200},
    {94, 99, 300}, {100, 100, 200}, {101, 187, 300}, {188, 188, 200}, {189, 209, 300}, {210, 210, 250},
};

struct OffsetFrame {
    int area;
    int frame;
    float x;
    float y;
};

// Each pair of area and frame occurs once. Entries of one area need not be neighbours, because
// they are grouped when the table is built.
constexpr OffsetFrame kOffsetFrames[] = {
    {0, 2723, -53, 110},  {12, 6832, -30, 148},  {12, 6926, 10, 100},   {12, 6937, -15, 115}, {17, 9109, -90, 25},
    {19, 443, -45, 263},  {19, 452, -65, 110},   {19, 460, -40, 530},   {20, 7068, -95, 180}, {20, 7108, -95, 200},
    {20, 7128, -95, 200}, {20, 7208, -110, 220}, {20, 7228, -125, 180}, {20, 7268, -95, 165}, {20, 7288, -95, 160},
    {20, 7348, -75, 115}, {20, 7368, -95, 125},  {23, 8895, -40, 65},   {23, 8901, -5, 200},  {23, 9110, -15, 65},
    {35, 2042, -75, 110}, {57, 10, -65, -50},
};

Ref<Dictionary<int, int>> SplitsOf(std::span<const AtlasSplit> splits) {
    auto areas = New<Dictionary<int, int>>();
    for (const AtlasSplit& split : splits) {
        for (int area = split.firstArea; area <= split.lastArea; ++area) areas->Add(area, split.imagesPerAtlas);
    }
    return areas;
}

}  // namespace

const Ref<Dictionary<MapAtlasType, Ref<Dictionary<int, int>>>>& SceneDefine::AtlasSplitConfigs() {
    static const auto configs = [] {
        auto types = New<Dictionary<MapAtlasType, Ref<Dictionary<int, int>>>>();
        types->Add(MapAtlasType::Tiles, SplitsOf(kTileSplits));
        types->Add(MapAtlasType::SmTiles, SplitsOf(kSmallTileSplits));
        types->Add(MapAtlasType::Objects, SplitsOf(kObjectSplits));
        return types;
    }();
    return configs;
}

const Ref<Dictionary<int, Ref<Dictionary<int, engine::Vector3>>>>& SceneDefine::FrameOffset() {
    static const auto offsets = [] {
        auto areas = New<Dictionary<int, Ref<Dictionary<int, engine::Vector3>>>>();
        for (const OffsetFrame& entry : kOffsetFrames) {
            // The reference points into the outer table, so the assignment below fills the slot of
            // a new area in place. Area 19 gets its inner table with frame 443, and frames 452 and
            // 460 join it.
            Ref<Dictionary<int, engine::Vector3>>& frames = areas->GetOrAdd(entry.area);
            if (!frames) frames = New<Dictionary<int, engine::Vector3>>();
            frames->Add(entry.frame, engine::Vector3(entry.x, entry.y, 0));
        }
        return areas;
    }();
    return offsets;
}

const Ref<Dictionary<int, Ref<Set<int>>>>& SceneDefine::IsIngoreBatches() {
    static const auto frames = [] {
        auto areas = New<Dictionary<int, Ref<Set<int>>>>();
        auto area20 = New<Set<int>>();
        area20->Add(7348);
        area20->Add(6891);
        areas->Add(20, area20);
        return areas;
    }();
    return frames;
}

// Never returns 0, which `AtlasName` needs because it divides by the result. For area 9, small
// tiles give 800 and tiles, without an entry, 150.
int SceneDefine::AtlasSplitCount(MapAtlasType type, int area) {
    Ref<Dictionary<int, int>> areas;
    int count = 0;
    // An entry of 0 counts as none; so does a table that a script emptied or set to null.
    if (AtlasSplitConfigs()->TryGetValue(type, areas) && areas && areas->TryGetValue(area, count) && count != 0) {
        return count;
    }
    return mDefaultAtlasSplitCount;
}

}  // namespace qv
