#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "resources/cs_resource_manager.h"
#include "support/render_fixture.h"
#include "ui/atlas/ui_dynamic_atlas_manager.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv::test {

/// The answers that one callback has had, in order.
struct Answers {
    std::vector<std::pair<Ref<widgets::UIAtlas>, std::string>> calls;

    widgets::SpriteLoadCallback Callback() {
        return [this](const Ref<widgets::UIAtlas>& atlas, const std::string& name) { calls.emplace_back(atlas, name); };
    }
};

/// A world that really draws, with the global managers standing and a toolkit panel at the bottom left of a screen
/// whose pixels are world units.
class AtlasFixture : public RenderFixture {
protected:
    explicit AtlasFixture(glm::ivec2 size = {128, 128});
    void TearDown() override;

    /// A picture in which no two pixels are alike, so that a shifted or flipped copy shows.
    static engine::Image Pattern(int width, int height, int seed);
    /// Puts the picture where a dynamic icon of that name is loaded from.
    static void PutPicture(std::string_view name, const engine::Image& picture);
    static void PutFile(std::string_view name, std::string_view content);
    /// The pixels of a page that a sprite record covers, bottom row first.
    static engine::Image PixelsOf(widgets::UIAtlas& page, const widgets::SpriteRecord& record);
    /// The pixels of a picture that the rectangle, from its top left, covers, bottom row first.
    static engine::Image Cut(const engine::Image& picture, int x, int y, int width, int height);

    /// A sprite of the page in the panel, its bottom-left corner at the area's.
    Ref<QVSprite> Show(const Ref<widgets::UIAtlas>& page, std::string_view name, const engine::Rect& area);
    /// Runs frames until the condition holds, and fails the test if it never does.
    void Await(const Callback<bool()>& condition);

    Ref<engine::Camera> camera = MakePixelCamera();
    Ref<QVPanel> panel;
    Ref<CSResourceManager> resources;
    Ref<UIDynamicAtlasManager> manager = UIDynamicAtlasManager::Instance();
};

}  // namespace qv::test
