/*
 * Shows a named picture from a runtime atlas in two steps: SetSprite records the wanted name,
 * blanks the display and asks the atlas, and OnLoad applies the answer only while that name is
 * still wanted.
 */
#include "ui/atlas/ui_dynamic_sprite.h"

#include "core/log_facades.h"
#include "widgets/dynamic_inter.h"

namespace qv {

void UIDynamicSprite::spriteName(std::string_view value) {
    if (mDynamicType == 0) {
        QV_LOG(Debug::Log("UIDynamicSprite 未序列化  mDynamicType  值"));
        mDynamicType = mDefaultDynamicType;
    }
    SetSprite(value, mDynamicType);
}

void UIDynamicSprite::SetSprite(std::string_view showName, int resourceType) {
    // Recorded before the request because OnLoad compares against it: after asking for "a" and
    // then "b", a late "a" is dropped.
    mShowSprite = showName;
    if (showName.empty()) {
        SpriteName(showName);
        return;
    }
    // Blanked before asking, so that an answer given during the GetSprite call is not wiped.
    SpriteName("");
    // Picks up a service that was published only after creation.
    if (!mDynamicAtlas) {
        const auto& service = widgets::DynamicInter::IDynamicAtlasManager;
        if (!service) return;
        mDynamicAtlas = service->GetAtals(mDynamicType);
        if (!mDynamicAtlas) return;
    }
    mDynamicAtlas->GetSprite(resourceType, showName, BindWeak(this, &UIDynamicSprite::OnLoad));
}

void UIDynamicSprite::OnCreated() {
    widgets::Sprite::OnCreated();
    if (const auto& service = widgets::DynamicInter::IDynamicAtlasManager)
        mDynamicAtlas = service->GetAtals(mDynamicType);
    // A name set before creation wins.
    if (!mDefaultSpriteName.empty() && mShowSprite.empty()) SetSprite(mDefaultSpriteName, mDefaultDynamicType);
}

void UIDynamicSprite::DropReferences() {
    mDynamicAtlas = nullptr;
    widgets::Sprite::DropReferences();
}

void UIDynamicSprite::OnLoad(const Ref<widgets::UIAtlas>& atlas, const std::string& loadName) {
    if (!Owner() || loadName != mShowSprite) return;
    SpriteName(mShowSprite);
    Atlas(atlas);
}

}  // namespace qv
