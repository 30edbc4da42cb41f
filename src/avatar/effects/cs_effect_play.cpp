/*
 * Loads an atlas by name and shows it on the sprite or the fill atlas of its own object, animated
 * if asked. A Show method stores the name and options, Request notes the awaited path and queues
 * the load, and the matching Load method puts the atlas in place once LoadedAtlas accepts the
 * resource. Sprite and fill each have their own awaited path but share the file name, the
 * animation flag, the frame rate and the action. StartPlay starts a delay after which OnFrame
 * hides the sprite.
 */
#include "avatar/effects/cs_effect_play.h"

#include "avatar/frames/cs_effect_animation.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "resources/cs_resource_manager.h"
#include "resources/update/versions.h"
#include "scene/sprite/cs_sprite.h"
#include "ui/toolkit/cs_fill_atlas.h"
#include "ui/toolkit/cs_fill_sprite_frame.h"
#include "widgets/ui_atlas.h"

namespace qv {

// Attaches the component on first use, so even a getter such as fillAtlas can add one to the
// object. Null means that there is no owner.
Ref<CSFillAtlas> CSEffectPlay::Fill() {
    if (!mFill && Owner()) mFill = Owner()->FindOrAttachComponent<CSFillAtlas>();
    return mFill;
}

Ref<CSSprite> CSEffectPlay::Sprite() {
    if (!mSprite && Owner()) mSprite = Owner()->FindOrAttachComponent<CSSprite>();
    return mSprite;
}

Ref<widgets::UIAtlas> CSEffectPlay::spriteAtlas() {
    const Ref<CSSprite> sprite = Sprite();
    return sprite ? sprite->Atlas() : nullptr;
}

Ref<widgets::UIAtlas> CSEffectPlay::fillAtlas() {
    const Ref<CSFillAtlas> fill = Fill();
    return fill ? fill->Atlas() : nullptr;
}

void CSEffectPlay::ShowSpriteAtlas(const std::string& filename, bool value, int newFps, int rType) {
    if (filename.empty() || !Sprite() || filename == fileName) return;
    // Takes the old atlas away before the load; the overload with an action leaves it on show
    // until the new one arrives.
    Clear();
    fps = newFps;
    fileName = filename;
    mAnimation = value;
    Request(filename, rType, mSpriteAwaited, &CSEffectPlay::LoadSpriteAtlas);
}

void CSEffectPlay::ShowSpriteAtlas(const std::string& filename, bool value, int rType, const Action& action) {
    if (filename.empty() || !Sprite() || filename == fileName) return;
    mAction = action;
    fileName = filename;
    mAnimation = value;
    Request(filename, rType, mSpriteAwaited, &CSEffectPlay::LoadSpriteAtlas);
}

// Has no test for the name already shown, so asking again for the same atlas requests it again and
// replaces the action.
void CSEffectPlay::ShowFillAtlas(const std::string& filename, bool value, const Action& action) {
    if (filename.empty() || !Fill()) return;
    mAction = action;
    fileName = filename;
    mAnimation = value;
    Request(filename, ResourceType::Effect, mFillAwaited, &CSEffectPlay::LoadFillAtlas);
}

void CSEffectPlay::AddEffectAnimation(const Ref<engine::SceneObject>& gp, int fps) {
    if (!gp) return;
    const auto animation = gp->FindOrAttachComponent<CSEffectAnimation>();
    animation->FPS = fps;
    animation->Loop = true;
    animation->Play();
    animation->RefreshNames();
    animation->Play();
}

void CSEffectPlay::AddFillEffectAnimation(const Ref<engine::SceneObject>& gp, int fps) {
    if (!gp) return;
    const auto frames = gp->FindOrAttachComponent<CSFillSpriteFrame>();
    frames->FPS(fps);
    frames->setLoop(true);
    frames->RefreshNames();
    frames->Play();
}

// Calling this again while the delay runs starts the delay afresh.
void CSEffectPlay::StartPlay() {
    isStartPlaying = true;
    playTime = engine::Time::Now();
}

void CSEffectPlay::SetSpriteActive(bool b) {
    const Ref<CSSprite> sprite = Sprite();
    // Sprite looks for its component on this object, so this switches the whole object, with the
    // fill atlas on it, and not the sprite alone.
    if (sprite && sprite->Owner()->ActiveSelf() != b) sprite->Owner()->SetActive(b);
}

void CSEffectPlay::SetFillActive(bool b) {
    const Ref<CSFillAtlas> fill = Fill();
    if (fill && fill->Owner()->ActiveSelf() != b) fill->Owner()->SetActive(b);
}

// Leaves fileName and the fill atlas as they are.
void CSEffectPlay::Clear() {
    if (const Ref<CSSprite> sprite = Sprite()) sprite->Atlas(nullptr);
}

void CSEffectPlay::spriteName(const std::string& name) {
    const Ref<CSSprite> sprite = Sprite();
    if (sprite && sprite->SpriteName() != name) sprite->SpriteName(name);
    const Ref<CSFillAtlas> fill = Fill();
    if (fill && fill->SpriteName() != name) fill->SpriteName(name);  // Which refills the quad.
}

void CSEffectPlay::OnFrame() {
    // Does nothing until StartPlay has been called and FACE_DELAY_TIME has passed; clearing the
    // flag below makes the hiding happen once per start.
    if (!isStartPlaying || engine::Time::Now() - playTime < FACE_DELAY_TIME) return;
    SetSpriteActive(false);
    isStartPlaying = false;
    fileName.clear();  // So that the same atlas can be shown again.
}

void CSEffectPlay::DropReferences() {
    mFill = nullptr;
    mSprite = nullptr;
    mAction = nullptr;
}

void CSEffectPlay::Request(const std::string& filename, int rType, std::string& awaited,
                           void (CSEffectPlay::*completion)(const Ref<CSResource>&)) {
    // Before the request: a resource that has loaded already calls back at once.
    awaited = Versions::GetRelateName(filename, rType);
    const auto resources = CSResourceManager::Instance();
    if (!resources) return;
    // Bound weakly, so a load still in the queue does not keep this component alive.
    const Ref<CSResource> res =
        resources->AddQueue(filename, rType, BindWeak(this, completion), ResourceAssistType::UI, false, 0);
    if (res) res->IsCanBeDelete = false;
}

Ref<widgets::UIAtlas> CSEffectPlay::LoadedAtlas(const Ref<CSResource>& res, const std::string& awaited) const {
    // If A is requested and then B, the awaited path is that of B, so a late A is refused here and
    // cannot replace B.
    if (!res || IsDestroyed() || res->relatePath != awaited) return nullptr;
    const auto object = As<engine::SceneObject>(res->MirrorObj);
    auto atlas = object ? object->FindComponent<widgets::UIAtlas>() : nullptr;
    if (atlas) atlas->mResPath = res->Path;
    return atlas;
}

void CSEffectPlay::LoadSpriteAtlas(const Ref<CSResource>& res) {
    const Ref<widgets::UIAtlas> atlas = LoadedAtlas(res, mSpriteAwaited);
    const Ref<CSSprite> sprite = atlas ? Sprite() : nullptr;
    if (!sprite) return;
    sprite->Atlas(atlas);
    if (mAnimation) AddEffectAnimation(sprite->Owner(), fps);
    // Invoked through a copy, because the action may itself call a Show method and replace mAction
    // while it is running.
    const Action action = mAction;
    action.InvokeIfSet();
}

void CSEffectPlay::LoadFillAtlas(const Ref<CSResource>& res) {
    const Ref<widgets::UIAtlas> atlas = LoadedAtlas(res, mFillAwaited);
    const Ref<CSFillAtlas> fill = atlas ? Fill() : nullptr;
    if (!fill) return;
    atlas->InitShaderMiss();
    fill->Atlas(atlas);
    if (mAnimation) AddFillEffectAnimation(fill->Owner(), fps);
    // Copied for the same reason as in LoadSpriteAtlas.
    const Action action = mAction;
    action.InvokeIfSet();
}

}  // namespace qv
