using System;
using Engine;

// One line for each shape of signature, as a script sees it.
static class Shapes {
    static void Report(string shape, object seen) { Test.Report(shape + ": " + seen); }

    static void OutAndRef() {
        int number = 1, mode = 9;
        SkillPlacementText.ReadType("5#2", ref number, ref mode);
        Report("ref int", number + " " + mode);
        SkillPlacementText.ReadType("7", ref number, ref mode);
        Report("ref int kept", number + " " + mode);

        string extension;
        string stem = PathEx.SplitExtenstion("a/b.txt", out extension);
        string none = "unset";
        PathEx.SplitExtenstion("a/b", out none);
        Report("out optional text", stem + " " + extension + " " + (none == null));

        Color parsed;
        bool red = Color.TryParseHex("#FF000080", out parsed);
        Color white;
        bool bad = Color.TryParseHex("nonsense", out white);
        Report("out record", red + " " + parsed.r + " " + parsed.g + " " + parsed.a.ToString("F2") + " " + bad + " " +
               (white == Color.White()));

        var velocity = new Vector3(10, 0, 0);
        Vector3 moved = QVUIMath.SpringDampen(ref velocity, 1, 0.5f);
        Report("ref record", (velocity.x < 10) + " " + (moved.x > 0));

        var parent = new SceneObject("parent");
        var child = new SceneObject("child");
        child.GetTransform().SetParent(parent.GetTransform());
        Transform slot = null;
        Transform found = UtilityObj.Get<Transform>(parent.GetTransform(), "child", ref slot);
        Transform kept = UtilityObj.Get<Transform>(parent.GetTransform(), "elsewhere", ref slot);
        Report("ref object", ReferenceEquals(slot, child.GetTransform()) + " " + ReferenceEquals(found, slot) + " " +
               ReferenceEquals(kept, slot));
    }

    // A record with texts crosses by copy: what the script changes in its copy stays its own.
    static void RecordsWithText() {
        var node = new DebugConsolePanel.Node();
        node.type = LogType.Error;
        node.message = "lost";
        node.stackTrace = "at here";
        string line = DebugConsolePanel.GetLogString(node);
        DebugConsolePanel.Node copy = node;
        copy.message = "changed";
        Report("record with text", line.Contains("lost") + " " + node.message + " " + copy.message + " " +
               (node == copy) + " " + (node == (DebugConsolePanel.Node)(object)node));

        var info = new NetInfo();
        info.msgId = 7;
        object boxed = info;
        var back = (NetInfo)boxed;
        Report("record with an object", back.msgId + " " + (back.obj == null));

        // Boxed into a native `Value` and back.
        var data = new SceneObject("data").AttachComponent<UIData>();
        info.obj = new move.PlayerMoveRequest();
        data.Data = info;
        var held = (NetInfo)data.Data;
        data.Data = new Vector3(1, 2, 3);
        Report("boxed records", held.msgId + " " + ReferenceEquals(held.obj, info.obj) + " " + data.Data);

        var offset = new MountEffectTableManager.TaWenPosition();
        offset.x = 3;
        Report("nested record", offset.x + " " + offset.y);
    }

    // The native object's record is read as a copy, and written back whole.
    static void HeldRecord(CommandBufferRenderPass pass) {
        Commandsetting setting = pass.setting;
        setting.passTag = "scripted";
        Report("held record", pass.setting.passTag + " " + setting.passTag);
        setting.passEvent = PassEvent.AfterRendering;
        pass.setting = setting;
    }

    static void Values() {
        var placed = new SceneObject("placed");
        Transform transform = placed.GetTransform();
        transform.LocalPosition = new Vector3(4, 5, 6);
        Matrix toWorld = transform.LocalToWorld;
        Vector3 corner = toWorld.MultiplyPoint(new Vector3(1, 1, 1));
        Report("matrix", toWorld.m03 + " " + toWorld[1, 3] + " " + corner + " " + (transform.WorldToLocal * toWorld == Matrix.identity));

        DateTime time = CSServerTime.StampToDateTime(1700000000123.0);
        Report("date-time", time.ToString("yyyy-MM-dd HH:mm:ss.fff") + " " + CSServerTime.DateTimeToStampForMilli(time));
        TimeSpan left = CSServerTime.GetSurplusTime(time, time.AddSeconds(90));
        Report("time span", left.TotalSeconds);

        Version before = AppUrlMain.updateVersion;
        AppUrlMain.updateVersion = new Version(1, 2, 3);
        Version after = AppUrlMain.updateVersion;
        AppUrlMain.updateVersion = before;
        Report("version", before + " " + after + " " + after.Build + " " + after.Revision);

        string padded = UtilityMain.StringConvertString("\uD83D\uDE00a", 5);
        Report("utf-16 text", padded.Length + " " + (padded == "00\uD83D\uDE00a"));

        var layers = new UILayerMgr();
        int? depth = layers.RecordedDepth("none");
        Report("optional number", depth.HasValue);

        var parameter = typeof(GUIPanel).GetMethod("DrawItem").GetParameters()[2];
        Report("defaulted argument", parameter.DefaultValue);

        Report("constants", CSCell.HALF_CELL_WIDTH + " " + CSCell.HALF_CELL_HIGH + " " + ScreenAdapterTools.kMaxTableBytes +
               " " + Platform.mPlatformType + " " + DebugObjectProfilerPanel.SHOW_TYPES.Length + " " +
               DebugObjectProfilerPanel.SHOW_TYPES[8] + " " + DebugConsolePanel.STACK_TRACEBACK.StartsWith("\n"));
    }

    static void Operators() {
        CSCell difference = new CSCell(5, 7) - new CSCell(2, 3);
        Report("object operator", difference.x + " " + difference.y);
        Color a = new Color(0, 0.5f, 1, 1);
        Color b = new Color(-0.0f, 0.5f, 1, 1);
        Report("record equality", (a == b) + " " + (a != Color.Red()) + " " + a.Equals(b) + " " +
               (a.GetHashCode() == b.GetHashCode()) + " " + a.Equals((object)"a"));
    }

    // Misuse gives the script an exception, never a crash.
    static void Misuse() {
        try {
            CSCell wrong = new CSCell(1, 1) - null;
            Report("null", wrong);
        } catch (ArgumentNullException error) {
            Report("null", error.ParamName);
        }
        var gone = new SceneObject("gone");
        Transform transform = gone.GetTransform();
        EngineObject.DestroyImmediately(gone);
        Transform slot = null;
        try {
            Report("destroyed", UtilityObj.Get<Transform>(transform, "child", ref slot) == null);
        } catch (Exception error) {
            Report("destroyed", error.GetType().Name);
        }
        try {
            Report("out of range", Matrix.identity[4, 0]);
        } catch (IndexOutOfRangeException) {
            Report("out of range", "refused");
        }
    }
}
