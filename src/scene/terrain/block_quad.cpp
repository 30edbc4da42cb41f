/*
 * Turns a picture size into a two-triangle mesh through file-level vertex and colour lists, which
 * each call overwrites before handing them to the mesh.
 */
#include "scene/terrain/block_quad.h"

#include <array>

#include "engine/render/mesh.h"
#include "scene/terrain/scene_chunk_util.h"

namespace qv {
namespace {

// Same corner order as gVertices, clockwise from the top left, so the picture's top edge has v =
// 1.
constexpr std::array<engine::Vector2, 4> kUvs{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
constexpr std::array<int, 6> kTriangles{0, 1, 2, 2, 3, 0};

std::array<engine::Vector3, 4> gVertices;
std::array<engine::Color32, 4> gColors;

}  // namespace

void BlockQuad::Fill(engine::Mesh& mesh, int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    gVertices = {{{0, 0, 0}, {w, 0, 0}, {w, -h, 0}, {0, -h, 0}}};
    gColors.fill(SceneChunkUtil::ChunkColor);
    mesh.Clear();
    mesh.Positions(gVertices);
    mesh.Uvs(kUvs);
    mesh.Indices(kTriangles);
    mesh.Colors(gColors);
}

}  // namespace qv
