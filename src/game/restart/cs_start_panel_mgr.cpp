/*
 * Runs the start-up screen and its repair offer. `ShowPanel` clones the panel, hooks up the button
 * and starts the timer that reveals it; a click leads through `RepairGame` to the `Repair`
 * routine, which clears the resources and restarts. `DestroyStartPanel` ends all of this and gives
 * up the singleton. The routines reach the panel through `mStartPanel`, so they depend on it being
 * set first.
 */
#include "game/restart/cs_start_panel_mgr.h"

#include "base/format.h"
#include "core/timers/routine_manager.h"
#include "engine/assets/built_in_assets.h"
#include "engine/assets/template.h"
#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "game/cs_game.h"
#include "platform/cs_restart_info.h"
#include "platform/qu_dao_interface.h"
#include "resources/update/clear_game_res.h"
#include "resources/update/versions.h"
#include "widgets/button.h"
#include "widgets/label.h"

namespace qv {
namespace {

constexpr float kRepairOfferDelay = 6;
constexpr std::string_view kRepairButton = "root/repair";
constexpr std::string_view kTips = "root/CheckingUpdate/Tips";

}  // namespace

void CSStartPanelMgr::ShowPanel() {
    // The editor's switch, which start-up clears once the panel is up.
    if (const Ref<CSGame> game = CSGame::Sington; game && game->isLoadLocalRes) return;
    mIsClickRepair = false;
    engine::RunLogged([&] {
        const auto uiRoot = engine::SceneObject::Find("UI Root");
        const auto panel = uiRoot ? engine::BuiltInAssets::Load<engine::SceneObject>("UIStartPanel") : nullptr;
        if (!panel) return;
        mStartPanel = engine::Template::Clone(*panel, uiRoot->GetTransform());
        mRepairRoutine = nullptr;
        // The listener is added to the fresh clone before the delayed routine can show the button,
        // so a visible button already reacts.
        if (const auto repair = Child(kRepairButton)) ListenForRepair(*repair);
        mShowButtonRoutine = RoutineManager::StartRoutine(ShowRepairButton());
    });
}

void CSStartPanelMgr::RepairGame(const Ref<engine::SceneObject>& /*go*/) {
    // Clicks are ignored while a repair is running, so two never clear the resources at once.
    // After one has finished, a click starts another.
    if (mRepairRoutine && !mRepairRoutine->IsDone()) return;
    mIsClickRepair = true;
    mRepairRoutine = RoutineManager::StartRoutine(Repair());
}

void CSStartPanelMgr::DestroyStartPanel(bool isDownPanel) {
    const Ref<CSRestartInfo> restartInfo = CSRestartInfo::Instance();
    if (isDownPanel && restartInfo->isRestart) return;

    engine::Destroy(mStartPanel);
    RoutineManager::StopRoutine(mRepairRoutine);
    RoutineManager::StopRoutine(mShowButtonRoutine);
    mStartPanel = nullptr;
    mRepairRoutine = nullptr;
    mShowButtonRoutine = nullptr;

    restartInfo->Clear();
    // This comes last because it may give up the last reference to this object; no member may be
    // touched after it.
    Instance(nullptr);
}

Ref<engine::SceneObject> CSStartPanelMgr::Child(std::string_view path) const {
    // Yields null both without a panel and without a match, so callers need only one check.
    const auto found = mStartPanel ? mStartPanel->GetTransform()->Find(path) : nullptr;
    return found ? found->Owner() : nullptr;
}

void CSStartPanelMgr::ListenForRepair(engine::SceneObject& button) {
    // The manager holds the panel, and the panel holds the button. Strong captures in the button's
    // own handler would close a ring that keeps them all alive. A click after the manager has gone
    // does nothing.
    const Weak<CSStartPanelMgr> self(this);
    const Weak<engine::SceneObject> clicked(&button);
    button.FindOrAttachComponent<widgets::Button>()->onClick += [self, clicked] {
        if (const auto manager = self.Lock()) manager->RepairGame(clicked.Lock());
    };
}

engine::Routine CSStartPanelMgr::ShowRepairButton() {
    if (!mStartPanel) co_return;
    co_await engine::Seconds{kRepairOfferDelay};
    // The button is looked up after the wait, not before, since the panel may have been dropped in
    // those six seconds.
    if (const auto button = Child(kRepairButton)) button->SetActive(true);
}

engine::Routine CSStartPanelMgr::Repair() {
    if (!mStartPanel) co_return;
    Versions::InitializeOnLoad();
    const auto tipsObject = Child(kTips);
    const Ref<widgets::Label> tips = tipsObject ? tipsObject->FindComponent<widgets::Label>() : nullptr;
    // Read once before the loop, so that each update starts from the original text and the numbers
    // do not pile up. A progress of 0.256 shows as the text, three spaces and 25.60.
    const std::string baseText = tips ? tips->Text() : std::string();

    const Ref<ClearGameRes> clearing = Versions::ClearGameResAsync();
    while (!clearing->IsDone()) {
        clearing->Update();
        if (tips) tips->Text(Format("{0}   {1:0.00}", baseText, clearing->progress() * 100));
        // Gives the frame back between updates, so that the screen can show the new number.
        co_await engine::NextFrame{};
    }
    QuDaoInterface::Instance()->RestartGame();
}

}  // namespace qv
