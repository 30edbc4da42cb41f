using System;
using Engine;

// What the game's scripts do with the connection: register a parser, read what the server sends, answer it.
static class HotMain {
    static CSNetwork net;

    static void InIt(CSNetwork connection) {
        net = connection;
        HotNetInfoMsg.AddMsg(7, move.ObjectMoveResponse.Parser);
    }

    static void MonitorEvent(object message) {
        var info = (NetInfo)message;
        var moved = Network.Deserialize<move.ObjectMoveResponse>(info);
        if (moved == null) {
            Test.Report(info.msgId + " without a message " + (info.obj == null));
            string ip = "unset";
            int port;
            net.GetCurClientIpAndPort(out ip, out port);
            if (info.msgId == 101) Test.Report("connected to " + ip + " " + (port > 0));
            return;
        }
        Test.Report(info.msgId + " moved " + moved.id + " to " + moved.newX + "," + moved.newY + " " + moved.newDz);
        var request = new move.PlayerMoveRequest();
        request.x = moved.newX + 1;
        request.y = -5;
        request.startTime = moved.id * 1000;
        net.SendMsg(8, request);
    }

    // Records of the scripts' own, made from an id and a message, as the host's are.
    static void Makes() {
        var moved = new move.ObjectMoveResponse();
        moved.id = 12;
        var made = new NetInfo(238102, moved);
        Test.Report(made.msgId + " " + Network.Deserialize<move.ObjectMoveResponse>(made).id);
        var lost = new NetInfo((int)ECM2.Disconnect, null);
        Test.Report(lost.msgId + " " + (Network.Deserialize<move.ObjectMoveResponse>(lost) == null));
    }

    // A repeated field copied out into an array of its own.
    static void Copies() {
        var column = new TABLE.IntList();
        foreach (int value in new[] { 3, 1, 2 }) column.list.Add(value);
        Engine.Array<int> copy = ProtoExtension.ToArray(column.list);
        column.list[0] = 9;
        Test.Report("copied " + copy.Length + ": " + copy[0] + "," + copy[1] + "," + copy[2]);
        try {
            ProtoExtension.ToArray((Engine.List<string>)null);
        } catch (NullReferenceException) {
            Test.Report("a missing field raises");
        }
    }
}
