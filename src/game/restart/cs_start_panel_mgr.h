#pragma once

#include "core/singleton.h"
#include "engine/world/routine.h"

namespace qv::engine {
class SceneObject;
}

namespace qv {

/// The first screen, from start-up until the scripts have a panel of their own up. After six seconds it offers a
/// repair, which deletes the downloaded resources and starts the application again.
class QV_SCRIPT CSStartPanelMgr final : public Singleton<CSStartPanelMgr> {
public:
    /// The panel, under "UI Root"; null before `ShowPanel` and after `DestroyStartPanel`.
    QV_PROPERTY const Ref<engine::SceneObject>& startPanel() const { return mStartPanel; }
    /// Whether the repair button has been clicked.
    QV_PROPERTY bool isClickRepair() const { return mIsClickRepair; }

    /// Puts the packaged panel "UIStartPanel" under "UI Root", if both are there. Not while `CSGame` loads resources
    /// from the local folder.
    void ShowPanel();
    /// The click of the repair button "root/repair". Only the first click counts. While it runs, the label
    /// "root/CheckingUpdate/Tips" shows its text and the progress in percent.
    void RepairGame(const Ref<engine::SceneObject>& go);
    /// Removes the panel, stops its routines, clears `CSRestartInfo` and drops this instance. From the download panel
    /// (`isDownPanel`) it changes nothing during a restart.
    void DestroyStartPanel(bool isDownPanel);

private:
    Ref<engine::SceneObject> Child(std::string_view path) const;
    /// Has a click of the object's button, which it is given if it has none, start the repair.
    void ListenForRepair(engine::SceneObject& button);

    engine::Routine ShowRepairButton();
    engine::Routine Repair();

    Ref<engine::SceneObject> mStartPanel;
    Ref<engine::RunningRoutine> mRepairRoutine;
    Ref<engine::RunningRoutine> mShowButtonRoutine;
    bool mIsClickRepair = false;
};

}  // namespace qv
