/*
 * Draws a texture, or a part of it, as one quad over the widget's rectangle; the setters call
 * OnMaterialChanged only when the reference differs.
 */
#include "widgets/texture_widget.h"

#include "base/numbers.h"
#include "engine/render/material.h"

namespace qv::widgets {

using namespace engine;

void TextureWidget::MainTexture(const Ref<Texture>& texture) {
    if (texture == mTexture) return;
    mTexture = texture;
    OnMaterialChanged();
}

void TextureWidget::Material(const Ref<engine::Material>& material) {
    if (material == mMaterial) return;
    mMaterial = material;
    OnMaterialChanged();
}

void TextureWidget::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    // Without a texture, what the base class did stands.
    if (!mTexture) return;
    // The UV size is a share of the texture: 256 pixels at a UV width of 0.5 give 128.
    SetDimensions(RoundToInt(mTexture->Width() * mUvRect.width), RoundToInt(mTexture->Height() * mUvRect.height));
}

void TextureWidget::OnFill(Geometry& geometry) {
    if (!mTexture) return;
    const Rect rect = LocalRect();
    geometry.AddQuad(rect.Position(), {rect.XMax(), rect.YMax()}, mUvRect.Position(), {mUvRect.XMax(), mUvRect.YMax()},
                     DrawColor());
}

void TextureWidget::DropReferences() {
    mTexture = nullptr;
    mMaterial = nullptr;
    Widget::DropReferences();
}

}  // namespace qv::widgets
