/*
 * Shows a named picture from an atlas filled at run time. `SetSprite` blanks the sprite, notes the
 * wanted name and asks the atlas; `OnLoad` then puts the picture on if that name is still wanted.
 */
#include "ui/atlas/cs_dynamic_sprite.h"

#include "ui/atlas/ui_dynamic_atlas.h"
#include "ui/atlas/ui_dynamic_atlas_manager.h"

namespace qv {

void CSDynamicSprite::spriteName(std::string_view value) {
    // Type 0 counts as unset, and the default replaces it for later calls too.
    if (mDynamicType == 0) mDynamicType = mDefaultDynamicType;
    SetSprite(value, mDynamicType);
}

void CSDynamicSprite::SetSprite(std::string_view showName, int dynamicType) {
    QVSprite::spriteName("");
    // Noted before the request, because `OnLoad` compares the answer with it.
    mShowSprite = showName;
    if (showName.empty()) return;
    const auto atlas = Atlas();
    if (!atlas) return;
    atlas->GetSprite(dynamicType, showName, BindWeak(this, &CSDynamicSprite::OnLoad));
}

void CSDynamicSprite::OnCreated() {
    QVSprite::OnCreated();
    mDynamicAtlas = As<UIDynamicAtlas>(UIDynamicAtlasManager::Instance()->GetAtals(mDynamicType));
    if (!mDefaultSpriteName.empty()) SetSprite(mDefaultSpriteName, mDefaultDynamicType);
}

void CSDynamicSprite::DropReferences() {
    mDynamicAtlas = nullptr;
    QVSprite::DropReferences();
}

Ref<UIDynamicAtlas> CSDynamicSprite::Atlas() {
    // After `DestroyAtlases` the atlas that was taken first is unusable; the manager makes a new one.
    if (!mDynamicAtlas || mDynamicAtlas->IsDestroyed()) {
        mDynamicAtlas = As<UIDynamicAtlas>(UIDynamicAtlasManager::Instance()->GetAtals(mDynamicType));
    }
    return mDynamicAtlas;
}

void CSDynamicSprite::OnLoad(const Ref<widgets::UIAtlas>& atlas, const std::string& loadName) {
    // If "a" and then "b" are requested, a late answer for "a" stops here.
    if (!Owner() || loadName != mShowSprite) return;
    QVSprite::atlas(atlas);
    // The base setter is named explicitly, as this class's own would blank the sprite and ask
    // again.
    QVSprite::spriteName(mShowSprite);
    if (mIsMakePixelPerfect) MakePixelPerfect();
}

}  // namespace qv
