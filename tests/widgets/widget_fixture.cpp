/*
 * Builds the panel, atlases and sprites that the widget tests share, and connects input for the
 * tests that need events.
 */
#include "widget_fixture.h"

#include "engine/input/input_state.h"

namespace qv::test {

using namespace engine;
using namespace widgets;

WidgetFixture::WidgetFixture(glm::ivec2 size) : RenderFixture(size) {
    panel = MakeObject("Panel")->AttachComponent<Panel>();
}

Ref<EventCamera> WidgetFixture::EnableEvents() {
    // The input state is reached through a static call and can outlive a fixture, so what an
    // earlier test left is cleared before the event camera is attached.
    InputState::Current() = {};
    world.onInput += [] { InputState::Current().BeginFrame(); };
    return camera->Owner()->AttachComponent<EventCamera>();
}

Ref<UIAtlas> WidgetFixture::MakeAtlas(Color32 colour, int side) {
    auto atlas = MakeObject("Atlas")->AttachComponent<UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(New<Texture2D>(Image(side, side, colour)));
    atlas->SpriteMaterial(material);
    atlas->Records()->Add(New<SpriteRecord>("all", 0, 0, side, side));
    return atlas;
}

Ref<Sprite> WidgetFixture::MakeSprite(const Ref<UIAtlas>& atlas, const Rect& area, int depth,
                                      const Ref<SceneObject>& parent) {
    auto sprite = MakeObject("Sprite", parent ? parent : panel->Owner())->AttachComponent<Sprite>();
    // With the pivot in the corner, the position below is the area's own x and y, and the
    // dimensions extend right and up from it.
    sprite->Pivot(widgets::Pivot::BottomLeft);
    sprite->GetTransform()->LocalPosition({area.x, area.y, 0});
    sprite->SetDimensions(static_cast<int>(area.width), static_cast<int>(area.height));
    sprite->Atlas(atlas);
    sprite->SpriteName("all");
    sprite->Depth(depth);
    return sprite;
}

}  // namespace qv::test
