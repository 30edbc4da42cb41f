using System;
using System.Collections.Generic;
using TABLE;

// What a script sees of a table manager: its rows in file order, its rows shared, and rows that outlive it.
static class TableRows {
    static CLIENTTIPS held;

    static void Load() {
        ClientTipsTableManager.Instance.OnLoad("CLIENTTIPS");
        Test.Report("preload " + PromptWordTableManager.Instance.needPreload + " "
                    + ClientTipsTableManager.Instance.needPreload);
    }

    static void Read() {
        ClientTipsTableManager tips = ClientTipsTableManager.Instance;
        var keys = new List<string>();
        foreach (KeyValuePair<int, CLIENTTIPS> pair in tips.Dic) keys.Add(pair.Key + pair.Value.context);
        Test.Report("walk " + string.Join(" ", keys));

        CLIENTTIPS row;
        bool found = tips.TryGetValue(9, out row);
        row.context = "changed";
        Test.Report("found " + found + " then " + tips[9].context + " same " + ReferenceEquals(row, tips[9]));
        CLIENTTIPS missing;
        Test.Report("missing " + tips.TryGetValue(3, out missing) + " " + (missing == null) + " " + (tips[3] == null));
        Test.Report("above 2 " + tips.FindAll(tip => tip.id > 2).Count);
        held = tips[2];
    }

    static void Unload() {
        TableControl.Instance.DestroyOnLoadTable();
        GC.Collect();
        GC.WaitForPendingFinalizers();
    }

    static void ReadHeld() {
        Test.Report("held " + held.id + held.context + " rows now " + ClientTipsTableManager.Instance.Dic.Count);
    }
}
