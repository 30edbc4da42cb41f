/*
 * Small stateless helpers for building atlas pages: a readable name for a page side, the
 * attachment of a page object to its parent, and the render texture that holds a page's pixels.
 */
#include "ui/atlas/dynamic_tools.h"

#include <string>

#include "engine/render/texture.h"
#include "engine/world/transform.h"

namespace qv {

std::string NameOfAtlasSize(int side) {
    switch (static_cast<DynamicAtlasSize>(side)) {
        case DynamicAtlasSize::SIZE_256: return "SIZE_256";
        case DynamicAtlasSize::SIZE_512: return "SIZE_512";
        case DynamicAtlasSize::SIZE_1024: return "SIZE_1024";
        case DynamicAtlasSize::SIZE_2048: return "SIZE_2048";
    }
    // Any int can be cast to the enum, so a side such as 300 matches no case and comes back as its
    // digits.
    return std::to_string(side);
}

void DynamicTools::SetParnet(const Ref<engine::Transform>& parent, const Ref<engine::Transform>& target) {
    if (!parent || !target) return;
    target->SetParent(parent, false);
    target->LocalPosition({0, 0, 0});
    target->LocalScale({1, 1, 1});
}

Ref<engine::RenderTexture> DynamicTools::CreateRenderTexture(int width, int height, [[maybe_unused]] int depth) {
    auto texture = New<engine::RenderTexture>(width, height);
    texture->Filter(engine::FilterMode::Bilinear);
    texture->Wrap(engine::WrapMode::Clamp);
    return texture;
}

}  // namespace qv
