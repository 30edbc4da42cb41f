using System;
using System.IO;
using System.Runtime.CompilerServices;

static class ValueShapesProbe {
    // Calls the `count` of the StaticField record that the script passed, as native code does.
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern string Count(object field);
}

// A script's own pooled class: the pool makes it through its type.
class PooledData : IMainPoolData {
    public static string seen = "";
    public override void Dispose() { seen += "D"; }
    public override void Destroy() { seen += "X"; }
}

// Records with texts in arrays and in each other, date-times in a collection, a callback giving a number or null, a
// plain class of state, operations that take a type, and a field that holds one.
static class ValueShapes {
    static DebugConsolePanel.Node Node(string message) {
        return new DebugConsolePanel.Node { type = Engine.LogType.Warning, message = message, stackTrace = "at " + message };
    }

    static void RecordArrays() {
        var nodes = new[] {Node("a"), Node("b"), Node("a")};
        Test.Report("count " + DebugConsolePanel.Count(nodes, Node("a")) + " " + DebugConsolePanel.Count(nodes, Node("c"))
                    + " contains " + DebugConsolePanel.Contains(nodes, Node("b"), 1) + " "
                    + DebugConsolePanel.Contains(nodes, Node("b"), 2));
        var older = new DebugObjectProfilerPanel.TimeSample {
            time = 1, count = 5, size = 100,
            typeSamples = new[] {Type("A", 2, 40, new[] {Sample("a", 2, 40), Sample("gone", 1, 8)})}};
        var newer = new DebugObjectProfilerPanel.TimeSample {
            time = 2, count = 7, size = 150,
            typeSamples = new[] {Type("A", 3, 60, new[] {Sample("a", 3, 60)}), Type("B", 1, 9, new[] {Sample("b", 1, 9)})}};
        DebugObjectProfilerPanel.TimeSample change = DebugObjectProfilerPanel.CompareTimeSample(older, newer);
        string text = "change " + change.time + " " + change.count + " " + change.size;
        foreach (var type in change.typeSamples) {
            text += " " + type.type + type.count + "/" + type.size + "[";
            foreach (var sample in type.samples) text += sample.name + ":" + sample.desc + ":" + sample.count + " ";
            text = text.TrimEnd() + "]";
        }
        Test.Report(text);
    }

    static DebugObjectProfilerPanel.TypeSample Type(string name, int count, long size,
                                                    DebugObjectProfilerPanel.Sample[] samples) {
        return new DebugObjectProfilerPanel.TypeSample { type = name, count = count, size = size, samples = samples };
    }

    static DebugObjectProfilerPanel.Sample Sample(string name, int count, long size) {
        return new DebugObjectProfilerPanel.Sample { name = name, desc = name + "!", count = count, size = size };
    }

    static void DateTimes() {
        string folder = Path.Combine(Path.GetTempPath(), "value-shapes-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(Path.Combine(folder, "inner"));
        string file = Path.Combine(folder, "inner", "one.txt");
        File.WriteAllText(file, "1");
        File.SetLastWriteTime(file, new DateTime(2021, 3, 4, 5, 6, 7));
        try {
            var times = new FileCompress.RarClass().getAllFies(folder);
            foreach (var pair in times) {
                Test.Report("file " + Path.GetFileName(pair.Key) + " " + pair.Value.ToString("yyyy-MM-dd HH:mm:ss"));
            }
            Test.Report("count " + times.Count);
        } finally {
            Directory.Delete(folder, true);
        }
    }

    static void OptionalCallback() {
        int? counted = 3;
        var field = new DebugCollectionProfilerPanel.StaticField { className = "C", name = "n", count = () => counted };
        Test.Report("first " + ValueShapesProbe.Count(field));
        counted = null;
        Test.Report("then " + ValueShapesProbe.Count(field));
    }

    static void PlainClass() {
        var counter = new FPSCounter(1);
        foreach (float step in new[] {0.25f, 0.25f, 0.5f}) counter.Update(step);
        Test.Report("before " + counter.FPS());
        counter.Update(0.25f);
        Test.Report("fps " + counter.FPS() + " min " + counter.minFPS());
    }

    static void SetVoice() {
        var voice = new Engine.SceneObject("voice").AttachComponent<NHyperLink_Voice>();
        voice.PlayChatVoiceAction = (url, finished) => {
            Test.Report("play " + url);
            finished();
            return url == "a.amr";
        };
    }

    static void CallVoice() {
        var voice = Engine.SceneObject.Find("voice").FindComponent<NHyperLink_Voice>();
        bool played = voice.PlayChatVoiceAction("b.amr", () => Test.Report("finished by the native side"));
        Test.Report("played " + played);
    }

    static void HeldTypes() {
        var audio = new Engine.SceneObject("audio").AttachComponent<CSAudioMgr>();
        string seen = "none " + (audio.curNPCWinType == null);
        foreach (Type type in new[] {typeof(PooledData), typeof(CSAudio), typeof(Engine.SceneObject), typeof(string)}) {
            audio.curNPCWinType = type;
            seen += " " + (audio.curNPCWinType == type ? type.Name : "not " + audio.curNPCWinType);
        }
        audio.curNPCWinType = null;
        Test.Report(seen + " cleared " + (audio.curNPCWinType == null));
    }

    static void Types() {
        var pool = new CSMainPoolManager(typeof(PooledData), 2, true);
        IMainPoolData first = pool.Get();
        IMainPoolData second = pool.Get();
        Test.Report("made " + (first is PooledData) + " " + !ReferenceEquals(first, second) + " "
                    + UtilityMainObjectPool.GetTypeName(typeof(PooledData)));
        pool.Recycle(first);
        Test.Report("spare again " + ReferenceEquals(pool.Get(), first));
        pool.RecycleAll();
        CSMainPoolManager.DestroyPool(typeof(PooledData));
        Test.Report("seen " + PooledData.seen);
        CSObjectPoolMgr.CreateInstance(null);
        var holder = new Engine.SceneObject("holder");
        CSObjectPoolItem item = CSObjectPoolMgr.Instance.GetAndAddPoolItem_Class("pooled", holder, typeof(PooledData));
        CSObjectPoolItem other = CSObjectPoolMgr.Instance.GetAndAddPoolItem("other", holder, EPoolType.Normal, 2, false,
                                                                            typeof(PooledData));
        Test.Report("items " + (item.objParam is PooledData) + " " + (other.objParam is PooledData) + " "
                    + ReferenceEquals(item.go, holder));
    }
}
