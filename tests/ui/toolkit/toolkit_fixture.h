#pragma once

#include "engine/render/material.h"
#include "support/render_fixture.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

/// An atlas whose texture is `side` pixels of one colour, with the record "all" for the whole of it.
Ref<widgets::UIAtlas> MakeAtlas(engine::Color32 colour, int side = 8);

/// A simple sprite of the atlas's "all" in the panel, its bottom-left corner at the area's.
Ref<QVSprite> MakeToolkitSprite(QVPanel& panel, const Ref<widgets::UIAtlas>& atlas, const engine::Rect& area,
                                int depth = 0);

/// A toolkit panel at the bottom-left corner of a screen whose pixels are world units.
class ToolkitFixture : public RenderFixture {
protected:
    explicit ToolkitFixture(glm::ivec2 size = {64, 64});

    Ref<QVSprite> MakeSprite(const Ref<widgets::UIAtlas>& atlas, const engine::Rect& area, int depth = 0) {
        return MakeToolkitSprite(*panel, atlas, area, depth);
    }

    Ref<engine::Camera> camera = MakePixelCamera();
    Ref<QVPanel> panel;
};

}  // namespace qv::test
