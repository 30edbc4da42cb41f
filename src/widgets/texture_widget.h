#pragma once

#include "widgets/widget.h"

namespace qv::widgets {

/// A whole texture, or the part `UvRect` of it, over the rectangle. Without a material it is drawn with
/// "Unlit/Transparent Colored".
class QV_SCRIPT TextureWidget : public Widget {
public:
    TextureWidget() = default;

    QV_PROPERTY QV_STORED Ref<engine::Texture> MainTexture() const override { return mTexture; }
    QV_PROPERTY void MainTexture(const Ref<engine::Texture>& texture);
    QV_PROPERTY QV_STORED Ref<engine::Material> Material() const override { return mMaterial; }
    QV_PROPERTY void Material(const Ref<engine::Material>& material);
    /// In texture coordinates, from the bottom left.
    QV_PROPERTY QV_STORED const engine::Rect& UvRect() const { return mUvRect; }
    QV_PROPERTY void UvRect(const engine::Rect& rect) { ChangeLook(mUvRect, rect); }

    /// The size of the part of the texture that it shows.
    void MakePixelPerfect() override;

protected:
    void OnFill(Geometry& geometry) override;
    void DropReferences() override;

private:
    Ref<engine::Texture> mTexture;
    Ref<engine::Material> mMaterial;
    engine::Rect mUvRect{0, 0, 1, 1};
};

}  // namespace qv::widgets
