#pragma once

#include <string>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv::widgets {
class Sprite;
class SpriteAnimation;
}  // namespace qv::widgets

namespace qv {

/// A voice message in a chat line: a click plays it through the scripts' player, and its child "change" animates
/// while it plays.
class QV_SCRIPT NHyperLink_Voice : public engine::Component {
public:
    /// Plays the voice at the url and calls the finish step when done; whether it plays.
    using PlayAction = Callback<bool(const std::string& url, const Action& finished)>;

    NHyperLink_Voice() = default;

    std::string mUrl;
    /// In seconds.
    int mDuration = 0;
    PlayAction PlayChatVoiceAction;

    /// The playing has ended: the animation stops on the idle picture.
    void OnPlayEnded();

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnCreated() override;
    void DropReferences() override;

private:
    void OnClick();

    Ref<widgets::SpriteAnimation> mAnimation;
    Ref<widgets::Sprite> mSprite;
};

}  // namespace qv
