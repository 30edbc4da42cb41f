#include "ui_fixture.h"

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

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
    const auto atlas = MakeObject("Atlas")->AttachComponent<widgets::UIAtlas>();
    const auto material = New<Material>(Shader::Find("Unlit/Transparent Colored"));
    material->MainTexture(New<Texture2D>(Image(8, 8, colour)));
    atlas->SpriteMaterial(material);
    for (const std::string_view name : names) atlas->Records()->Add(New<widgets::SpriteRecord>(name, 0, 0, 8, 8));
    return atlas;
}

}  // namespace qv::test
