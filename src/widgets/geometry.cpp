/*
 * Collects a widget's quads in parallel lists. Quads are appended in the widget's own space, then
 * one of the two apply methods fills the panel-space copy, which is what gets appended to a
 * caller's buffers.
 */
#include "widgets/geometry.h"

namespace qv::widgets {

using namespace engine;

namespace {

constexpr std::size_t kFirstCapacity = 64;

}  // namespace

Geometry::Geometry() {
    verts.reserve(kFirstCapacity);
    uvs.reserve(kFirstCapacity);
    cols.reserve(kFirstCapacity);
    panelVerts.reserve(kFirstCapacity);
}

void Geometry::Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
    panelVerts.clear();
}

void Geometry::AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                       Color32 color) {
    // Bottom-left, top-left, top-right, bottom-right: the order that the index pattern expects.
    verts.insert(verts.end(), {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    uvs.insert(uvs.end(), {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
    cols.insert(cols.end(), 4, color);
}

void Geometry::ApplyTranslation(const Vector3& offset) {
    // Starting afresh lets a widget that moved be applied again without its quads being added
    // twice.
    panelVerts.clear();
    for (const Vector3& vertex : verts) panelVerts.push_back(vertex + offset);
}

void Geometry::ApplyTransform(const Matrix& toPanel) {
    panelVerts.clear();
    for (const Vector3& vertex : verts) panelVerts.push_back(MultiplyPoint(toPanel, vertex));
}

void Geometry::WriteTo(std::vector<Vector3>& v, std::vector<Vector2>& u, std::vector<Color32>& c) const {
    v.insert(v.end(), panelVerts.begin(), panelVerts.end());
    // Cut to the count of panel-space vertices, so the caller's three lists grow alike: with 8
    // vertices of which 4 were transformed, 4 of each are appended.
    u.insert(u.end(), uvs.begin(), uvs.begin() + static_cast<std::ptrdiff_t>(panelVerts.size()));
    c.insert(c.end(), cols.begin(), cols.begin() + static_cast<std::ptrdiff_t>(panelVerts.size()));
}

}  // namespace qv::widgets
