/*
 * Holds a mesh's four lists and two things derived from them: how many vertices the indices reach,
 * and a cached box around those. Setting positions or indices drops the box, and LocalBounds makes
 * it again when asked; uvs and colours do not affect it. MeshLists gathers the same lists piece by
 * piece and hands them over through the mesh's setters.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>

namespace qv::engine {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2. This relies on CornersOf going
// around the rectangle.
constexpr int kQuadIndices[] = {0, 1, 2, 2, 3, 0};

/// The items may be the list's own.
template <class T>
void Assign(std::vector<T>& list, std::span<const T> items) {
    // More items than the list has cannot be part of it, so assign is fine here. Otherwise they
    // are copied forward before the list shrinks: items 2 to 4 of a list of six move to 0 to 2,
    // and then the size becomes 3.
    if (items.size() > list.size()) return list.assign(items.begin(), items.end());
    if (items.data() != list.data()) std::copy(items.begin(), items.end(), list.begin());
    list.resize(items.size());
}

template <class T>
std::int64_t BytesOf(const std::vector<T>& list) {
    // Counts capacity, since lists that shrink or are cleared keep their storage.
    return static_cast<std::int64_t>(list.capacity() * sizeof(T));
}

std::array<Vector2, 4> CornersOf(const Rect& rect) {
    return {{{rect.x, rect.y}, {rect.x, rect.YMax()}, {rect.XMax(), rect.YMax()}, {rect.XMax(), rect.y}}};
}

}  // namespace

void Mesh::Positions(std::span<const Vector3> positions) {
    RequireAlive();
    Assign(mPositions, positions);
    mBounds.reset();
}

void Mesh::Uvs(std::span<const Vector2> uvs) {
    Assign(mUvs, uvs);
}

void Mesh::Colors(std::span<const Color32> colors) {
    Assign(mColors, colors);
}

void Mesh::Indices(std::span<const int> indices) {
    if (indices.size() % 3 != 0) throw ArgumentError("There must be three to a triangle.", "indices");
    std::size_t used = 0;
    for (const int index : indices) {
        if (index < 0) throw ArgumentError("None may be negative.", "indices");
        // Indices 0, 2, 5 give 6. Widening before adding 1 keeps the largest int from overflowing.
        // As the list is checked in full before it is stored, a bad one leaves the mesh as it was.
        used = std::max(used, static_cast<std::size_t>(index) + 1);
    }
    Assign(mIndices, indices);
    mUsedVertices = used;
    mBounds.reset();
}

void Mesh::Quad(const Rect& area, const Rect& uv) {
    std::array<Vector3, 4> positions;
    std::ranges::transform(CornersOf(area), positions.begin(), [](Vector2 corner) { return Vector3(corner, 0); });
    Positions(positions);
    Uvs(CornersOf(uv));
    // Colours from an earlier use would otherwise tint the rectangle.
    Colors({});
    Indices(kQuadIndices);
}

Ref<Mesh> Mesh::Copy() const {
    auto copy = New<Mesh>();
    copy->Name(Name());
    copy->Positions(mPositions);
    copy->Uvs(mUvs);
    copy->Colors(mColors);
    copy->Indices(mIndices);
    return copy;
}

void Mesh::Clear() {
    mPositions.clear();
    mUvs.clear();
    mColors.clear();
    // Uses the setter so that the used count and the cached box are reset as well.
    Indices({});
}

const Bounds& Mesh::LocalBounds() const {
    if (mBounds) return *mBounds;
    // The lists are set one at a time, so the indices may reach past the positions for a while.
    // With no used vertices the box is a point at the origin.
    const auto used = Positions().first(std::min(mUsedVertices, mPositions.size()));
    Vector3 min = used.empty() ? Vector3(0) : used.front();
    Vector3 max = min;
    for (const Vector3& position : used) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    return mBounds.emplace(Bounds::FromCorners(min, max));
}

std::int64_t Mesh::MemoryBytes() const {
    return EngineObject::MemoryBytes() + BytesOf(mPositions) + BytesOf(mUvs) + BytesOf(mColors) + BytesOf(mIndices);
}

void MeshLists::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    // Must come before the vertices are added, as the count so far is the offset: a second
    // rectangle gets 4, 5, 6, 6, 7, 4.
    for (const int index : kQuadIndices) indices.push_back(static_cast<int>(positions.size()) + index);
    const auto corners = CornersOf(area);
    const auto uvCorners = CornersOf(uv);
    for (std::size_t i = 0; i < corners.size(); ++i) AddVertex({corners[i], 0}, uvCorners[i], color);
}

void MeshLists::CopyTo(Mesh& mesh) const {
    mesh.Positions(positions);
    mesh.Uvs(uvs);
    mesh.Colors(colors);
    // This one can throw, and by then the other three lists have already been replaced.
    mesh.Indices(indices);
}

void MeshLists::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

}  // namespace qv::engine
