#pragma once

#include "engine/render/material.h"
#include "support/render_fixture.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

/// A panel at the bottom-left corner of a screen whose pixels are world units.
class WidgetFixture : public RenderFixture {
protected:
    explicit WidgetFixture(glm::ivec2 size = {64, 64});

    static constexpr engine::Color32 kRed{255, 0, 0};
    static constexpr engine::Color32 kGreen{0, 255, 0};
    static constexpr engine::Color32 kBlue{0, 0, 255};
    static constexpr engine::Color32 kBlack{0, 0, 0};

    /// An atlas of "Unlit/Transparent Colored" whose texture is `side` pixels of one colour, with the record "all" for
    /// the whole of it.
    static Ref<widgets::UIAtlas> MakeAtlas(engine::Color32 colour, int side = 8);

    /// A simple sprite of the atlas's "all", its bottom-left corner at (x, y).
    Ref<widgets::Sprite> MakeSprite(const Ref<widgets::UIAtlas>& atlas, const engine::Rect& area, int depth = 0,
                                    const Ref<engine::SceneObject>& parent = nullptr);

    /// Puts an event camera on the camera and feeds it the driver's input from a clean start.
    Ref<widgets::EventCamera> EnableEvents();

    Ref<engine::Camera> camera = MakePixelCamera();
    Ref<widgets::Panel> panel;
};

}  // namespace qv::test
