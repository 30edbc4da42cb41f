using System;

// The scripts' side of the debug log, as far as the hub needs it.
class UtilityLog {
    static object SendCommand(int command, object p1, object p2, object p3, object p4) {
        if (command == 5) throw new InvalidOperationException("no selection");
        Test.Report(command + " " + p1 + " " + p2 + " " + p3 + " " + (p4 == null ? "none" : ReferenceEquals(p4, p2) ? "same" : "copy"));
        return command == 4 ? "selected" : null;
    }
}

// What the scripts reach of the hub: its debug switch, the message log's switch and the debug tool window.
static class HubScript {
    static void Main() {
        CSDebug.IsOpenDebug = true;
        CSDebug_Online.IsOpenMsgDebug = true;
        CSDebug_Online.OpenDebugToolGUI();
        Test.Report("debug " + CSDebug.IsOpenDebug + " log " + CSDebug_Online.IsOpenMsgDebug + " hub " +
                    (CSDebug.Instance != null));
    }
}
