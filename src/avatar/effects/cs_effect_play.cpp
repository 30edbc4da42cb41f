#include "avatar/effects/cs_effect_play.h"

#include "avatar/cs_sprite.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "resources/cs_resource_manager.h"
#include "widgets/ui_atlas.h"

namespace qv {

Ref<CSSprite> CSEffectPlay::Sprite() {
    if (!mSprite && Owner()) mSprite = Owner()->FindOrAttachComponent<CSSprite>();
    return mSprite;
}

Ref<widgets::UIAtlas> CSEffectPlay::spriteAtlas() {
    const Ref<CSSprite> sprite = Sprite();
    return sprite ? sprite->Atlas() : nullptr;
}

void CSEffectPlay::ShowSpriteAtlas(const std::string& filename, bool value, int newFps, int rType) {
    if (filename.empty() || !Sprite() || filename == fileName) return;
    Clear();
    fps = newFps;
    fileName = filename;
    mAnimation = value;
    Request(filename, rType);
}

void CSEffectPlay::ShowSpriteAtlas(const std::string& filename, bool value, int rType, const Action& action) {
    if (filename.empty() || !Sprite() || filename == fileName) return;
    mAction = action;
    fileName = filename;
    mAnimation = value;
    Request(filename, rType);
}

void CSEffectPlay::StartPlay() {
    isStartPlaying = true;
    playTime = engine::Time::Now();
}

void CSEffectPlay::SetSpriteActive(bool b) {
    const Ref<CSSprite> sprite = Sprite();
    if (sprite && sprite->Owner()->ActiveSelf() != b) sprite->Owner()->SetActive(b);
}

void CSEffectPlay::Clear() {
    if (const Ref<CSSprite> sprite = Sprite()) sprite->Atlas(nullptr);
}

void CSEffectPlay::spriteName(const std::string& name) {
    const Ref<CSSprite> sprite = Sprite();
    if (sprite && sprite->SpriteName() != name) sprite->SpriteName(name);
}

void CSEffectPlay::OnFrame() {
    if (!isStartPlaying || engine::Time::Now() - playTime < FACE_DELAY_TIME) return;
    SetSpriteActive(false);
    isStartPlaying = false;
    fileName.clear();  // So that the same atlas can be shown again.
}

void CSEffectPlay::DropReferences() {
    mSprite = nullptr;
    mAction = nullptr;
}

void CSEffectPlay::Request(const std::string& filename, int rType) {
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    const Ref<CSResource> res = resources->AddQueue(filename, rType, BindWeak(this, &CSEffectPlay::LoadSpriteAtlas),
                                                    ResourceAssistType::UI, false, 0);
    if (res) res->IsCanBeDelete = false;
}

void CSEffectPlay::LoadSpriteAtlas(const Ref<CSResource>& res) {
    if (!res || IsDestroyed()) return;
    const auto object = As<engine::SceneObject>(res->MirrorObj);
    const auto atlas = object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
    const Ref<CSSprite> sprite = Sprite();
    if (!atlas || !sprite) return;
    atlas->mResPath = res->Path;
    sprite->Atlas(atlas);
    const Action action = mAction;
    action.InvokeIfSet();
}

}  // namespace qv
