/*
 * Draws a row of buttons in immediate mode and answers two of them with tips. OnCreated has to
 * obtain the area's id before OnGui passes it on. Draw describes the whole row again on each pass,
 * and a button's action runs in the pass where its call returns true.
 */
#include "debug/gm/gm_resource_log.h"

#include "engine/gui/gui.h"
#include "engine/world/application.h"
#include "ui/tips/ui_tips.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kButtonHeight = 50;
constexpr float kGap = 20;

}  // namespace

std::string GM_ResourceLog::ResourceLogPath() const {
    return engine::Application::PersistentFolder() + "/ResourceLog.txt";
}

// The tip texts are exact, spaces included.
void GM_ResourceLog::SaveLog_ResUpdate() {
    UITips::ShowRedTips("开始保存日志: SaveLog_ResUpdate");
    UITips::ShowRedTips("保存成功:SaveLog_ResUpdate");
}

void GM_ResourceLog::SaveLog_ResLoad() {
    UITips::ShowRedTips("开始保存日志 :SaveLog_ResLoad ");
    UITips::ShowRedTips("保存成功: SaveLog_ResLoad");
}

void GM_ResourceLogPanel::OnCreated() {
    Gui::Start();
    mAreaId = Gui::NewAreaId();
}

void GM_ResourceLogPanel::OnGui() {
    Gui::Area(mAreaId, {}, [this] { Draw(); });
}

void GM_ResourceLogPanel::Draw() {
    // One row holds two columns and the close button; each group is ended in the reverse order of
    // its start.
    Gui::BeginHorizontal();
    Gui::BeginVertical();
    // Nothing is run from here yet.
    Gui::Button("RunIL", 0, kButtonHeight);
    if (Gui::Button("SaveLog_ResUpdate", 0, kButtonHeight)) GM_ResourceLog::Instance()->SaveLog_ResUpdate();
    Gui::EndVertical();
    Gui::Space(kGap);
    Gui::BeginVertical();
    if (Gui::Button("SaveLog_ResLoad", 0, kButtonHeight)) GM_ResourceLog::Instance()->SaveLog_ResLoad();
    Gui::EndVertical();
    Gui::Space(kGap);
    // Draw goes on after this call, so the row is still ended in the pass that closes the panel.
    if (Gui::Button("Close", 0, kButtonHeight)) Destroy(Ref<GM_ResourceLogPanel>(this));
    Gui::EndHorizontal();
}

}  // namespace qv
