using System;
using System.Runtime.CompilerServices;

static class GenericsProbe {
    // The resource that the test holds, whose callbacks it runs.
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern CSResource Resource();
}

// The generic classes that are no bases: a table manager's walk and a resource's callbacks.
static class GenericClasses {
    static string Walk(SkillTableManager skills) {
        string seen = "";
        foreach (var pair in skills) {
            seen += pair.Key + (ReferenceEquals(pair.Value, skills[pair.Key]) ? "=" : "!") + pair.Value.sid + " ";
        }
        return seen.Trim();
    }

    static void WalkRows() {
        SkillTableManager skills = SkillTableManager.Instance;
        Test.Report("empty [" + Walk(skills) + "]");
        foreach (int key in new[] {7, 3, 5}) skills.AddTables(key, new TABLE.SKILL { sid = key * 10 });
        Test.Report("rows " + Walk(skills));
        try {
            foreach (var pair in skills) skills.AddTables(pair.Key + 100, new TABLE.SKILL());
            Test.Report("no error");
        } catch (InvalidOperationException) {
            Test.Report("changed meanwhile");
        }
    }

    static string heard = "";
    static void Heard(CSResource resource) { heard += "H" + (ReferenceEquals(resource, GenericsProbe.Resource()) ? "" : "?"); }

    static void Callbacks() {
        CSResource resource = GenericsProbe.Resource();
        resource.onLoaded += Heard;
        resource.onLoaded.AddCallBack(r => heard += "A");
        resource.onLoaded += r => heard += "F";
        resource.onLoaded += Heard;
        resource.onLoaded -= Heard;  // an equal delegate: the one that would run last goes
        Test.Report("count " + resource.onLoaded.Count);
    }

    static void Report() { Test.Report("heard " + heard); }

    static void MadeByScripts() {
        var made = new CSEventDelegate<CSResource>();
        string seen = "";
        made.AddFrontCallBack(r => seen += r == null ? "null" : r.resType.ToString());
        made.CallBack(GenericsProbe.Resource());
        made.CallBack(null);
        Test.Report("made " + seen + " " + made.Count);
        try {
            new CSEventDelegate<string>();
            Test.Report("no error");
        } catch (NotSupportedException) {
            Test.Report("no native instantiation");
        }
    }
}
