using Engine;

// The game's messages over the client's connection, beside the heartbeat that the client keeps itself. Their ids are
// between the game and its server (servers/game_server.py): the client parses only the ids that a parser is
// registered for, on its own thread, and hands each message to HotMain.MonitorEvent as a NetInfo.
public static class Messages {
    /// Server to client: someone has moved to a cell, move.ObjectMoveResponse.
    public const int ObjectMove = 20001;
    /// Client to server: the player steps into a cell, move.PlayerMoveRequest.
    public const int PlayerMove = 20002;

    /// Before connecting: the parse thread reads the registries while the connection is up. The client answers the
    /// heartbeat's reply itself once asked to, and sets its server clock from it.
    public static void Register() {
        NetInfoMsg.Init();
        if (!HotNetInfoMsg.IsHotMsg(ObjectMove)) HotNetInfoMsg.AddMsg(ObjectMove, move.ObjectMoveResponse.Parser);
    }

    /// The server's move, or null for any other message.
    public static move.ObjectMoveResponse AsMove(NetInfo info) {
        if (info.msgId != ObjectMove) return null;
        return Network.Deserialize<move.ObjectMoveResponse>(info);
    }

    /// Tells the server of a step of the player: into (x, y), from (currentX, currentY).
    public static void SendStep(CSCell reached, CSCell left) {
        CSNetwork connection = CSNetwork.Instance;
        if (!connection.IsConnect) return;
        move.PlayerMoveRequest request = new move.PlayerMoveRequest();
        request.x = reached.x;
        request.y = reached.y;
        if (left != null) {
            request.currentX = left.x;
            request.currentY = left.y;
        }
        request.startTime = (long)(Time.Now * 1000);
        connection.SendMsg(PlayerMove, request);
    }
}
