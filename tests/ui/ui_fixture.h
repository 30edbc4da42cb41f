#pragma once

#include "engine/render/camera.h"
#include "support/render_fixture.h"
#include "widgets/root.h"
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

}  // namespace qv::test
