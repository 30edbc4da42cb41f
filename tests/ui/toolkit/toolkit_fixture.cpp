/*
 * Builds the scene that the toolkit tests share: a panel, an atlas of one plain colour and sprites
 * placed by their bottom-left corner.
 */
#include "toolkit_fixture.h"

namespace qv::test {

using namespace engine;

ToolkitFixture::ToolkitFixture(glm::ivec2 size) : RenderFixture(size) {
    panel = MakeObject("Panel")->AttachComponent<QVPanel>();
}

Ref<widgets::UIAtlas> MakeAtlas(Color32 colour, int side) {
    auto atlas = New<SceneObject>("Atlas")->AttachComponent<widgets::UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(New<Texture2D>(Image(side, side, colour)));
    atlas->SpriteMaterial(material);
    atlas->Records()->Add(New<widgets::SpriteRecord>("all", 0, 0, side, side));
    return atlas;
}

Ref<QVSprite> MakeToolkitSprite(QVPanel& panel, const Ref<widgets::UIAtlas>& atlas, const Rect& area, int depth) {
    const auto object = New<SceneObject>("Sprite");
    object->GetTransform()->SetParent(panel.GetTransform(), false);
    auto sprite = object->AttachComponent<QVSprite>();
    // The pivot comes before the position because changing it moves the transform: a new widget
    // 100 units wide would shift by -50 both ways. Set first, it leaves the position and size
    // below as given.
    sprite->pivot(QVWidget::Pivot::BottomLeft);
    sprite->GetTransform()->LocalPosition({area.x, area.y, 0});
    sprite->SetDimensions(static_cast<int>(area.width), static_cast<int>(area.height));
    sprite->atlas(atlas);
    sprite->spriteName("all");
    sprite->depth(depth);
    return sprite;
}

}  // namespace qv::test
