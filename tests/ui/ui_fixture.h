#pragma once

#include "engine/render/camera.h"
#include "support/render_fixture.h"
#include "widgets/panel.h"
#include "widgets/root.h"
#include "widgets/scroll_view.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

/// "UI Root" on the interface layer, with the widget root at the design size and the camera "UI Root/Camera" that draws
/// it, on a screen of `size` pixels.
class UiFixture : public RenderFixture {
protected:
    explicit UiFixture(glm::ivec2 size = {284, 160});

    /// An atlas of one plain colour whose records, each the whole texture, have these names.
    static Ref<widgets::UIAtlas> MakeAtlas(engine::Color32 colour, std::initializer_list<std::string_view> names);

    Ref<engine::SceneObject> uiRoot;
    Ref<widgets::Root> root;
    Ref<engine::Camera> camera;
};

/// A list's view in the middle of a 200-pixel screen: 160 by 100 pixels, clipped, scrolled by drags on its own
/// collider, with its content placed so that rows of `rowHeight` hang from the view's top edge.
struct ListView {
    Ref<engine::SceneObject> view;
    Ref<widgets::Panel> panel;
    Ref<widgets::ScrollView> scroll;
    Ref<engine::SceneObject> content;
};

ListView MakeListView(int rowHeight);

}  // namespace qv::test
