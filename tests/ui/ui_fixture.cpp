/*
 * Builds the interface scene and the stock widgets that tests share: a root with its camera, a
 * one-colour atlas and a clipped list view. The fixture's constructor fills its members, while the
 * list view comes from a free function, so that fixtures of another base can use it too.
 */
#include "ui_fixture.h"

#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "widgets/widget.h"

namespace qv::test {

using namespace engine;

UiFixture::UiFixture(glm::ivec2 size) : RenderFixture(size) {
    uiRoot = MakeObject("UI Root");
    uiRoot->Layer(SceneObject::kUiLayer);
    root = uiRoot->AttachComponent<widgets::Root>();
    const auto cameraObject = MakeObject("Camera", uiRoot);
    cameraObject->Layer(SceneObject::kUiLayer);
    camera = cameraObject->AttachComponent<Camera>();
}

Ref<widgets::UIAtlas> UiFixture::MakeAtlas(Color32 colour, std::initializer_list<std::string_view> names) {
    auto atlas = MakeObject("Atlas")->AttachComponent<widgets::UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(New<Texture2D>(Image(8, 8, colour)));
    atlas->SpriteMaterial(material);
    // Every record covers the full 8 by 8 texture, so a sprite looks the same under any of the
    // names.
    for (const std::string_view name : names) atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 8, 8));
    return atlas;
}

ListView MakeListView(int rowHeight) {
    ListView list;
    list.view = New<SceneObject>("view");
    list.view->GetTransform()->LocalPosition({100, 100, 0});
    list.panel = list.view->AttachComponent<widgets::Panel>();
    list.panel->Clipping(widgets::Clipping::SoftClip);
    list.panel->BaseClipRegion({0, 0, 160, 100});
    list.panel->ClipSoftness({0, 0});
    list.scroll = list.view->AttachComponent<widgets::ScrollView>();
    list.scroll->restrictWithinPanel = false;
    list.view->AttachComponent<BoxCollider>()->size = {160, 100, 0};
    list.content = New<SceneObject>("content");
    list.content->GetTransform()->SetParent(list.view->GetTransform(), false);
    // The view reaches 50 above its centre. With rows of 40 the content sits at 50 - 20 = 30, so
    // the first row spans 10 to 50. The cast comes before the division to keep the half pixel of
    // odd heights: 25 gives 37.5.
    list.content->GetTransform()->LocalPosition({0, 50 - static_cast<float>(rowHeight) / 2, 0});
    list.content->AttachComponent<widgets::Widget>()->SetDimensions(160, 2);
    return list;
}

}  // namespace qv::test
