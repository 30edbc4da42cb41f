#include "widgets/batch_mesh.h"

#include <deque>
#include <memory>

#include "engine/render/mesh.h"

namespace qv::widgets {

using namespace engine;

namespace {

// Arrays are held by pointer so that a span given out stays good while the array is cached and for the caller's use.
std::deque<std::shared_ptr<const std::vector<int>>>& IndexCache() {
    static std::deque<std::shared_ptr<const std::vector<int>>> cache;
    return cache;
}

}  // namespace

bool BatchMesh::IsValid() const {
    const std::size_t n = verts.size();
    return n > 0 && n % 4 == 0 && uvs.size() == n && cols.size() == n;
}

bool BatchMesh::Upload(Mesh& mesh) {
    const bool drawable = IsValid() && verts.size() < static_cast<std::size_t>(kMostVertices);
    if (drawable) {
        // The indices first shrink or grow, so that no index ever names a vertex that the mesh lacks.
        const int count = static_cast<int>(verts.size());
        if (mesh.VertexCount() != count) mesh.Clear();
        mesh.Positions(verts);
        mesh.Uvs(uvs);
        mesh.Colors(cols);
        if (mesh.Indices().size() != static_cast<std::size_t>(count / 2) * 3) mesh.Indices(QuadIndices(count));
    } else if (mesh.VertexCount() > 0) {
        mesh.Clear();
    }
    Clear();
    return drawable;
}

void BatchMesh::Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
}

std::span<const int> BatchMesh::QuadIndices(int vertexCount) {
    const std::size_t indexCount = static_cast<std::size_t>(vertexCount / 4) * 6;
    auto& cache = IndexCache();
    for (const auto& indices : cache) {
        if (indices->size() == indexCount) return *indices;
    }
    auto indices = std::make_shared<std::vector<int>>();
    indices->reserve(indexCount);
    for (int v = 0; v + 3 < vertexCount; v += 4) indices->insert(indices->end(), {v, v + 1, v + 2, v + 2, v + 3, v});
    if (static_cast<int>(cache.size()) > kMostCachedIndexArrays) cache.pop_front();
    cache.push_back(indices);
    return *cache.back();
}

}  // namespace qv::widgets
