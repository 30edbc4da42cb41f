/*
 * Requests a picture by name and puts it into the host's texture widget when it arrives. A load is
 * applied only while its name is still the one asked for; otherwise its resource goes straight
 * back.
 */
#include "ui/effects/ui_texture_play.h"

#include "core/log_facades.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "resources/cs_resource.h"
#include "resources/cs_resource_manager.h"
#include "ui/effects/effect_main_manager.h"
#include "widgets/texture_widget.h"

namespace qv {
namespace {

constexpr std::string_view kNoPicture =
    "!!!!!!!!!!!UITexturePlay  Loaded Texture  res.MirrorObj = null !!!!!!!     res.Name ：";

}  // namespace

void UITexturePlay::ShowTexture(const Ref<engine::SceneObject>& host, const std::string& name, int type,
                                bool /*isDelete*/, bool pixelPerfect, const Action& callback) {
    if (name.empty() || !host) return;
    sceneObject = host;
    texture = host->FindOrAttachComponent<widgets::TextureWidget>();
    mCallback = callback;
    // The host, widget and callback are already replaced at this point, so a load still pending
    // will use the new ones.
    if (name == resName) return mCallback.InvokeIfSet();
    resName = name;
    resType = type;
    isMakePixelPerfect = pixelPerfect;
    if (const Ref<CSResource> res = Request(name, type, Bind(this, &UITexturePlay::OnLoadTexture))) {
        res->IsCanBeDelete = true;
    }
}

void UITexturePlay::OnLoadTexture(const Ref<CSResource>& res) {
    if (!res) return;
    if (texture && res->FileName == resName) {
        if (!res->MirrorObj) {
            QNDebug::LogErrorToServer(Value(std::string(kNoPicture) + res->FileName));
        } else if (const Ref<engine::Texture2D> picture = As<engine::Texture2D>(res->MirrorObj)) {
            texture->MainTexture(picture);
            // The widget has the new picture by now, so the old one is no longer shown when it is
            // released.
            if (!mPath.empty() && CSResourceManager::Instance()) Release(mPath);
            mPath = res->Path;
            if (isMakePixelPerfect) texture->MakePixelPerfect();
            mCallback.InvokeIfSet();
            return;
        }
    }
    // Reached when the widget is gone, the name has changed, or the load brought no usable
    // picture. The callback does not run.
    Release(res->Path);
}

void UITexturePlay::DestroyEffect() {
    // A pending load no longer matches once the name is empty.
    resName.clear();
    if (texture) texture->MainTexture(nullptr);
    if (mPath.empty() || !CSResourceManager::Instance()) return;
    Release(mPath);
    Recycle();
}

void UITexturePlay::Destroy() {
    // The widget must still be set here, for DestroyEffect to take the picture off it.
    UIEffectPlayBase::Destroy();
    texture = nullptr;
    mCallback = nullptr;
}

}  // namespace qv
