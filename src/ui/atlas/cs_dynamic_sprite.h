#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit/qv_sprite.h"

namespace qv {

class UIDynamicAtlas;

/// A toolkit sprite whose picture comes from an atlas packed at run time. It shows nothing until its picture has
/// arrived, and a late answer for a name that it no longer wants changes nothing.
class CSDynamicSprite : public QVSprite {
public:
    static constexpr int mDefaultDynamicType = 23;

    CSDynamicSprite() = default;

    /// The sprite to show from creation on.
    std::string mDefaultSpriteName;
    /// The kind of atlas, which is also the resource type of its pictures.
    int mDynamicType = mDefaultDynamicType;

    /// The name that is wanted now.
    const std::string& showSprite() const { return mShowSprite; }
    bool isMakePixelPerfect() const { return mIsMakePixelPerfect; }
    void isMakePixelPerfect(bool value) { mIsMakePixelPerfect = value; }

    const std::string& spriteName() const { return QVSprite::spriteName(); }
    /// Asks the atlas of `mDynamicType` for the picture.
    void spriteName(std::string_view value);
    /// Shows nothing until the picture of `showName` arrives.
    void SetSprite(std::string_view showName, int dynamicType);

protected:
    void OnCreated() override;
    void DropReferences() override;

private:
    void OnLoad(const Ref<widgets::UIAtlas>& atlas, const std::string& loadName);
    /// The cached atlas, or the manager's again once the cached one was destroyed.
    Ref<UIDynamicAtlas> Atlas();

    Ref<UIDynamicAtlas> mDynamicAtlas;
    std::string mShowSprite;
    bool mIsMakePixelPerfect = false;
};

}  // namespace qv
