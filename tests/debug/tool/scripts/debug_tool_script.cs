using System;
using Engine;

// The debug tool as the scripts reach it: the window on the hub's object, its page tree, the information pages'
// texts, the quality level, the stored preferences and the helpers.
static class DebugToolScript {
    static void Main() {
        var host = new SceneObject("CSDebug");
        DebugTool tool = DebugTool.OpenOn(host);
        Test.Report("visible " + DebugTool.visible + " open " + DebugTool.isOpen + " icon " + tool.iconRect.height);
        tool.minimize = false;
        Test.Report("open " + DebugTool.isOpen);
        tool.minimize = true;

        tool.AddPanel("Infomation/Scripted", new DebugQualityInfomationPanel());
        var group = new GUIPanelGroup();
        group.AddPanel("Quality", new DebugQualityInfomationPanel());
        group.AddPanel("Missing/Page", new DebugTimeInfomationPanel());
        Test.Report("pages " + string.Join(",", group.toolbarNames) + " of " + group.panels.Length + ", shown " +
                    group.selectPanel.panelName);

        var accelerometer = new DebugAccelerationInputInfomationPanel();
        var acceleration = new AccelerationEvent();
        acceleration.deltaTime = 0.5f;
        Test.Report(new DebugSystemInfomationPanel().GetBatteryLevelString(-1) + "; " +
                    new DebugGraphicsInfomationPanel().GetShaderLevelString(45) + "; " +
                    accelerometer.GetAccelerationEventString(acceleration));

        QualitySettings.onChanged += (level, expensive) => Test.Report("level " + level + " " + expensive);
        QualitySettings.SetQualityLevel(1, true);
        Test.Report("quality " + QualitySettings.names[QualitySettings.GetQualityLevel()] + " of " +
                    QualitySettings.names.Length);

        Test.Report(DebugToolUtil.GetSizeString(1536) + " " + DebugMemoryProfilerPanel.GetSizeString(1048576) + " " +
                    PathEx.Combine("a/", "b"));
        var shown = new PrefsBool("Scripted.show", true);
        shown.Set(false);
        Test.Report("prefs " + shown.key + " " + shown.value + " " + new PrefsBool("Scripted.show", true).value + " " +
                    new PrefsFloat("Scripted.x", 2.5f).value);
        bool on = shown;
        float x = new PrefsFloat("Scripted.x", 2.5f);
        Test.Report("converted " + on + " " + x);
        Test.Report("hooks " + DebugToolUtil.LUA_MASKCALL + DebugToolUtil.LUA_MASKRET + DebugToolUtil.LUA_MASKLINE +
                    DebugToolUtil.LUA_MASKCOUNT);
    }
}
