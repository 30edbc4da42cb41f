#include "support/render_fixture.h"

#include <cstdlib>
#include <ostream>

#include <fmt/core.h>

#include "base/file.h"
#include "engine/render/screen.h"

namespace qv::engine {

void PrintTo(const Color32& color, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

}  // namespace qv::engine

namespace qv::test {

using namespace engine;

namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "") {
    const auto near = [this](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) && near(arg.a, expected.a);
}

}  // namespace

testing::Matcher<Color32> IsColor(Color32 expected, int tolerance) {
    return IsNearColor(expected, tolerance);
}

void SavePng(const Image& image, std::string_view name) {
    ReplaceFile(fmt::format("{}/screenshots/{}.png", ExecutableFolder(), name), image.EncodePng());
}

int CountPixels(const Image& image, bool (*matches)(Color32)) {
    return CountPixels(image, {0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())}, matches);
}

int CountPixels(const Image& image, const Rect& area, bool (*matches)(Color32)) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            if (matches(image.At(x, y))) ++count;
        }
    }
    return count;
}

Ref<Camera> MakePixelCamera() {
    auto camera = New<SceneObject>("Camera")->AttachComponent<Camera>();
    const Vector2 half = Vector2(Screen::Size()) / 2.0f;
    camera->orthographicSize = half.y;
    camera->GetTransform()->LocalPosition({half, 0});
    return camera;
}

Ref<MeshRenderer> MakeQuad(const Rect& area, const Ref<Material>& material, float z) {
    const auto object = New<SceneObject>("Quad");
    object->GetTransform()->LocalPosition({area.Position(), z});
    object->AttachComponent<MeshHolder>()->OwnMesh()->Quad({0, 0, area.width, area.height});
    auto quad = object->AttachComponent<MeshRenderer>();
    quad->SharedMaterial(material);
    return quad;
}

RenderFixture::RenderFixture(glm::ivec2 size) : window({.size = size, .headless = true}), renderer(&window) {
    world.onDraw += [this] { renderer.Draw(); };
    world.onFrameEnd += [this] { renderer.Present(); };
}

RenderFixture::~RenderFixture() {
    Screen::Reset();
}

Image RenderFixture::Render() {
    RunFrames();
    return renderer.ReadFrame();
}

Ref<Material> RenderFixture::Plain(const Color& color, const Ref<Texture>& texture) {
    auto material = New<Material>(Shader::Find(Shader::kPlain));
    material->MainColor(color);
    material->MainTexture(texture);
    return material;
}

}  // namespace qv::test
