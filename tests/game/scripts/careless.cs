using System;
using Engine;
using MainProject.QvFramework;

// Hands the client's helpers what a careless script might: nulls, numbers out of range, destroyed objects and a
// handler that raises its own notification.
public static class Careless {
    static void Try(string what, Func<object> call) {
        try {
            object result = call();
            Test.Report(what + ": " + (result == null ? "null" : result.ToString()));
        } catch (Exception error) {
            Test.Report(what + ": " + error.GetType().Name);
        }
    }

    public static void Run() {
        var bytes = new Engine.Array<byte>(8);
        Try("ReadInt of null", () => UtilityMainMath.ReadInt(null, 0));
        Try("ReadInt before the start", () => UtilityMainMath.ReadInt(bytes, -5));
        Try("ReadInt of the last three bytes", () => UtilityMainMath.ReadInt(bytes, 5));
        Try("ReadInt far past the end", () => UtilityMainMath.ReadInt(bytes, int.MaxValue));
        Try("a line of negative steps", () => UtilityMainMath.GetLinePointList(0, 0, 3, 3, -1));
        Try("a point in no polygon", () => UtilityMainMath.IsPointInPolygon(new Vector2(1, 1), null));
        Try("the table size of the least int", () => UtilityMainMath.TableSizeFor(int.MinValue));
        Try("bytes below zero", () => UtilityFrame.FormatBytes(long.MinValue));
        Try("the digest of no file", () => UtilityFrame.GetMD5HashFromFile(null));
        Try("a format short of arguments", () => CSString.Format("{0} {1}", new object[] { 1 }));
        Try("a colour of no kind", () => {
            Color color = UtilityColor.GetColor2((ColorType)1000);
            return color.r + " " + color.g + " " + color.b + " " + color.a;
        });

        Try("no schedule set", () => { Timer.Instance.SetSchedule((Schedule)null); return "set"; });
        Try("no schedule removed", () => { Timer.Instance.RemoveSchedule(null); return "removed"; });
        Try("an unknown timer removed", () => { CSTimer.Instance.remove_timer(-1); return "removed"; });
        Try("an unknown notification", () => { HotHanlderManager.Instance.SendEvent((HEvent)99); return "sent"; });
        Try("an unknown dispatcher", () => {
            var handle = new MainEventHanlderManager((MainEventHanlderManager.MainDispatchType)9);
            int heard = 0;
            handle.AddEvent(7, (id, data) => heard++);
            new MainEventHanlderManager().SendEvent(7);
            handle.UnRegAll();
            return heard;
        });
        Try("a notification that raises itself", () => {
            System.Action<int, object> again = null;
            again = (e, data) => HotHanlderManager.Instance.SendEvent(HEvent.H_OpenNpcFunc);
            HotHanlderManager.Instance.AddEvent(HEvent.H_OpenNpcFunc, again);
            try {
                HotHanlderManager.Instance.SendEvent(HEvent.H_OpenNpcFunc);
            } finally {
                HotHanlderManager.Instance.RemoveEvent(HEvent.H_OpenNpcFunc, again);
            }
            return "ended";
        });
        Try("no pool item", () => { CSObjectPoolMgr_Entity.RemoveItem(null); return "returned"; });
        Try("a spare of another class", () => { QWPoolManager.Push<Schedule>(new TimeSchedule()); return "kept"; });

        var gone = new SceneObject("gone");
        var deal = gone.AttachComponent<CSWaitFrameDeal>();
        EngineObject.DestroyImmediately(gone);
        Try("a clone of destroyed objects", () => UtilityObject.CloneObject(gone, gone));
        Try("work for a destroyed queue", () => { deal.Add("x", item => true, 1); deal.Remove("x"); return "queued"; });
    }
}
