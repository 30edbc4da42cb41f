using System;
using Engine;

// What an interface script does with name plates, countdowns and cooldowns in the world, and with the dynamic
// atlases.
static class WorldText {
    static void Main() {
        var plate = new SceneObject("plate");
        CSLabel label = plate.AttachComponent<CSLabel>();
        label.fontSize = 16;
        label.Alignment = CSLabel.LineAlignment.Right;
        label.Width = 400;
        label.mOutColor = new Color(1, 0, 0, 1);
        label.text = "world";
        Test.Report("label " + label.text + " " + (label.TextLength > 0) + " " + label.IsoutLine + " " +
                    (label.mOutColor.r == 1));
        label.Release();
        Test.Report("released " + label.text);

        var timer = new SceneObject("timer");
        CSTimeCD countdown = timer.AttachComponent<CSTimeCD>();
        countdown.ShowTimeWithFormat(75, null);
        Test.Report("countdown " + countdown.CDLabel.text + " " + countdown.cdTime);
        countdown.StopCountDown();

        var cooldown = new SceneObject("cooldown");
        new SceneObject("Schedule").GetTransform().SetParent(cooldown.GetTransform(), false);
        new SceneObject("Background").GetTransform().SetParent(cooldown.GetTransform(), false);
        CSFillCD fill = cooldown.AttachComponent<CSFillCD>();
        fill.Show(5, 10, null, "skill", false);
        Test.Report("cooldown " + (fill.Schedule != null) + " " + (fill.Background != null) + " " + fill.RemainTime +
                    " " + fill.TotalTime + " " + fill.Schedule.fillAmount + " " + fill.Schedule.SpriteName);
        fill.CleanResources();
        Test.Report("cleaned " + fill.RemainTime + " " + (fill.Schedule.Atlas == null));

        UIDynamicAtlasManager atlases = UIDynamicAtlasManager.Instance;
        atlases.InitIconAtlas();
        atlases.DestroyAtlases();
        Test.Report("atlases " + ReferenceEquals(UIDynamicAtlasManager.Instance, atlases));
    }
}
