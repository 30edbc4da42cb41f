/*
 * Sets up a world for map tests and generates the files of a map for it. The constructor clears
 * static state that outlives a test and then brings up the managers. `Write` adds the map's table
 * row and puts its cells and block pictures in the data folder, and `Enter` makes that map current
 * and starts loading, so `Write` has to come first.
 */
#include "support/map_world.h"

#include <fmt/format.h>

#include "base/file.h"
#include "engine/world/scene_object.h"
#include "game/cs_game_manager.h"
#include "platform/cs_constant_main.h"
#include "resources/update/versions.h"
#include "scene/map/cs_terrain_data.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/terrain/scene_chunk_util.h"
#include "scene/terrain/scene_core.h"
#include "scene/view/camera_control.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/bundle_writer.h"
#include "support/cell_maps.h"
#include "tables/core/map_tables.h"

namespace qv::test {
namespace {

// The digits 0 to 9 in a 3 × 5 grid, the top row first.
constexpr const char* kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

void PutData(std::string_view relativePath, const std::vector<BundleEntry>& entries) {
    WriteBundle(Versions::GetDownloadDataPath(relativePath), entries);
}

}  // namespace

engine::Color32 BlockColor(int imgId) {
    // The same number gives the same colour each time, so a test can tell from a pixel which block
    // it sees: block 1 is (93, 157, 109). For numbers from 0 up, the channels stay between 40 and
    // 239, so they fit a byte and contrast with the black digits.
    return {static_cast<std::uint8_t>(40 + imgId * 53 % 200), static_cast<std::uint8_t>(60 + imgId * 97 % 180),
            static_cast<std::uint8_t>(80 + imgId * 29 % 160)};
}

engine::Image BlockPicture(int imgId, int width, int height) {
    engine::Image picture(width, height, BlockColor(imgId));
    // A 512 × 256 picture gets scale 10, which makes each digit 30 × 50 pixels. The scale never
    // falls below 1, however small the picture.
    const int scale = std::max(1, std::min(width, height) / 24);
    const std::string digits = std::to_string(imgId);
    for (std::size_t d = 0; d < digits.size(); ++d) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Indexing by character needs a number without a sign, so `imgId` must not be
                // negative.
                if (kDigits[digits[d] - '0'][row][column] != '#') continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        // Digits start two units from the left and are four units apart, three for
                        // the digit and one for the gap. At scale 10 the first starts at x = 20
                        // and the second at x = 60.
                        const int x = 2 * scale + (static_cast<int>(d) * 4 + column) * scale + dx;
                        // Picture rows count from the bottom, while the digit table starts at the
                        // top, so y is flipped: at height 256 and scale 10 the digit's top edge is
                        // at y = 235.
                        const int y = height - 1 - (2 * scale + row * scale + dy);
                        // Small pictures lose the parts of the digits that do not fit.
                        if (x < width && y >= 0) picture.At(x, y) = {0, 0, 0};
                    }
                }
            }
        }
    }
    return picture;
}

MapWorld::MapWorld() {
    // Nothing of the world before stays: its folders, its screen, its map's geometry or its scene root.
    Versions::DownloadDataPath.clear();
    Versions::PlayerDataPath.clear();
    CSConstantMain::ContentSize = {CSConstantMain::SCREEN_WIDTH, CSConstantMain::SCREEN_HEIGHT};
    CSConstantMain::PadVisionCountX = CSConstantMain::PadVisionCountY = 0;
    SceneCore::Singleton = nullptr;
    CSTerrainData::mapID(0);
    CSTerrainData::mapWidth = CSTerrainData::mapHeight = 0;
    CSTerrainData::TerrainColumns = CSTerrainData::TerrainRows = 0;
    CSTerrainData::TerrainColumns512X256 = CSTerrainData::TerrainRows512X256 = 0;
    CSTerrainData::CellColumns = CSTerrainData::CellRows = 0;
    CSTerrainData::MapType = CSTerrainData::mNationID = 0;
    CSPreLoadingBase::Sington = nullptr;
    CSScaleMapManager::IsTerrainDataLoaded(false);
    CSScaleMapManager::Instance(nullptr);
    CameraControl::mCameraCenterPos = engine::Vector3(0);
    CameraControl::mIsInitCamera = CameraControl::isOpnen = false;
    CSTerrain::Instance(nullptr);
    SceneChunkUtil::SceneChunkTerrain = SceneChunkUtil::SceneChunkTerrain2 = nullptr;
    SceneChunkUtil::SceneChunkOffset = engine::Vector3(0);
    // Start-up keeps folders it already has, so the paths must be cleared before this call.
    Versions::InitializeOnLoad();
    const auto state = New<engine::SceneObject>("GameState");
    // The managers sit on this object and have to survive a change of scene.
    state->KeepAcrossScenes();
    state->AttachComponent<CSGameManager>();
    resources = CSResourceManager::Instance();
    // Depends on the content size, so it has to come after the reset above.
    CSConstantMain::PixelRatio = 2 / CSConstantMain::ContentSize.y;
}

MapWorld::~MapWorld() {
    // The rows that `Write` adds are in a shared table, which would otherwise carry them into the
    // next test.
    MapInfoTableManager::Instance()->Dispose();
}

void MapWorld::Write(const TestMap& map) {
    const auto row = New<TABLE::MAPINFO>();
    row->id(map.id);
    row->map_size(fmt::format("{}#{}", map.width, map.height));
    MapInfoTableManager::Instance()->Dic()->Set(map.id, row);
    // Rounds up, so a strip narrower than a cell at the edge still gets a whole one.
    const int columns = (map.width + CSCell::CELL_WIDTH - 1) / CSCell::CELL_WIDTH;
    const int rows = (map.height + CSCell::CELL_HIGH - 1) / CSCell::CELL_HIGH;
    const std::vector<std::uint8_t> cells = CellFileOf(OpenMap(columns, rows));
    File::Create(Versions::GetDownloadDataPath(fmt::format("Scene/map/{}.bytes", map.name))).Write(cells);

    // Blocks cover 512 × 256 each, rounded up: a map of 1000 × 600 has 2 columns and 3 rows, so
    // its blocks are numbered 1 to 6. The size of the pictures is set separately and does not
    // change this count.
    const int blockColumns = (map.width + 511) / 512;
    const int blockRows = (map.height + 255) / 256;
    for (int n = 1; n <= blockColumns * blockRows; ++n) {
        // The other blocks keep their numbers, and a value outside the range leaves nothing out.
        if (n == map.missingBlock) continue;
        const std::string name = fmt::format("{}_{}", map.name, n);
        engine::Image picture = BlockPicture(n, map.blockWidth, map.blockHeight);
        // The alpha applies to the whole picture, digits included.
        for (engine::Color32& pixel : picture.Pixels()) pixel.a = map.blockAlpha;
        PutData(fmt::format("Scene/{}/{}", map.name, name), {{name + ".png", picture.EncodePng()}});
    }
    if (map.hasPicture) {
        const engine::Image whole(64, 32, {255, 255, 255});
        PutData("ScaleMap/" + map.name, {{map.name + ".png", whole.EncodePng()}});
    }
}

void MapWorld::Enter(const TestMap& map) const {
    // `PreLoading` is given only the scene's name, so the map's names and id have to be in place
    // before it.
    CSTerrainData::mapResName = map.name;
    CSScaleMapManager::mini_map_name = map.name;
    CSTerrainData::mapID(map.id);
    CSPreLoadingBase::PreLoading("MainScene");
}

}  // namespace qv::test
