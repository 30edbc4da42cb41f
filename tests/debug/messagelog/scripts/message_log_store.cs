using Engine;

// What the scripts reach of the message-log store, and of the list view that they put on their own widgets.
static class StoreScript {
    static void Main() {
        QNDebug.developerConsoleVisible = false;
        Test.Report("closed " + UIDebugInfo.BeginGroup("off", 0, false));
        QNDebug.developerConsoleVisible = true;

        bool opened = UIDebugInfo.BeginGroup("Server : id: 101112", 1, true);
        UIDebugInfo.AddMsgInfo(101112, "payload", true);
        UIDebugInfo.AddLog("角色名: 张三", 0);
        UIDebugInfo.AddLog("等级: 12", 0);
        UIDebugInfo.EndGroup();
        UIDebugInfo.AddLog("单行", 2);
        UIDebugInfo.GetGroupList();
        CSBetterList<UIDebugGroup> groups = UIDebugInfo.copyGroupDataList;
        UIDebugGroup first = groups[0];
        first.list[1].selected = true;
        Test.Report(opened + " " + groups.Count + " " + first.groupName + " " + first.msgData + " " +
                    first.msgServerToClient + " " + first.list.Count + " " + first.list[1].log + " " +
                    first.list[1].selected + " " + groups[1].list[0].log);

        UIDebugInfo.applyMsgHide = true;
        Test.Report("hidden " + UIDebugInfo.FrequencyMSG.Contains(100101) + " " +
                    UIDebugInfo.IsMsgBlocked(100101, "Heartbeat") + " " +
                    UIDebugInfo.popNameList[UIDebugInfo.selectPopIndex]);

        var view = new SceneObject("list").AttachComponent<UIDebugScrollServerMsg_Normal>();
        view.mark = new SceneObject("mark");
        UIDebugInfo.AddLog("新", 0);
        view.UpdateNeedUpdate();
        bool marked = view.mark.ActiveSelf;
        view.RefreshScroll(true);
        Test.Report("view " + marked + " " + view.mark.ActiveSelf + " " + UIDebugInfo.dataNeedUpdate + " " +
                    view.Search("张三"));
        view.SetBoxColliderEnable(false);
        view.Clear();
        Test.Report("cleared " + UIDebugInfo.copyGroupDataList.Count + " " + UIDebugInfo.autoRefresh + " " +
                    UIDebugInfo.isCheckDisableBoxCollider);

        var alpha = new SceneObject("alpha").AttachComponent<UIDebug_AdjustBgAlpha>();
        alpha.slider = new SceneObject("slider").AttachComponent<Widgets.Slider>();
        alpha.bg = new SceneObject("bg").AttachComponent<Widgets.Sprite>();
        alpha.bg2 = new SceneObject("bg2").AttachComponent<Widgets.Sprite>();
        UIDebugInfo.bgAlpha = 0.25f;
        alpha.Show();
        var filter = new SceneObject("filter").AttachComponent<UIDebug_FilterMsg>();
        filter.input = new SceneObject("input").AttachComponent<Widgets.TextInput>();
        UIDebugInfo.FilterMsg = "Bag";
        filter.Show();
        filter.input.Value = "Move";
        Test.Report("shown " + alpha.slider.Value + " " + alpha.bg2.Alpha + " " + filter.input.Value + " " +
                    UIDebugInfo.FilterMsg);
        UIDebugInfo.FilterMsg = "";
        UIDebugInfo.bgAlpha = 0.45f;
    }
}

// A group that keeps a message of the scripts' own, for a restart to leave behind.
static class KeptScript {
    static void Main() {
        UIDebugInfo.BeginGroup("kept", 0, false);
        UIDebugInfo.AddMsgInfo(7, new Satchel(), true);
        UIDebugInfo.AddLog("line", 0);
        UIDebugInfo.EndGroup();
    }
}
