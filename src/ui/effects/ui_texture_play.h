#pragma once

#include "ui/effects/ui_effect_play_base.h"

namespace qv::widgets {
class TextureWidget;
}  // namespace qv::widgets

namespace qv {

/// Shows one loaded picture in the texture widget of its host.
class QV_SCRIPT UITexturePlay final : public UIEffectPlayBase {
public:
    UITexturePlay() = default;

    bool isMakePixelPerfect = true;
    Ref<widgets::TextureWidget> texture;

    /// Asks for the picture, or with the name already asked for runs the callback at once. The picture is always
    /// deletable: `isDelete` changes nothing.
    void ShowTexture(const Ref<engine::SceneObject>& host, const std::string& name, int type, bool isDelete,
                     bool pixelPerfect, const Action& callback);
    void OnLoadTexture(const Ref<CSResource>& res);

    void DestroyEffect() override;
    void Destroy() override;

private:
    Action mCallback;
};

}  // namespace qv
