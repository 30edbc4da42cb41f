/*
 * Draws a line of text as one mesh with a quad for each character found in the atlas. A new atlas
 * or text goes through Rebuild, which makes the whole mesh again, while a new colour rewrites just
 * the vertex colours.
 */
#include "avatar/effects/cs_atlas_label.h"

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "widgets/ui_atlas.h"

namespace qv {

void CSAtlasLabel::Atlas(const Ref<widgets::UIAtlas>& atlas) {
    if (atlas == mAtlas) return;
    mAtlas = atlas;
    Rebuild();
}

void CSAtlasLabel::Text(const std::string& text) {
    if (text == mText) return;
    mText = text;
    Rebuild();
}

void CSAtlasLabel::SetColor(const engine::Color& color) {
    mColor = color;
    // The colour is already kept, so with nothing shown the next Rebuild applies it.
    if (mGlyphs == 0 || !mMeshHolder) return;
    const Ref<engine::Mesh>& mesh = mMeshHolder->OwnMesh();
    const std::vector<engine::Color32> colors(mesh->Colors().size(), engine::Color32(color));
    mesh->Colors(colors);
}

void CSAtlasLabel::Rebuild() {
    // Text and atlas set without an owner are kept, but nothing is built from them yet.
    if (!Owner()) return;
    const Ref<engine::Texture> texture = mAtlas ? mAtlas->MainTexture() : nullptr;
    std::vector<Ref<widgets::SpriteRecord>> glyphs;
    float width = 0;
    for (const char character : mText) {
        Ref<widgets::SpriteRecord> glyph = texture ? mAtlas->FindRecord(std::string_view(&character, 1)) : nullptr;
        if (!glyph) continue;
        width += static_cast<float>(glyph->width);
        glyphs.push_back(std::move(glyph));
    }

    if (!mMeshHolder) mMeshHolder = Owner()->FindOrAttachComponent<engine::MeshHolder>();
    if (!mRenderer) mRenderer = Owner()->FindOrAttachComponent<engine::MeshRenderer>();
    mRenderer->SharedMaterial(mAtlas ? mAtlas->SpriteMaterial() : nullptr);

    engine::MeshLists lists;
    // Widths 20 and 30 start at -25, place quads at -25 and -5, and end at 25.
    float left = -width / 2;
    for (const auto& glyph : glyphs) {
        const auto glyphWidth = static_cast<float>(glyph->width);
        const auto glyphHeight = static_cast<float>(glyph->height);
        lists.AddQuad({left, -glyphHeight / 2, glyphWidth, glyphHeight}, glyph->OuterUv(*texture), mColor);
        left += glyphWidth;
    }
    // Done even without glyphs, so that the old text disappears.
    lists.CopyTo(*mMeshHolder->OwnMesh());
    mGlyphs = static_cast<int>(glyphs.size());
}

void CSAtlasLabel::DropReferences() {
    mAtlas = nullptr;
    mMeshHolder = nullptr;
    mRenderer = nullptr;
}

}  // namespace qv
