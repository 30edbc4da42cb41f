/*
 * Plays a sequence of sprite names on the sprite of the same object. UpdateFrame asks NextStep
 * whether enough unscaled time has passed, moves the index by one, and ShowFrame writes the name
 * at that index into the sprite, which redraws itself. The two derived players share this timer
 * and differ in what they do at the end of the sequence and in which callbacks they raise.
 */
#include "scene/sprite/px_base_frame.h"

#include "engine/render/mesh_renderer.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "scene/sprite/cs_sprite.h"
#include "widgets/ui_atlas.h"

namespace qv {
namespace {

/// A hitch longer than this starts the wait again instead of catching up.
constexpr float kLongestWait = 1;

}  // namespace

float PXBaseFrame::EstimateTakeTime() const {
    // Here mFrameRate is the seconds that one frame lasts, and it takes precedence over mFPS: 0.2
    // with 5 names gives 1 second.
    if (mFrameRate > 0) return mFrameRate * static_cast<float>(mCurrentNameCount);
    // No rate and no fixed duration: the sequence never advances, and a duration of 0 stands for it where a
    // division by 0 would give no number.
    if (mFPS == 0) return 0;
    // Milliseconds for a frame, turned back into seconds: 10 frames a second with 5 names gives
    // 0.5.
    return 1000.0f / static_cast<float>(mFPS) * static_cast<float>(mCurrentNameCount) * 0.001f;
}

CSBetterList<std::string>& PXBaseFrame::WrittenNames() {
    if (!mCurrentNames) mCurrentNames = New<CSBetterList<std::string>>();
    return *mCurrentNames;
}

void PXBaseFrame::setFirstName() {
    if (NameCount() > 0) ShowFrame(0);
}

void PXBaseFrame::Initialization() {
    if (Owner()) mSprite = Owner()->FindComponent<CSSpriteBase>();
}

void PXBaseFrame::Play(bool isReset) {
    // A single name has nothing to advance to, but a reset still shows it below.
    mIsPlaying = mCurrentNameCount > 1;
    if (!isReset) return;
    curFrame(0);
    if (mSprite) ShowFrame(curFrame());
}

void PXBaseFrame::SetAtlasPostProc() {
    if (mSprite) ShowFrame(curFrame());
}

void PXBaseFrame::setLoop(bool bl) {
    mLoop = bl;
    // Playback starts whichever value is passed, so turning the loop off also sets a stopped
    // sequence going.
    mIsPlaying = true;
}

void PXBaseFrame::setMeshRenderer(bool bl) {
    if (!mMeshRenderer && Owner()) mMeshRenderer = Owner()->FindComponent<engine::MeshRenderer>();
    if (mMeshRenderer) mMeshRenderer->Enabled(bl);
}

void PXBaseFrame::Clear() {
    if (mCurrentNames) mCurrentNames->Clear();
    mFrameRate = 0;
}

void PXBaseFrame::RefreshNames() {
    if (!mSprite) Initialization();
    if (mSprite && mSprite->getAtlas()) RebuildSpriteList();
}

void PXBaseFrame::RefreshNames(const Ref<CSBetterList<std::string>>& list, bool isReset) {
    if (!list || list->Count() == 0) return;
    if (isReset) ResetToBeginning();
    // The list itself is shared with the caller, so emptying it here empties it there too.
    mCurrentNames = list;
}

void PXBaseFrame::ClearAtlas() {
    if (mSprite) mSprite->getAtlas(nullptr);
}

Ref<widgets::UIAtlas> PXBaseFrame::atlas() const {
    return mSprite ? mSprite->getAtlas() : nullptr;
}

void PXBaseFrame::OnStarted() {
    if (Owner()) mMeshRenderer = Owner()->FindComponent<engine::MeshRenderer>();
}

void PXBaseFrame::OnDestroyed() {
    mSprite = nullptr;
    if (mCurrentNames) mCurrentNames->Clear();
}

void PXBaseFrame::DropReferences() {
    onStart = nullptr;
    onFinish = nullptr;
    onChangeOneFrame = nullptr;
}

void PXBaseFrame::ShowFrame(int index) const {
    if (mSprite && index >= 0 && index < NameCount()) mSprite->SpriteName((*mCurrentNames)[index]);
}

// Returns -1 while the current frame must stay, otherwise the duration just used up, which is 0
// when there is none; callers therefore test for less than 0. At most one step is taken in a call:
// with a duration of 0.1 and 0.25 gathered, 0.15 is carried over to the next call.
float PXBaseFrame::NextStep() {
    mDelta += engine::Time::UnscaledDelta();
    if (mFPS < 0) mFPS = 0;
    if (mDelta > kLongestWait) mDelta = 0;
    const float duration = mFrameRate > FRAME_RATE_MIN ? mFrameRate : mFPS > 0 ? 1.0f / static_cast<float>(mFPS) : 0;
    if (!(mDelta > duration)) return -1;
    if (duration > 0) {
        mDelta -= duration;
    } else {
        mDelta = 0;
    }
    return duration;
}

void PXBaseFrame::FillFromAtlas() {
    CSBetterList<std::string>& names = WrittenNames();
    // Emptied before the atlas is looked up, so a sprite without an atlas ends with no names
    // instead of old ones.
    names.Clear();
    const Ref<widgets::UIAtlas> source = atlas();
    if (!source) return;
    for (const Ref<widgets::SpriteRecord>& record : *source->Records()) {
        if (record) names.Add(record->name);
    }
}

void PXSpriteFrame::Play(bool isReset) {
    mIsPlaying = mCurrentNameCount != 0;
    if (!isReset) return;
    curFrame(0);
    // The reset only reports frame 0 to the listener; unlike the base version it does not write
    // the name to the sprite.
    onChangeOneFrame.InvokeIfSet(0);
}

void PXSpriteFrame::SetAtlasPostProc() {
    // The base shows the current frame first; a stop mode of first or last then overrides it.
    PXBaseFrame::SetAtlasPostProc();
    if (NameCount() == 0) return;
    if (StopFrame == EActionStopFrameType::First) {
        curFrame(0);
        ShowFrame(curFrame());
    } else if (StopFrame == EActionStopFrameType::LastFrame) {
        curFrame(NameCount() - 1);
        ShowFrame(curFrame());
    }
}

void PXSpriteFrame::UpdateFrame() {
    if (!mIsPlaying || mCurrentNameCount < 2) return;
    if (mFPS <= 0 && !(mFrameRate > FRAME_RATE_MIN)) return;
    // Starting from the last index makes every step run past the end and come back to it, which
    // holds the last frame.
    if (StopFrame == EActionStopFrameType::LastFrame) curFrame(mCurrentNameCount - 1);
    if (NextStep() < 0) return;

    curFrame(curFrame() + 1);
    if (curFrame() >= mCurrentNameCount) {
        // With 3 names, looping in the First mode runs 0, 1, 2, 0. Without a loop the index
        // reaches 3, returns to 2, and playback ends there.
        curFrame(mLoop && StopFrame == EActionStopFrameType::First ? 0 : mCurrentNameCount - 1);
        mIsPlaying = mLoop;
        if (!mLoop) {
            onFinish.InvokeIfSet();
            // The index is read again after the callback, so if the handler restarted the
            // sequence, its frame is the one shown.
            ShowFrame(curFrame());
        }
    }
    onChangeOneFrame.InvokeIfSet(curFrame());
    if (mIsPlaying) ShowFrame(curFrame());
}

void CSSkillFrame::UpdateFrame() {
    if (!mIsPlaying || mCurrentNameCount < 2) return;
    if (mFPS <= 0 && !(mFrameRate > FRAME_RATE_MIN)) return;
    if (NextStep() < 0) return;

    curFrame(curFrame() + 1);
    if (curFrame() >= mCurrentNameCount) {
        // Goes back to the first frame with or without a loop, and shows it before onFinish, so
        // the handler finds the sequence already rewound.
        curFrame(0);
        mIsPlaying = mLoop;
        ShowFrame(0);
        if (!mLoop) onFinish.InvokeIfSet();
    }
    if (mIsPlaying) ShowFrame(curFrame());
}

void CSSkillFrame::Stop() {
    mIsPlaying = false;
    curFrame(0);
    // Stopping early raises the same callback as running to the end; the sprite keeps the frame it
    // was showing.
    onFinish.InvokeIfSet();
}

void CSSkillFrame::setFirstName() {
    // The names are built on demand, so this works before anything else has filled the list.
    if (NameCount() == 0) RebuildSpriteList();
    PXBaseFrame::setFirstName();
}

void CSSkillFrame::OnStarted() {
    if (!Owner()) return;
    mSprite = Owner()->FindComponent<CSSprite>();
    mMeshRenderer = Owner()->FindComponent<engine::MeshRenderer>();
}

}  // namespace qv
