#pragma once

#include <string>
#include <string_view>

#include "widgets/sprite.h"

namespace qv::widgets {
class IPXDynamicAtlas;
}

namespace qv {

/// A sprite of the widget library whose picture comes from an atlas packed at run time, which it reaches only through
/// the published atlas service. It shows nothing until its picture has arrived, and a late answer for a name that
/// it no longer wants changes nothing.
class QV_SCRIPT UIDynamicSprite : public widgets::Sprite {
public:
    static constexpr int mDefaultDynamicType = 23;

    UIDynamicSprite() = default;

    /// The sprite to show from creation on.
    std::string mDefaultSpriteName;
    /// The kind of atlas, which is also the resource type of its pictures.
    int mDynamicType = mDefaultDynamicType;

    /// The name that is wanted now.
    QV_PROPERTY const std::string& showSprite() const { return mShowSprite; }
    QV_PROPERTY const std::string& spriteName() const { return SpriteName(); }
    /// Asks the atlas of `mDynamicType` for the picture.
    QV_PROPERTY void spriteName(std::string_view value);
    /// Shows nothing until the picture of `showName` arrives. Without a published service nothing is asked.
    void SetSprite(std::string_view showName, int resourceType);

protected:
    void OnCreated() override;
    void DropReferences() override;

private:
    void OnLoad(const Ref<widgets::UIAtlas>& atlas, const std::string& loadName);

    Ref<widgets::IPXDynamicAtlas> mDynamicAtlas;
    std::string mShowSprite;
};

}  // namespace qv
