#pragma once

#include "scene/grid/cs_mesh.h"
#include "scene/root/cs_pre_loading_base.h"
#include "scene/terrain/cs_terrain.h"
#include "scene/view/cs_scale_map_manager.h"
#include "support/map_world.h"
#include "support/render_fixture.h"

namespace qv::test {

/// Half the design size: a screen pixel is two of the map's.
class MapView : public RenderFixture {
protected:
    MapView() : RenderFixture({568, 320}) {}

    /// Enters the map with the view's centre on that point of the map, and waits for its pictures.
    engine::Image Show(const TestMap& map, engine::Vector2 centre) {
        maps.Write(map);
        maps.Enter(map);
        CSScaleMapManager::Instance()->PreLoadingScaleMap();
        CSPreLoadingBase::Sington->Camera()->GetTransform()->Parent()->LocalPosition({centre, 0});
        const Ref<CSCell> cell = CSMesh::Instance()->dichotomyFind(centre.x, centre.y);
        CSTerrain::Instance()->refreshDisplayMeshCoord(cell);
        RunFor(0.5);
        return Render();
    }

    /// The screen pixel of a point of the map.
    static engine::Color32 At(const engine::Image& frame, engine::Vector2 centre, float x, float y) {
        const engine::Vector2 screen = (engine::Vector2(x, y) - centre) / 2.0f + engine::Vector2(284, 160);
        const int column = static_cast<int>(screen.x);
        const int row = static_cast<int>(screen.y);
        if (column < 0 || row < 0 || column >= frame.Width() || row >= frame.Height()) {
            ADD_FAILURE() << x << ", " << y << " is out of view";
            return {};
        }
        return frame.At(column, row);
    }

    MapWorld maps;
};

}  // namespace qv::test
