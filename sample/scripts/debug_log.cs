using Engine;

// The scripts' side of the client's message log. While the log is open the client calls SendCommand with command 3
// for each message, with (id, message, whether it came from the server, a copy parsed afresh); the scripts record
// the copy as a group of the log, which the log window draws. The class and method are found by name.
public static class UtilityLog {
    public static int Recorded;

    public static object SendCommand(int command, object p1, object p2, object p3, object p4) {
        if (command != DebugPanelCommand.AddProtocalLog) return null;
        int id = (int)p1;
        bool fromServer = (bool)p3;
        // Recorded only while QNDebug's switch is on, which the message-log window sets.
        // The caption names the message, so that a row says what came or went.
        string caption = (fromServer ? "收到 " : "发送 ") + id + " " + NameOf(p4 ?? p2);
        if (!UIDebugInfo.BeginGroup(caption, fromServer ? 2 : 1, true)) return null;
        // The group keeps the message for the window's dump; its line says what the message is.
        UIDebugInfo.AddMsgInfo(id, p4 ?? p2, fromServer);
        UIDebugInfo.AddLog(Describe(p2), 0);
        UIDebugInfo.EndGroup();
        ++Recorded;
        return id;
    }

    /// The message's class, as move.ObjectMoveResponse; "(空)" for none.
    public static string NameOf(object message) {
        return message == null ? "(空)" : message.GetType().FullName;
    }

    static string Describe(object message) {
        move.ObjectMoveResponse moved = message as move.ObjectMoveResponse;
        if (moved != null) return "ObjectMoveResponse id " + moved.id + " → " + moved.newX + "," + moved.newY;
        return message == null ? "(空)" : message.GetType().Name;
    }
}
