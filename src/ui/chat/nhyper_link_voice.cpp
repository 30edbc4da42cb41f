/*
 * A click hands the url to the play callback and, if that accepts, runs the animation of the child
 * "change" until OnPlayEnded puts the idle picture back.
 */
#include "ui/chat/nhyper_link_voice.h"

#include "engine/input/widget_message.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "widgets/sprite.h"
#include "widgets/sprite_animation.h"

namespace qv {

namespace {

constexpr std::string_view kIdle = "chat_yy3";

/// The url without its query, which may carry tokens: error lines are uploaded.
std::string_view WithoutQuery(std::string_view url) {
    // Without either mark the search gives npos and substr keeps the whole url; "v/1.amr?k=2"
    // becomes "v/1.amr".
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

void NHyperLink_Voice::OnCreated() {
    if (const Ref<engine::Transform> change = GetTransform()->Find("change")) {
        mAnimation = change->Owner()->FindComponent<widgets::SpriteAnimation>();
        mSprite = change->Owner()->FindComponent<widgets::Sprite>();
    }
    OnPlayEnded();
}

void NHyperLink_Voice::OnPlayEnded() {
    // Stopped first, as a running animation could replace the idle picture.
    if (mAnimation) mAnimation->Enabled(false);
    if (mSprite) mSprite->SpriteName(kIdle);
}

bool NHyperLink_Voice::ReceiveMessage(std::string_view name, const Value& argument) {
    if (engine::WidgetMessageOf(name) != engine::WidgetMessage::Click) return Component::ReceiveMessage(name, argument);
    OnClick();
    return true;
}

void NHyperLink_Voice::OnClick() {
    if (mUrl.empty()) return;
    engine::Log::Error("播放音乐:" + std::string(WithoutQuery(mUrl)));
    if (!PlayChatVoiceAction) return;
    // A refusal leaves the idle picture in place; the weak binding keeps a pending finish step
    // from holding this component alive.
    if (!PlayChatVoiceAction(mUrl, BindWeak(this, &NHyperLink_Voice::OnPlayEnded))) return;
    if (mAnimation) {
        mAnimation->Enabled(true);
        mAnimation->ResetToBeginning();
    }
}

void NHyperLink_Voice::DropReferences() {
    PlayChatVoiceAction = {};
    mAnimation = nullptr;
    mSprite = nullptr;
}

}  // namespace qv
