using System;
using System.Collections;
using System.Collections.Generic;
using System.Linq;
using Engine;

// A script's own class, equal only to itself.
class Thing {
    public readonly string name;
    public Thing(string name) { this.name = name; }
}

// Three items of one element type, a < b < c, and how a report names them.
abstract class Kind {
    public readonly string name;
    protected Kind(string name) { this.name = name; }
    public abstract string Run(IFace face);
}

// A face's operations over items of any kind.
interface IFace {
    string Run<T>(Kind<T> kind);
}

sealed class Kind<T> : Kind {
    public readonly T a, b, c;
    readonly Func<T, string> label;

    public Kind(string name, T a, T b, T c, Func<T, string> label) : base(name) {
        this.a = a;
        this.b = b;
        this.c = c;
        this.label = label;
    }

    // "-" for the default value and for anything else.
    public string L(T item) {
        var equality = EqualityComparer<T>.Default;
        // The host keeps no null text: a text slot that was never set reads as the empty one.
        if (equality.Equals(item, default(T)) || "".Equals(item)) return "-";
        return equality.Equals(item, a) || equality.Equals(item, b) || equality.Equals(item, c) ? label(item) : "?";
    }
    public string J(IEnumerable<T> items) { return string.Join(",", items.Select(L)); }
    public int Order(T left, T right) { return string.CompareOrdinal(label(left), label(right)); }

    public override string Run(IFace face) { return face.Run(this); }
}

static class ContainerFaces {
    static readonly Kind[] kinds = {
        new Kind<int>("int", 1, 2, 3, n => "abc"[n - 1].ToString()),
        new Kind<string>("text", "a", "b", "c", s => s),
        new Kind<Thing>("class", new Thing("a"), new Thing("b"), new Thing("c"), t => t.name),
        new Kind<CSMisc.Dot2>("record", new CSMisc.Dot2(1, 7), new CSMisc.Dot2(2, 7), new CSMisc.Dot2(3, 7),
                              d => "abc"[d.x - 1].ToString()),
    };

    // Each face over each kind of element: one line each, or the exception that the face raised.
    static void Faces() {
        var faces = new Tuple<string, IFace>[] {
            Tuple.Create("List", (IFace)new Sequences.ListFace()),
            Tuple.Create("Array", (IFace)new Sequences.ArrayFace()),
            Tuple.Create("CSBetterList", (IFace)new Sequences.BetterListFace()),
            Tuple.Create("CSBetterQueue", (IFace)new Sequences.QueueFace()),
            Tuple.Create("Set", (IFace)new Keyed.SetFace()),
            Tuple.Create("Dictionary", (IFace)new Keyed.DictionaryFace()),
            Tuple.Create("Map", (IFace)new Keyed.MapFace()),
            Tuple.Create("CSBetterDic", (IFace)new Keyed.BetterDicFace()),
            Tuple.Create("MultiDictionary", (IFace)new Keyed.MultiFace()),
        };
        foreach (var face in faces) {
            foreach (Kind kind in kinds) {
                string line;
                try {
                    line = kind.Run(face.Item2);
                } catch (Exception error) {
                    line = error.GetType().Name + " " + error.Message;
                }
                Test.Report(face.Item1 + " " + kind.name + ": " + line);
            }
        }
    }

    // The client's own tables of a nested record, read before the script has made one of its own.
    static void NestedRecords() {
        Test.Report("dirList " + CSMisc.dirList.Count + " " + string.Join(" ", CSMisc.dirList.Select(d => d.x + "," + d.y)) +
                    " first " + CSMisc.dirList[0].x + "," + CSMisc.dirList[0].y);
        CSMisc.Dot2 step;
        bool found = CSMisc.dirMove.TryGetValue(3, out step);
        Test.Report("dirMove " + CSMisc.dirMove[2].x + "," + CSMisc.dirMove[2].y + " " + found + " " + step.x + "," +
                    step.y + " " + CSMisc.dirMove.Values.Count(d => d.y == -1));
        var own = new Engine.List<CSMisc.Dot2>();
        own.Add(new CSMisc.Dot2(4, 5));
        foreach (CSMisc.Dot2 step2 in CSMisc.dirList.Take(2)) own.Add(step2);
        Test.Report("own " + string.Join(" ", own.Select(d => d.x + "," + d.y)) + " " + own.IndexOf(new CSMisc.Dot2(1, -1)));
    }

    // The views of a map are live: they count, search and walk what the map holds at each call.
    static void LiveViews() {
        var map = new Map<string, int>();
        map.Add("a", 1);
        Map<string, int>.KeyCollection keys = map.Keys;
        Map<string, int>.ValueCollection values = map.Values;
        map.Add("b", 2);
        map["c"] = 3;
        Test.Report("map views " + keys.Count + " " + string.Join(",", keys) + " " + string.Join(",", values) + " " +
                    keys.Contains("c") + " " + values.Contains(2) + " " + values.Contains(9) + " " +
                    ReferenceEquals(map.Keys, map.Keys));
        var walk = keys.GetEnumerator();
        walk.MoveNext();
        map.Remove("a");
        Test.Report("stale " + Raised(() => walk.MoveNext()));
        Test.Report("read-only " + Raised(() => keys.Add("x")) + " " + Raised(() => values.Clear()) + " " +
                    Raised(() => keys.Remove("b")) + " " + map.Count);
        var copied = new string[4];
        keys.CopyTo(copied, 1);
        Test.Report("copied " + string.Join(",", copied.Select(key => key ?? "-")) + " " +
                    Raised(() => keys.CopyTo(new string[2], 1)) + " " + Raised(() => values.CopyTo(null, 0)));

        var dictionary = new Engine.Dictionary<int, Thing>();
        var dictionaryKeys = dictionary.Keys;
        ICollection<Thing> dictionaryValues = dictionary.Values;
        var thing = new Thing("t");
        dictionary[7] = thing;
        Test.Report("dictionary views " + dictionaryKeys.Count + " " + string.Join(",", dictionaryKeys) + " " +
                    dictionaryValues.Contains(thing) + " " + dictionaryValues.Contains(new Thing("t")));
    }

    // A map made for a capacity, as a copy of a dictionary, from a list of keys and one of values, or with a comparer.
    static void MapConstructors() {
        var small = new Map<string, int>(0);
        small.Add("a", 1);
        small.Add("b", 2);
        small.Add("c", 3);
        small.Remove("b");
        small.Add("d", 4);
        var copy = new Map<string, int>(small);
        copy.Add("e", 5);
        Test.Report("capacity " + Walk(small) + " copy " + Walk(copy) + " " + Raised(() => new Map<string, int>(-1)));

        var things = new Engine.Dictionary<int, Thing>();
        things[2] = new Thing("two");
        things[1] = new Thing("one");
        var byThing = new Map<int, Thing>(things);
        Test.Report("from a dictionary " + string.Join(",", byThing.Select(pair => pair.Key + pair.Value.name)) + " " +
                    ReferenceEquals(byThing[1], things[1]) + " " +
                    Raised(() => new Map<int, Thing>((IDictionary<int, Thing>)null)));

        var paired = new Map<string, int>(new Engine.List<string> { "y", "x" }, new[] { 7, 8 });
        Test.Report("from lists " + Walk(paired) + " " +
                    Raised(() => new Map<string, int>(new[] { "x" }, new[] { 1, 2 })) + " " +
                    Raised(() => new Map<string, int>(new[] { "x", "x" }, new[] { 1, 2 })));

        var anyCase = new Map<string, int>(StringComparer.OrdinalIgnoreCase);
        anyCase.Add("Gold", 1);
        anyCase["GOLD"] += 4;
        var byLastDigit = new Map<int, string>(4, new LastDigit());
        byLastDigit[13] = "a";
        byLastDigit[3] = "b";
        byLastDigit.Add(7, "c");
        var plain = new Map<int, string>((IEqualityComparer<int>)null);
        plain[13] = "a";
        plain[3] = "b";
        Test.Report("by a comparer " + Walk(anyCase) + " " + anyCase.ContainsKey("gold") + " " + Walk(byLastDigit) + " " +
                    byLastDigit.ContainsKey(23) + byLastDigit.Remove(17) + " " + Walk(byLastDigit) + " " +
                    Raised(() => byLastDigit.Add(33, "d")) + " plain " + Walk(plain) + " " +
                    Raised(() => new Map<int, string>(-1, new LastDigit())));

        var copyAnyCase = new Map<string, int>(small, StringComparer.OrdinalIgnoreCase);
        copyAnyCase["A"] += 10;
        var tens = new Map<int, string>();
        tens[13] = "a";
        tens[23] = "b";
        Test.Report("copy by a comparer " + Walk(copyAnyCase) + " " + Walk(new Map<int, string>(tens, null)) + " " +
                    Raised(() => new Map<int, string>(tens, new LastDigit())) + " " +
                    Raised(() => new Map<int, string>(null, new LastDigit())));
    }

    // Two numbers are the same key when they end in the same digit.
    sealed class LastDigit : IEqualityComparer<int> {
        public bool Equals(int x, int y) { return x % 10 == y % 10; }
        public int GetHashCode(int x) { return x % 10; }
    }

    // Keys of every kind that the client's maps take, and a walk that has ended, which keeps its last pair.
    static void MapKeys() {
        var byId = new Map<uint, Thing>();
        byId.Add(7u, new Thing("seven"));
        var counts = new Map<uint, long>();
        counts[1u] = 10;
        counts[1u] += 5;
        var bySize = new Map<float, string>();
        bySize.Add(0.5f, "half");
        var letters = new Map<char, char>();
        letters.Add('a', 'z');
        letters['b'] = 'y';
        var named = new Map<int, string>();
        named[1] = null;
        named[2] = "two";
        Test.Report("null text " + named.ContainsValue(null) + named.Values.Contains(null) + named.Values.Contains("two") +
                    named.Values.Contains("three"));
        Test.Report("keys " + byId[7u].name + " " + counts[1u] + " " + bySize[0.5f] + " " +
                    string.Join(",", letters.Select(pair => pair.Key + ">" + pair.Value)) + " " +
                    Raised(() => { Thing absent = byId[8u]; }));

        var walk = letters.GetEnumerator();
        while (walk.MoveNext()) {}
        Test.Report("ended " + walk.Current.Key + walk.Current.Value + " " + walk.MoveNext() + walk.Current.Key);
        walk.Reset();
        walk.MoveNext();
        string again = walk.Current.Key + " " + walk.MoveNext() + walk.Current.Key;
        letters['a'] = 'z';
        Test.Report("reset " + again + " " + Raised(() => walk.Reset()) + " " + walk.Current.Key);
    }

    // A map's walk and its views' walks, typed and untyped: off an entry, after a change and after Dispose.
    static void MapWalks() {
        var map = new Map<string, int>();
        map.Add("a", 1);
        map.Add("b", 2);
        var walk = map.GetEnumerator();
        string before = UntypedOf(walk);
        walk.MoveNext();
        string on = UntypedOf(walk);
        walk.Dispose();
        Test.Report("map walk " + before + " " + on + " disposed " + Keyed.Raised(() => walk.MoveNext()) + " " +
                    Keyed.Raised(() => walk.Reset()) + " " + UntypedOf(walk) + " " + walk.Current.Key + " " +
                    Keyed.Raised(() => walk.Dispose()));

        var ended = map.GetEnumerator();
        while (ended.MoveNext()) {}
        string past = UntypedOf(ended);
        ended.Reset();
        string reset = UntypedOf(ended) + " " + ended.Current.Key;
        ended.MoveNext();
        string again = UntypedOf(ended);
        map["a"] = 1;
        Test.Report("ended " + past + " reset " + reset + " again " + again + " changed " + UntypedOf(ended));

        var keys = map.Keys.GetEnumerator();
        var values = map.Values.GetEnumerator();
        string offEntry = UntypedOf(keys) + " " + UntypedOf(values);
        keys.MoveNext();
        values.MoveNext();
        string onEntry = UntypedOf(keys) + UntypedOf(values);
        keys.Dispose();
        values.Dispose();
        Test.Report("views " + offEntry + " " + onEntry + " disposed " + Keyed.Raised(() => keys.MoveNext()) + " " +
                    Keyed.Raised(() => values.Reset()) + " " + UntypedOf(keys) + " " + keys.Current + values.Current);

        // A foreach disposes its walk at the end, and a later one starts afresh.
        string walked = "";
        foreach (var pair in map) walked += pair.Key;
        foreach (string key in map.Keys) walked += key;
        Test.Report("foreach " + walked);

        // A copy taken in mid-walk walks on by itself, and still sees the map change.
        var copied = map.GetEnumerator();
        copied.MoveNext();
        var copy = copied;
        copied.MoveNext();
        bool stepped = copy.MoveNext();
        string copies = "copy " + copied.Current.Key + " " + stepped + copy.Current.Key + " " + UntypedOf(copy);
        copy.Dispose();
        copies += " " + copied.MoveNext();
        copied.Reset();
        copied.MoveNext();
        var behind = copied;
        copied.MoveNext();
        map.Remove("a");
        Test.Report(copies + " " + Raised(() => behind.MoveNext()));
    }

    // The walks of the lists that keep their storage go as the lists' own cursor.
    static void StorageWalks() {
        var list = new CSBetterList<string> { "a", "b" };
        var walk = list.GetEnumerator();
        string seen = "";
        walk.MoveNext();
        list.Add("c");
        while (walk.MoveNext()) seen += walk.Current;
        list.Add("d");
        list.Add("e");
        Test.Report("list " + seen + " ended " + walk.MoveNext() + walk.Current + " " +
                    Keyed.Raised(() => walk.Reset()) + " " + UntypedOf(walk));

        var queue = new CSBetterQueue<int>();
        queue.Push(1);
        queue.Push(2);
        var next = queue.GetEnumerator();
        while (next.MoveNext()) {}
        queue.Push(3);
        Test.Report("queue ended " + next.MoveNext() + next.Current + " " + Keyed.Raised(() => next.Reset()));

        // Other lists' walks still start again.
        var plain = new Engine.List<int> { 4 };
        var restart = plain.GetEnumerator();
        restart.MoveNext();
        restart.MoveNext();
        restart.Reset();
        Test.Report("plain " + restart.Current + " " + restart.MoveNext() + restart.Current);
    }

    // The lists check none of their callbacks and sources up front; a queue's written push position wraps.
    static void UncheckedArguments() {
        var one = new CSBetterList<int> { 1 };
        var two = new CSBetterList<int> { 2, 1 };
        var queue = new CSBetterQueue<int>();
        Test.Report("sort " + Keyed.Raised(() => one.Sort(null)) + " " + Keyed.Raised(() => two.Sort(null)) + " add " +
                    Keyed.Raised(() => two.AddRange((CSBetterList<int>)null)) + " push " +
                    Keyed.Raised(() => queue.PushRange((CSBetterList<int>)null)));

        for (int item = 1; item <= 4; ++item) queue.Push(item);
        queue.Pop();
        queue.Pop();
        // One past the storage: the next push goes one slot on from there, modulo the storage's length.
        queue.pushIndex = queue.buffer.Count;
        queue.Push(9);
        Test.Report("wrapped " + queue.pushIndex + " " + queue.buffer[1]);

        // A pair is looked for by the given value's own equality.
        var values = new Map<string, Lenient>();
        values["k"] = new Lenient(false);
        ICollection<KeyValuePair<string, Lenient>> pairs = values;
        Test.Report("pair " + pairs.Contains(new KeyValuePair<string, Lenient>("k", new Lenient(true))));
    }

    // Equal to anything when lenient, to nothing otherwise.
    sealed class Lenient {
        readonly bool lenient;
        public Lenient(bool lenient) { this.lenient = lenient; }
        public override bool Equals(object other) { return lenient; }
        public override int GetHashCode() { return 0; }
    }

    // What the untyped Current gives, or the exception that it raises.
    static string UntypedOf<E>(E walk) where E : IEnumerator {
        try {
            return Convert.ToString(walk.Current);
        } catch (Exception error) {
            // The disposed error's message names no object, and so is the runtime's own.
            if (error is ObjectDisposedException) return error.GetType().Name;
            return error.GetType().Name + "(" + error.Message + ")";
        }
    }

    static string Walk(Map<string, int> map) { return string.Join(",", map.Select(pair => pair.Key + pair.Value)); }
    static string Walk(Map<int, string> map) { return string.Join(",", map.Select(pair => pair.Key + pair.Value)); }

    // Lists inside a map of lists hold the map's script objects: adding through one of them must keep the others'.
    static void ManyObjects() {
        var multi = new MultiDictionary<string, Thing>();
        Engine.Dictionary<string, Engine.List<Thing>> lists = multi.GetDictionary();
        for (int index = 0; index < 12; ++index) multi.Add("k" + index % 3, new Thing("t" + index));
        Engine.List<Thing> first = lists["k0"];
        for (int index = 12; index < 40; ++index) first.Add(new Thing("t" + index));
        multi.Remove("k1");
        for (int index = 40; index < 60; ++index) multi.Add("k2", new Thing("t" + index));
        GC.Collect();
        GC.WaitForPendingFinalizers();
        foreach (var pair in lists) Test.Report(pair.Key + " " + string.Join(",", pair.Value.Select(thing => thing.name)));
    }

    // Equal when named alike.
    sealed class Twin {
        public readonly string name;
        public Twin(string name) { this.name = name; }
        public override bool Equals(object other) {
            var twin = other as Twin;
            return twin != null && twin.name == name;
        }
        public override int GetHashCode() { return name.GetHashCode(); }
    }

    // Entries 1 and 3 hold equal values: a change to entry 3 acts on the first place of the value list that holds an
    // equal value, by the values' own equality, as it does with equal numbers.
    static void EqualValues() {
        var first = new Twin("a");
        var second = new Twin("a");
        var covered = Twins(first, second);
        covered.Add(3, new Twin("c"), true);
        var removed = Twins(first, second);
        removed.Remove(3);
        var stored = Twins(first, second);
        stored[3] = new Twin("d");
        Test.Report("covered " + Names(covered) + " " + ReferenceEquals(covered.GetValue(2), second) +
                    ReferenceEquals(covered[1], first) + " removed " + Names(removed) + " " +
                    ReferenceEquals(removed.GetValue(1), second) + " stored " + Names(stored) + " " +
                    ReferenceEquals(stored.GetValue(1), second));
    }

    static CSBetterDic<int, Twin> Twins(Twin first, Twin second) {
        var dic = new CSBetterDic<int, Twin>(true, true);
        dic.Add(1, first, false);
        dic.Add(2, new Twin("b"), false);
        dic.Add(3, second, false);
        return dic;
    }

    static string Names(CSBetterDic<int, Twin> dic) {
        return string.Join(",", Enumerable.Range(0, dic.Count).Select(index => dic.GetValue(index).name));
    }

    // A key of a dictionary that keeps its lists, whose equality runs the script's `meddle` once.
    sealed class Meddler {
        public readonly int id;
        public Action meddle;
        public Meddler(int id) { this.id = id; }
        public override bool Equals(object other) {
            Action once = meddle;
            meddle = null;
            if (once != null) once();
            var key = other as Meddler;
            return key != null && key.id == id;
        }
        public override int GetHashCode() { return id; }
    }

    // A removal looks for the stored key by the keys' equality, which here grows the dictionary under the search.
    static void MeddlingKey() {
        var dic = new CSBetterDic<Meddler, int>(true, true);
        var first = new Meddler(1);
        dic.Add(first, 1, false);
        first.meddle = () => {
            for (int id = 2; id < 40; ++id) dic.Add(new Meddler(id), id, false);
        };
        string removed = Raised(() => dic.Remove(new Meddler(1)));
        Test.Report("meddled " + removed + " " + dic.Count + " " + dic.ContainsKey(new Meddler(1)) + " " +
                    dic.GetKey(0).id + " " + dic.GetValue(38));
    }

    // The list of a removed key waits, emptied, for the next new key; what the script puts in it meanwhile stays.
    static void WaitingList() {
        var multi = new MultiDictionary<string, Thing>();
        multi.Add("x", new Thing("x0"));
        multi.Add("y", new Thing("y0"));
        Engine.List<Thing> waiting = multi.GetDictionary()["x"];
        multi.Remove("x");
        waiting.Add(new Thing("kept"));
        for (int index = 1; index < 40; ++index) multi.Add("y", new Thing("y" + index));
        Test.Report("waiting " + waiting.Count + " " + waiting[0].name + " " + multi.GetDictionary()["y"].Count);
        multi.Add("z", new Thing("z0"));
        Test.Report("reused " + ReferenceEquals(waiting, multi.GetDictionary()["z"]) + " " +
                    string.Join(",", waiting.Select(thing => thing.name)));

        // Clearing drops the lists: one that the script kept is its own from then on.
        var cleared = new MultiDictionary<string, Thing>();
        cleared.Add("a", new Thing("a0"));
        Engine.List<Thing> held = cleared.GetDictionary()["a"];
        cleared.Clear();
        for (int index = 0; index < 40; ++index) cleared.Add("b", new Thing("b" + index));
        Test.Report("cleared " + held.Count + " " + held[0].name + " " + cleared.Count);
    }

    // A list that holds the script's objects of its own, or of another map of lists, and that the script stores in a
    // map of lists, still gives its own objects, from there and from the other map too.
    static void ForeignList() {
        var multi = new MultiDictionary<string, Thing>();
        multi.Add("x", new Thing("x0"));
        var mine = new Engine.List<Thing>();
        mine.Add(new Thing("m0"));
        mine.Add(null);
        multi.GetDictionary()["q"] = mine;
        mine.Add(new Thing("m2"));
        Test.Report("stored " + Names(mine) + " " + Names(multi.GetDictionary()["q"]) + " " +
                    Names(multi.GetDictionary()["x"]));

        var other = new MultiDictionary<string, Thing>();
        for (int index = 0; index < 3; ++index) other.Add("o", new Thing("o" + index));
        other.GetDictionary()["x"] = multi.GetDictionary()["x"];
        for (int index = 0; index < 40; ++index) multi.Add("y", new Thing("y" + index));
        for (int index = 0; index < 40; ++index) other.Add("p", new Thing("p" + index));
        Test.Report("shared " + Names(other.GetDictionary()["x"]) + " " + Names(multi.GetDictionary()["x"]) + " " +
                    Names(other.GetDictionary()["o"]) + " " + multi.GetDictionary()["y"][39].name + " " +
                    other.GetDictionary()["p"][39].name);
    }

    // A storage of the script's own objects that the script gives a list that keeps its storage.
    static void OwnStorage() {
        var better = new CSBetterList<Thing>();
        better.Add(new Thing("b0"));
        var own = new Engine.List<Thing>();
        own.Add(new Thing("s0"));
        own.Add(new Thing("s1"));
        better.buffer = own;
        better.size = 2;
        Test.Report("storage " + better[0].name + better[1].name + " " + Names(own) + " " + Names(better.buffer));
    }

    static string Names(IEnumerable<Thing> things) {
        return string.Join(",", things.Select(thing => thing == null ? "-" : thing.name));
    }

    static string Raised(Action action) {
        try {
            action();
            return "none";
        } catch (Exception error) {
            var argument = error as ArgumentException;
            return error.GetType().Name + "(" + (argument != null && !string.IsNullOrEmpty(argument.ParamName) ? argument.ParamName : error.Message) + ")";
        }
    }
}

static class Sequences {
    internal sealed class ListFace : IFace { public string Run<T>(Kind<T> k) { return List(k); } }
    internal sealed class ArrayFace : IFace { public string Run<T>(Kind<T> k) { return Array(k); } }
    internal sealed class BetterListFace : IFace { public string Run<T>(Kind<T> k) { return BetterList(k); } }
    internal sealed class QueueFace : IFace { public string Run<T>(Kind<T> k) { return Queue(k); } }

    internal static string List<T>(Kind<T> k) {
        var list = new Engine.List<T> { k.c, k.a, k.b };
        string walked = k.J(list) + " [1]=" + k.L(list[1]) + " at(b)=" + list.IndexOf(k.b) + " has(a)=" + list.Contains(k.a);
        list.Sort(k.Order);
        string sorted = k.J(list);
        list.Reverse();
        string reversed = k.J(list);
        bool removed = list.Remove(k.b);
        list.RemoveAt(0);
        list.Insert(0, k.c);
        return walked + " sorted " + sorted + " reversed " + reversed + " removed " + removed + " left " + k.J(list);
    }

    internal static string Array<T>(Kind<T> k) {
        var array = new Engine.Array<T>(3);
        array[0] = k.c;
        array[1] = k.a;
        return k.J(array) + " at(a)=" + array.IndexOf(k.a) + " has(b)=" + array.Contains(k.b) + " length " + array.Length;
    }

    // What the two lists that keep their storage share, from the items c, a, b.
    static string Shared<T>(Kind<T> k, StorageKeepingFace<T> list) {
        string walked = k.J(list) + " [1]=" + k.L(list[1]) + " at(b)=" + list.IndexOf(k.b) + " has(a)=" + list.Contains(k.a);
        string found = k.L(list.Find(item => k.L(item) == "a")) + k.L(list.Find((item, label) => k.L(item) == (string)label, "b")) +
                       k.L(list.Find(item => false));
        var into = new CSBetterList<T> { k.c, k.c, k.c, k.c };
        list.FindAll(item => k.L(item) != "b", into);
        string all = k.J(into);
        list.FindAll((item, label) => k.L(item) == (string)label, "c", into);
        all += "|" + k.J(into);
        string range = k.J(list.GetRange(-2, 4, into)) + "|" + k.J(list.GetRange(1, 0, into)) + "|" +
                       k.J(list.GetRange(2, int.MaxValue, into));
        CSBetterList<T>.CompareFunc order = k.Order;
        list.Sort(order);
        string sorted = k.J(list);
        list.Reverse();
        string reversed = k.J(list);
        bool removed = list.Remove(k.b);
        bool again = list.Remove(k.b);
        list.RemoveAt(0);
        list.RemoveAt(5);
        list.Insert(0, k.b);
        list.Insert(-1, k.c);
        string inserted = k.J(list);
        list.RemoveRange(1);
        return walked + " find " + found + " all " + all + " range " + range + " sorted " + sorted + " reversed " +
               reversed + " removed " + removed + again + " inserted " + inserted + " cut " + k.J(list) + " spare " +
               k.L(list.GetUselessData()) + k.L(list.PoolItem());
    }

    internal static string BetterList<T>(Kind<T> k) {
        var list = new CSBetterList<T> { k.c };
        list.AddRange(new Engine.List<T> { k.a });
        list.AddRange(new CSBetterList<T> { k.b });
        string line = Shared(k, list);
        var twice = new CSBetterList<T> { k.a, k.b };
        twice.AddRange(twice);
        twice.Insert(1, new CSBetterList<T> { k.c, k.c });
        return line + " doubled " + k.J(twice);
    }

    internal static string Queue<T>(Kind<T> k) {
        var queue = new CSBetterQueue<T>();
        queue.Push(k.b);
        queue.PushRange(new CSBetterList<T> { k.c, k.a });
        queue.PushRange(new Engine.List<T> { k.b });
        // The ring now starts at slot 1: the list operations count from the oldest item.
        string ring = "popped " + k.L(queue.Pop()) + " at " + queue.popIndex + " ";
        return ring + Shared(k, queue);
    }
}

static class Keyed {
    internal sealed class SetFace : IFace { public string Run<T>(Kind<T> k) { return Set(k); } }
    internal sealed class DictionaryFace : IFace { public string Run<T>(Kind<T> k) { return Dictionary(k); } }
    internal sealed class MapFace : IFace { public string Run<T>(Kind<T> k) { return Map(k); } }
    internal sealed class BetterDicFace : IFace { public string Run<T>(Kind<T> k) { return BetterDic(k); } }
    internal sealed class MultiFace : IFace { public string Run<T>(Kind<T> k) { return Multi(k); } }

    internal static string Set<T>(Kind<T> k) {
        var set = new Engine.Set<T>();
        string added = "" + set.Add(k.c) + set.Add(k.a) + set.Add(k.c) + set.Add(k.b);
        bool removed = set.Remove(k.a);
        return added + " " + k.J(set) + " has " + set.Contains(k.b) + set.Contains(k.a) + " removed " + removed + set.Remove(k.a);
    }

    // Keys of the kind to numbers, then numbers to values of the kind.
    static string Both<T>(Kind<T> k, KeyedFace<T, int> byKey, KeyedFace<int, T> byValue) {
        byKey.Add(k.c, 3);
        byKey[k.a] = 1;
        byKey.Add(k.b, 2);
        int got;
        string read = byKey[k.a] + " " + byKey.TryGetValue(k.b, out got) + got + " " + byKey.ContainsKey(k.c) +
                      " walk " + string.Join(",", byKey.Select(pair => k.L(pair.Key) + pair.Value));
        bool removed = byKey.Remove(k.c);
        string after = string.Join(",", byKey.Keys.Select(k.L));
        byValue[3] = k.c;
        byValue[1] = k.a;
        byValue[1] = k.b;
        T value;
        byValue.TryGetValue(9, out value);
        return read + " removed " + removed + byKey.Remove(k.c) + " " + after + " values " + k.J(byValue.Values) +
               " absent " + k.L(value) + " " + Raised(() => { T item = byValue[9]; });
    }

    internal static string Dictionary<T>(Kind<T> k) {
        return Both(k, new Engine.Dictionary<T, int>(), new Engine.Dictionary<int, T>());
    }

    internal static string Map<T>(Kind<T> k) {
        var byKey = new Map<T, int>();
        var byValue = new Map<int, T>();
        string line = Both(k, byKey, byValue);
        byValue[4] = k.c;
        byValue.Begin();
        var cursor = new System.Collections.Generic.List<string>();
        while (byValue.Next()) cursor.Add(byValue.Key + k.L(byValue.Value));
        return line + " cursor " + string.Join(",", cursor) + " at " + k.L(byValue.GetByIndex(1)) + byValue.GetKey(1) +
               " index " + byValue.GetIndex(k.c) + " holds " + byValue.ContainsValue(k.b);
    }

    internal static string BetterDic<T>(Kind<T> k) {
        var dic = new CSBetterDic<int, T>(true, true);
        dic.Add(1, k.a, false);
        dic.Add(2, k.b, false);
        dic.Add(3, k.c, false);
        dic.Add(2, k.c, false);
        string added = k.J(Enumerable.Range(0, 4).Select(dic.GetValue)) + " " + dic.GetKey(1) + dic.GetKey(5) + " " + dic.Count;
        dic.Add(2, k.a, true);
        string covered = k.J(Enumerable.Range(0, 3).Select(dic.GetValue)) + " " + k.L(dic[2]);
        dic[1] = k.b;
        string stored = k.J(Enumerable.Range(0, 3).Select(dic.GetValue)) + " " + k.L(dic[1]);
        var into = new CSBetterList<T>();
        dic.FindAll(item => k.L(item) != "c", into);
        string found = k.L(dic.Find(item => k.L(item) == "c")) + k.L(dic.Find((item, label) => k.L(item) == (string)label, "b")) +
                       " all " + k.J(into);
        dic.FindAll((item, label) => k.L(item) == (string)label, "a", into);
        found += "|" + k.J(into) + " range " + k.J(dic.GetRange(1, 9, into));
        T value;
        bool present = dic.TryGetValue(3, out value);
        string looked = present + k.L(value) + dic.TryGetValue(7, out value) + k.L(value) + " " + dic.ContainsKey(3) +
                        dic.ContainsValue(k.c) + " dic " + dic.Dic.Count + k.L(dic.Dic[3]);
        dic.Remove(3);
        dic.Remove(8);
        string removed = dic.Count + " " + string.Join(",", Enumerable.Range(0, 3).Select(dic.GetKey)) + " " +
                         k.J(dic.Values);
        string refused = Raised(() => { T item = dic[9]; }) + " " + Raised(() => dic[9] = k.a);

        // Keyed by the kind, keeping neither list: positions give the defaults.
        var byKind = new CSBetterDic<T, int>();
        byKind.Add(k.b, 2, false);
        byKind[k.a] = 1;
        byKind.Remove(k.b);
        string plain = byKind.Count + " " + byKind.ContainsKey(k.a) + byKind.ContainsKey(k.b) + " " + byKind.GetValue(0) +
                       k.L(byKind.GetKey(0)) + " find " + byKind.Find(n => true);
        var listed = new CSBetterDic<T, int>(true, false);
        listed.Add(k.c, 3, false);
        listed.Add(k.a, 1, false);
        listed.Remove(k.c);
        plain += " keys " + k.J(listed.Keys) + " " + k.L(listed.GetKey(0));
        dic.Clear();
        return added + " covered " + covered + " stored " + stored + " find " + found + " looked " + looked +
               " removed " + removed + " refused " + refused + " cleared " + dic.Count + k.L(dic.GetValue(0)) +
               " by kind " + plain;
    }

    internal static string Multi<T>(Kind<T> k) {
        var multi = new MultiDictionary<string, T>();
        multi.Add("x", k.b);
        multi.Add("x", k.b);
        multi.Add("y", k.a);
        Engine.Dictionary<string, Engine.List<T>> lists = multi.GetDictionary();
        Engine.List<T> x = lists["x"];
        x.Add(k.c);
        multi.Add("x", k.a);
        string line = multi.Count + " " + string.Join(" ", lists.Select(pair => pair.Key + "=" + k.J(pair.Value))) + " same " +
                      ReferenceEquals(x, multi["x"]) + ReferenceEquals(lists, multi.GetDictionary()) + " " +
                      (multi["z"] == null) + multi.ContainsKey("y");
        multi.Remove("x");
        multi.Add("z", k.c);
        return line + " recycled " + ReferenceEquals(x, multi["z"]) + " " + k.J(x) + " " + multi.Count;
    }

    // The kind of exception that an action raises.
    internal static string Raised(Action action) {
        try {
            action();
            return "none";
        } catch (Exception error) {
            return error.GetType().Name;
        }
    }
}
