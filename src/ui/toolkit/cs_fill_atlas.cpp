/*
 * Draws one atlas sprite as a four-corner mesh cut off on the right at a fill fraction, and pairs
 * two such quads into a cooldown display. `Fill` builds the whole mesh, while `SetAmount` moves
 * the right edge of one that exists. `Atlas` and `fillAmount` do not rebuild the mesh, so they go
 * before `SpriteName`, which does. `CSFillCD::Show` follows that order, and `OnFrame` then lowers
 * the fraction of the schedule quad as time passes.
 */
#include "ui/toolkit/cs_fill_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/toolkit/qv_tools.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

// The corners run bottom left, top left, top right, bottom right; the two triangles share the
// diagonal from 0 to 2.
constexpr std::array<int, 6> mFillAtlasTriangles{0, 1, 2, 0, 2, 3};

}  // namespace

void CSFillAtlas::Atlas(const Ref<widgets::UIAtlas>& atlas) {
    if (atlas == mAtlas) return;
    mAtlas = atlas;
    // A null atlas leaves the renderer's material as it was.
    if (mAtlas) ApplyMaterial();
}

Ref<engine::Material> CSFillAtlas::QuadMaterial() const {
    return mAtlas ? mAtlas->SpriteMaterial() : nullptr;
}

void CSFillAtlas::ApplyMaterial() {
    // An atlas set before the first `Fill` finds no renderer yet; `Fill` calls this again once it
    // has one.
    if (!meshRenderer) return;
    if (Ref<engine::Material> material = QuadMaterial()) meshRenderer->SharedMaterial(material);
}

void CSFillAtlas::SpriteName(std::string_view name) {
    mSpriteName = name;
    // Rebuilds even when the name is unchanged, which is how an atlas or amount set just before
    // takes effect.
    Fill();
}

void CSFillAtlas::Color(const engine::Color& color) {
    if (color == mColor) return;
    mColor = color;
    Fill();
}

void CSFillAtlas::fillAmount(float amount) {
    // Waits for the next `Fill`; `SetAmount` is the one that changes a mesh already built.
    mFillCount = std::clamp(amount, 0.0f, 1.0f);
}

void CSFillAtlas::Fill() {
    if (!mAtlas || !Owner()) return;
    if (!mMeshFilter) mMeshFilter = Owner()->FindOrAttachComponent<engine::MeshHolder>();
    if (!meshRenderer) {
        meshRenderer = Owner()->FindOrAttachComponent<engine::MeshRenderer>();
        ApplyMaterial();
    }
    // Made once and refilled from then on; `OnDestroyed` destroys it.
    if (!mMesh) {
        mMesh = New<engine::Mesh>();
        mMeshFilter->SharedMesh(mMesh);
    }
    // Emptied before the lookups, so a missing texture or an unknown sprite leaves no quad, and
    // the cleared flag keeps `SetAmount` from bringing back the previous sprite's corners.
    mMesh->Clear();
    mHasQuad = false;

    const auto texture = mAtlas->MainTexture();
    const auto sprite = mSpriteName.empty() ? nullptr : mAtlas->FindRecord(mSpriteName);
    if (!texture || !sprite) return;
    const auto w = static_cast<float>(sprite->width);
    const auto h = static_cast<float>(sprite->height);
    mVerts = {engine::Vector3(0, 0, 0), engine::Vector3(0, h, 0), engine::Vector3(w, h, 0), engine::Vector3(w, 0, 0)};
    const engine::Rect uv = widgets::PixelsToUv({static_cast<float>(sprite->x), static_cast<float>(sprite->y), w, h},
                                                texture->Width(), texture->Height());
    const float left = uv.x;
    const float right = uv.x + uv.width;
    const float bottom = uv.y;
    const float top = uv.y + uv.height;
    mUvs = {engine::Vector2(left, bottom), engine::Vector2(left, top), engine::Vector2(right, top),
            engine::Vector2(right, bottom)};
    // Holds the right edge at full width. `ApplyFill` overwrites the x of corners 2 and 3, and
    // without these values successive amounts would multiply: 0.5 twice would leave a quarter.
    cacheArray = {mUvs[2].x, mUvs[3].x, mVerts[2].x, mVerts[3].x};
    mHasQuad = true;
    ApplyFill();

    const engine::Color32 colour(mColor);
    const std::array<engine::Color32, 4> colours{colour, colour, colour, colour};
    mMesh->Positions(mVerts);
    mMesh->Colors(colours);
    mMesh->Indices(mFillAtlasTriangles);
    mMesh->Uvs(mUvs);
}

void CSFillAtlas::SetAmount(float amount) {
    if (!mMesh || !mMeshFilter || !mHasQuad) return;
    mFillCount = std::clamp(amount, 0.0f, 1.0f);
    ApplyFill();
    // Colours and indices do not depend on the amount, so they are not sent again.
    mMesh->Positions(mVerts);
    mMesh->Uvs(mUvs);
}

void CSFillAtlas::ApplyFill() {
    // Position and UV shrink by the same share, so the sprite is cropped and not squeezed. For a
    // sprite 80 wide with u from 0.25 to 0.5, an amount of 0.5 puts the right edge at x 40 and u
    // 0.375.
    mUvs[2].x = mUvs[0].x + (cacheArray[0] - mUvs[0].x) * mFillCount;
    mUvs[3].x = mUvs[1].x + (cacheArray[1] - mUvs[1].x) * mFillCount;
    mVerts[2].x = mVerts[0].x + (cacheArray[2] - mVerts[0].x) * mFillCount;
    mVerts[3].x = mVerts[1].x + (cacheArray[3] - mVerts[1].x) * mFillCount;
}

void CSFillAtlas::OnDestroyed() {
    // `Fill` made this mesh, so it is destroyed here; the other references are merely dropped.
    if (mMesh) engine::DestroyImmediately(mMesh);
    DropReferences();
}

void CSFillAtlas::DropReferences() {
    mMesh = nullptr;
    mMeshFilter = nullptr;
    meshRenderer = nullptr;
    mAtlas = nullptr;
    mHasQuad = false;
}

void CSFillSprite::mat(const Ref<engine::Material>& material) {
    if (material == mMat) return;
    mMat = material;
    ApplyMaterial();
}

Ref<engine::Material> CSFillSprite::QuadMaterial() const {
    // A material set through `mat` wins over the atlas's; setting it to null goes back to the
    // atlas's.
    return mMat ? mMat : CSFillAtlas::QuadMaterial();
}

void CSFillSprite::DropReferences() {
    CSFillAtlas::DropReferences();
    mMat = nullptr;
}

Ref<CSFillAtlas> CSFillCD::Schedule() {
    if (!mSchedule) mSchedule = QVTools::GetEnsure<CSFillAtlas>(GetTransform(), "Schedule");
    return mSchedule;
}

Ref<CSFillAtlas> CSFillCD::Background() {
    if (!mBackground) mBackground = QVTools::GetEnsure<CSFillAtlas>(GetTransform(), "Background");
    return mBackground;
}

void CSFillCD::Show(float remainTime, int totalTime, const Ref<widgets::UIAtlas>& atlas, const std::string& name,
                    bool isSetAtlas) {
    // The times first: a cooldown without time looks up no quad, and so adds none to its children.
    if (remainTime == 0 || totalTime == 0) return;
    const auto schedule = Schedule();
    const auto background = Background();
    if (!schedule || !background) return;
    mRemainTime = remainTime;
    mTotalTime = totalTime;
    // Without `isSetAtlas` the quads keep the atlas they already have.
    if (isSetAtlas) {
        schedule->Atlas(atlas);
        background->Atlas(atlas);
    }
    // The amounts go in before the names, since naming rebuilds the mesh. With 3 s left of 12 the
    // schedule quad starts at 0.25; a remainder above the total is clamped to 1.
    background->fillAmount(1);
    schedule->fillAmount(mRemainTime / static_cast<float>(mTotalTime));
    schedule->SpriteName(name + "2");
    background->SpriteName(name + "1");
}

void CSFillCD::CleanResources() {
    // With both times at zero `OnFrame` returns at once and leaves the quads alone.
    mTotalTime = 0;
    mRemainTime = 0;
    // Both quads lose their atlas, also those the cooldown has not looked up yet; a child without a quad gets none.
    const auto transform = GetTransform();
    for (const auto& [held, child] : {std::pair{mSchedule, "Schedule"}, std::pair{mBackground, "Background"}}) {
        const auto quad = held ? held : QVTools::GetObject<CSFillAtlas>(transform, child);
        if (quad) quad->Atlas(nullptr);
    }
}

void CSFillCD::OnFrame() {
    if (!(mRemainTime > 0) || mTotalTime <= 0) return;
    // The last step may go below zero, as in 0.01 - 0.03 = -0.02. `SetAmount` clamps that to an
    // empty quad, and the test above ends the updates from the next frame on.
    mRemainTime -= engine::Time::Delta();
    if (const auto schedule = Schedule()) schedule->SetAmount(mRemainTime / static_cast<float>(mTotalTime));
}

void CSFillCD::DropReferences() {
    mSchedule = nullptr;
    mBackground = nullptr;
}

}  // namespace qv
