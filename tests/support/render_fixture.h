#pragma once

#include <iosfwd>

#include <gmock/gmock.h>

#include "engine/maths/rect.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/window/window.h"
#include "support/world_fixture.h"

namespace qv::engine {

void PrintTo(const Color32& color, std::ostream* out);

}  // namespace qv::engine

namespace qv::test {

/// Matches a pixel that is within `tolerance` of the colour in every channel.
testing::Matcher<engine::Color32> IsColor(engine::Color32 expected, int tolerance = 2);

/// Saves the picture for a person to look at, as screenshots/<name>.png in the build folder.
void SavePng(const engine::Image& image, std::string_view name);

/// How many pixels of the picture match.
int CountPixels(const engine::Image& image, bool (*matches)(engine::Color32));
/// How many pixels of that area of the picture match.
int CountPixels(const engine::Image& image, const engine::Rect& area, bool (*matches)(engine::Color32));

/// A camera under which a world unit is a pixel, and the world's origin the bottom-left corner of the screen.
Ref<engine::Camera> MakePixelCamera();

/// A new object at (area.x, area.y, z) that draws a rectangle of the area's size.
Ref<engine::MeshRenderer> MakeQuad(const engine::Rect& area, const Ref<engine::Material>& material, float z = 0);

/// A world whose frames are really drawn, with no display.
class RenderFixture : public WorldFixture {
protected:
    explicit RenderFixture(glm::ivec2 size = {64, 64});
    /// The screen forgets the window and what the test set of it.
    ~RenderFixture() override;

    /// Runs a frame and gives its pixels, y up.
    engine::Image Render();

    /// A material of the plain shader.
    static Ref<engine::Material> Plain(const engine::Color& color, const Ref<engine::Texture>& texture = nullptr);

    engine::Window window;
    engine::FrameRenderer renderer;
};

}  // namespace qv::test
