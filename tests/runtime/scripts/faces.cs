using System;
using System.Collections.Generic;
using System.Linq;
using Engine;

// A key with an equality of its own: two keys with one name are one key.
class Named {
    public readonly string name;
    public Named(string name) { this.name = name; }
    public override bool Equals(object other) {
        var named = other as Named;
        return named != null && named.name == name;
    }
    public override int GetHashCode() { return name.Length; }
    public override string ToString() { return name; }
}

// Its list points back at it: a cycle through a container that the collector must still break.
class Looped {
    public readonly CSBetterList<Looped> list = new CSBetterList<Looped>();
    public Looped() { list.Add(this); }
}

static class FaceScripts {
    static WeakReference weak;

    static string Join<T>(IEnumerable<T> items) { return string.Join(",", items.Select(item => item.ToString())); }

    // The native list arrives twice as one face; what each side writes, the other reads.
    static void Shared(Engine.List<int> list, object again) {
        Test.Report("same " + ReferenceEquals(list, again) + " " + Join(list));
        list[0] = 10;
        list.Add(4);
    }

    static void Refill(Engine.List<int> list) {
        UtilityMainMath.SplitStringToIntList("7,8", ',', list);
        Test.Report("after " + Join(list) + " sum " + list.Sum() + " evens " + Join(list.Where(n => n % 2 == 0)));
    }

    static void Walks() {
        var list = new Engine.List<string> { "a", "b" };
        try {
            foreach (string item in list) list.Add(item + "!");
        } catch (InvalidOperationException) {
            Test.Report("list modified " + list.Count);
        }
        var map = new Map<int, string>();
        map.Add(1, "one");
        map.Add(2, "two");
        try {
            foreach (var pair in map) map[3] = "three";
        } catch (InvalidOperationException error) {
            Test.Report("map " + error.Message);
        }
    }

    static void Keyed() {
        var map = new Map<Named, int>();
        map.Add(new Named("ab"), 1);
        map.Add(new Named("cd"), 2);
        map.Add(new Named("xyz"), 3);
        map[new Named("cd")] = 20;
        map.Remove(new Named("ab"));
        map.Add(new Named("efg"), 4);
        int found;
        Test.Report("keys " + map.Count + " " + map.ContainsKey(new Named("xyz")) + " " +
                    map.TryGetValue(new Named("zz"), out found) + " " + map[new Named("cd")]);
        // A removed entry's slot is the next one taken, so "efg" walks first.
        Test.Report("walk " + Join(map.Select(pair => pair.Key + "=" + pair.Value)));
        map.Begin();
        var cursor = new System.Collections.Generic.List<string>();
        while (map.Next()) cursor.Add(map.Key + ":" + map.Value);
        Test.Report("cursor " + Join(cursor) + " second " + map.GetKey(1) + " " + map.GetByIndex(1));
        try {
            foreach (var pair in map) map.Add(new Named(pair.Key.name + "+"), 0);
        } catch (InvalidOperationException error) {
            Test.Report("keyed " + error.Message);
        }
        try {
            map.Add(new Named("cd"), 5);
        } catch (ArgumentException) {
            Test.Report("duplicate refused");
        }
    }

    static void Queue(CSBetterQueue<int> queue) {
        queue.buffer[queue.popIndex] = 42;
        var own = new CSBetterQueue<int>();
        own.Push(1);
        own.Push(2);
        own.buffer[own.popIndex] = 7;
        Test.Report("own " + own.Pop() + " " + own.Pop() + " " + own.Pop() + " size " + own.size);
    }

    static void Loop() {
        weak = new WeakReference(new Looped());
    }

    static void ReportLoop() { Test.Report("looped alive " + weak.IsAlive); }

    // Native code takes the list; its objects must outlive every script reference to them.
    static object Hand() {
        var looped = new Looped();
        weak = new WeakReference(looped);
        return looped.list;
    }

    static void Back(CSBetterList<Looped> list) {
        Test.Report("back " + (list[0] != null && ReferenceEquals(list[0].list, list)) + " " +
                    ReferenceEquals(list.buffer[0], list[0]) + " alive " + weak.IsAlive);
    }

    static void Misuse() {
        var list = new Engine.List<int> { 1 };
        var map = new Map<string, int>();
        var named = new Map<Named, int>();
        Action[] cases = {
            () => { int n = list[5]; },
            () => list.Insert(-1, 0),
            () => { int n = map["absent"]; },
            () => map.Add(null, 1),
            () => named.Add(null, 1),
            () => UtilityMainMath.SplitStringToIntList("1", ',', null),
            // No list is a list without the cell.
            () => { if (CSMisc.IsInList(null, null)) throw new Exception("in no list"); },
            () => new CSBetterList<int>()[3] = 1,
            () => new Engine.Array<byte>(2)[2] = 1,
            () => new Engine.Array<int>(-1),
        };
        foreach (Action misuse in cases) {
            try {
                misuse();
                Test.Report("accepted");
            } catch (Exception error) {
                Test.Report(error.GetType().Name);
            }
        }
    }

    static void Others() {
        var set = new Engine.Set<string>();
        Test.Report("set " + set.Add("a") + " " + set.Add("a") + " " + set.Add("b") + " " + set.Contains("b") + " " +
                    Join(set));
        var names = new Engine.Set<Named> { new Named("x"), new Named("x"), new Named("yy") };
        var dictionary = new Engine.Dictionary<long, Named>();
        dictionary[5] = new Named("five");
        dictionary.Add(6, null);
        Test.Report("dictionary " + names.Count + " " + dictionary[5] + " " + (dictionary[6] == null) + " " +
                    Join(dictionary.Keys));
        var bytes = new Engine.Array<byte>(4);
        bytes[0] = 1;
        bytes[3] = 255;
        Test.Report("bytes " + Join(bytes) + " " + UtilityMainMath.ReadInt(bytes, 0));
        var polygon = new Engine.List<Vector2> { new Vector2(0, 0), new Vector2(4, 0), new Vector2(0, 4) };
        Test.Report("records " + polygon[1].x + " " + UtilityMainMath.IsPointInPolygon(new Vector2(1, 1), polygon) + " " +
                    UtilityMainMath.IsPointInPolygon(new Vector2(5, 5), polygon));
        // Spans and vectors are copies, as arrays.
        Test.Report("arrays " + string.Join("|", UtilityMainMath.StrToStrArr("a,b", ',')) + " " +
                    CSString.CombineString(new[] { "x", "y" }) + " " + CSString.Format("{0}-{1}", new object[] { 1, "two" }));
        var numbers = new Engine.List<int> { 3, 1, 2 };
        numbers.Sort((a, b) => a - b);
        var longest = new CSBetterList<Named> { new Named("b"), new Named("ccc"), new Named("aa"), new Named("d") };
        longest.Sort((a, b) => b.name.Length - a.name.Length);
        Test.Report("sorted " + Join(numbers) + " " + Join(longest));
        var gone = new SceneObject("gone");
        EngineObject.DestroyImmediately(gone);
        var objects = new Engine.List<SceneObject> { gone };
        Test.Report("destroyed " + ReferenceEquals(objects[0], gone) + " " + (bool)objects[0]);
        var nested = UtilityMainMath.SplitStringToIntLists("1,2;3", ';', ',');
        Test.Report("nested " + nested.Count + " " + Join(nested[0]) + " " + ReferenceEquals(nested[1], nested[1]));
    }
}
