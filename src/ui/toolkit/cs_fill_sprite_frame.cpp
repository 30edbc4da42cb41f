/*
 * Steps a fill quad through the sprites of its atlas by name. RebuildSpriteList gathers and sorts
 * the names, OnFrame turns unscaled time into steps through them, and ShowName hands one to the
 * quad, which rebuilds its mesh. OnStarted or RefreshNames has to find the quad first; without it
 * ShowName does nothing.
 */
#include "ui/toolkit/cs_fill_sprite_frame.h"

#include "engine/render/mesh_renderer.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/toolkit/cs_fill_atlas.h"
#include "ui/toolkit/sprite_name_order.h"
#include "widgets/ui_atlas.h"

namespace qv {

void CSFillSpriteFrame::setLoop(bool bl) {
    mLoop = bl;
    Play();
}

void CSFillSpriteFrame::setMeshRenderer(bool bl) {
    if (!mMeshRenderer && Owner()) mMeshRenderer = Owner()->FindComponent<engine::MeshRenderer>();
    if (mMeshRenderer) mMeshRenderer->Enabled(bl);
}

void CSFillSpriteFrame::setFirstName() {
    if (NameCount() > 0) ShowName(0);
}

void CSFillSpriteFrame::RefreshNames() {
    if (!mFillAtlas && Owner()) mFillAtlas = Owner()->FindComponent<CSFillAtlas>();
    if (!mFillAtlas || !mFillAtlas->Atlas()) return;
    ResetToBeginning();
    RebuildSpriteList();
    // ResetToBeginning skips an empty list, so the frame is set again once the new names are in.
    curFrame(0);
}

void CSFillSpriteFrame::RebuildSpriteList() {
    CSBetterList<std::string>& written = WrittenNames();
    // Cleared before the atlas is checked, so a quad without one keeps no old names.
    written.Clear();
    if (!mFillAtlas || !mFillAtlas->Atlas()) return;
    std::vector<std::string> names;
    for (const auto& record : *mFillAtlas->Atlas()->Records()) {
        if (record) names.push_back(record->name);
    }
    SortSpriteNames(names);
    for (auto& name : names) written.Add(std::move(name));
}

void CSFillSpriteFrame::ResetToBeginning() {
    if (mFillAtlas && NameCount() > 0) curFrame(0);
}

void CSFillSpriteFrame::OnStarted() {
    PXBaseFrame::OnStarted();
    if (Owner()) mFillAtlas = Owner()->FindComponent<CSFillAtlas>();
    RebuildSpriteList();
}

void CSFillSpriteFrame::OnFrame() {
    if (!mIsPlaying || NameCount() < 2 || mFPS < 1) return;
    // A sequence on a fill quad goes by its frames per second alone: the base's fixed frame duration plays no part.
    mDelta += engine::Time::UnscaledDelta();
    if (mDelta > 1) mDelta = 0;
    const float interval = 1.0f / static_cast<float>(mFPS);
    if (!(mDelta > interval)) return;
    // At most one step is taken a frame and the rest carries over: at 10 a second, 0.25 s takes
    // one step and leaves 0.15.
    mDelta -= interval;
    // curFrame is the next index to show, so three names wrap at 3, after the last has had its
    // interval.
    if (curFrame() >= NameCount()) {
        curFrame(0);
        mIsPlaying = mLoop;
        ShowName(0);
        // The play state is settled before the handler runs, so a handler that calls Play carries
        // on below in this same frame.
        if (!mLoop) {
            if (const Action finish = onFinish) engine::RunLogged([&] { finish(); });
        }
    }
    if (mIsPlaying) {
        ShowName(curFrame());
        curFrame(curFrame() + 1);
    }
}

void CSFillSpriteFrame::ShowName(int index) {
    if (!mFillAtlas || index < 0 || index >= NameCount()) return;
    mFillAtlas->SpriteName((*mCurrentNames)[index]);
}

void CSFillSpriteFrame::OnDestroyed() {
    mFillAtlas = nullptr;
    PXBaseFrame::OnDestroyed();
}

void CSFillSpriteFrame::DropReferences() {
    mFillAtlas = nullptr;
    PXBaseFrame::DropReferences();
}

}  // namespace qv
