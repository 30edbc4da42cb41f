using Engine;

// A message of the game's own, the greeting (servers/greeting.proto): who speaks (1), the cell they stand on (2, 3)
// and what they say (4). The player sends one when it arrives somewhere; the server answers with another, spoken by
// someone there, which the chat list shows.
public class Greeting : IMessage {
    public string name = "";
    public int x;
    public int y;
    public string text = "";

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 10) {
                name = input.ReadString();
            } else if (tag == 16) {
                x = input.ReadInt32();
            } else if (tag == 24) {
                y = input.ReadInt32();
            } else if (tag == 34) {
                text = input.ReadString();
            } else {
                input.SkipLastField();
            }
        }
    }

    // Every field is written, zeros and empty texts too: a reader takes them all the same.
    public override void WriteTo(CodedOutputStream output) {
        output.WriteTag(10);
        output.WriteString(name);
        output.WriteTag(16);
        output.WriteInt32(x);
        output.WriteTag(24);
        output.WriteInt32(y);
        output.WriteTag(34);
        output.WriteString(text);
    }

    // A byte for each of the four tags, then the fields.
    public override int CalculateSize() {
        return 4 + CodedOutputStream.ComputeStringSize(name) + CodedOutputStream.ComputeInt32Size(x) +
               CodedOutputStream.ComputeInt32Size(y) + CodedOutputStream.ComputeStringSize(text);
    }
}

// Server to client, the soak's (servers/soak.proto): a player comes onto the map at a cell, or leaves it.
public class Visit : IMessage {
    public long id;
    public string name = "";
    public int x;
    public int y;
    public bool leaves;

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 8) {
                id = input.ReadInt64();
            } else if (tag == 18) {
                name = input.ReadString();
            } else if (tag == 24) {
                x = input.ReadInt32();
            } else if (tag == 32) {
                y = input.ReadInt32();
            } else if (tag == 40) {
                leaves = input.ReadBool();
            } else {
                input.SkipLastField();
            }
        }
    }

    public override void WriteTo(CodedOutputStream output) {
        output.WriteTag(8);
        output.WriteInt64(id);
        output.WriteTag(18);
        output.WriteString(name);
        output.WriteTag(24);
        output.WriteInt32(x);
        output.WriteTag(32);
        output.WriteInt32(y);
        output.WriteTag(40);
        output.WriteBool(leaves);
    }

    // A byte for each of the five tags and one for the flag, then the fields.
    public override int CalculateSize() {
        return 6 + CodedOutputStream.ComputeInt64Size(id) + CodedOutputStream.ComputeStringSize(name) +
               CodedOutputStream.ComputeInt32Size(x) + CodedOutputStream.ComputeInt32Size(y);
    }
}

// Client to server, the soak's: what it asks of the server ("visit", "leave" or "drop").
public class SoakRequest : IMessage {
    public string what = "";

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 10) {
                what = input.ReadString();
            } else {
                input.SkipLastField();
            }
        }
    }

    public override void WriteTo(CodedOutputStream output) {
        output.WriteTag(10);
        output.WriteString(what);
    }

    public override int CalculateSize() {
        return 1 + CodedOutputStream.ComputeStringSize(what);
    }
}

// The game's messages over the client's connection, beside the heartbeat that the client keeps itself. Their ids are
// between the game and its server (servers/game_server.py): the client parses only the ids that a parser is
// registered for, on its own thread, and hands each message to HotMain.MonitorEvent as a NetInfo.
public static class Messages {
    /// Server to client: someone has moved to a cell, move.ObjectMoveResponse.
    public const int ObjectMove = 20001;
    /// Client to server: the player steps into a cell, move.PlayerMoveRequest.
    public const int PlayerMove = 20002;
    /// Client to server: the player greets whoever is where it has arrived, a Greeting.
    public const int Greet = 20003;
    /// Server to client: someone answers a greeting, a Greeting.
    public const int Greeted = 20004;
    /// Client to server: the soak asks for a visitor, a visitor's leaving or a dropped connection, a SoakRequest.
    public const int Ask = 20005;
    /// Server to client: a player comes or goes, a Visit.
    public const int Visited = 20006;

    /// Before connecting: the parse thread reads the registries while the connection is up. The client answers the
    /// heartbeat's reply itself once asked to, and sets its server clock from it.
    public static void Register() {
        NetInfoMsg.Init();
        if (!HotNetInfoMsg.IsHotMsg(ObjectMove)) HotNetInfoMsg.AddMsg(ObjectMove, move.ObjectMoveResponse.Parser);
        if (!HotNetInfoMsg.IsHotMsg(Greeted)) HotNetInfoMsg.AddMsg(Greeted, new MessageParser(() => new Greeting()));
        if (!HotNetInfoMsg.IsHotMsg(Visited)) HotNetInfoMsg.AddMsg(Visited, new MessageParser(() => new Visit()));
    }

    /// A visitor's coming or going, or null for any other message.
    public static Visit AsVisit(NetInfo info) {
        if (info.msgId != Visited) return null;
        return info.obj as Visit;
    }

    /// Asks the server for something (SoakRequest); false while there is no connection.
    public static bool SendAsk(string what) {
        CSNetwork connection = CSNetwork.Instance;
        if (!connection.IsConnect) return false;
        connection.SendMsg(Ask, new SoakRequest { what = what });
        return true;
    }

    /// The server's answer to a greeting, or null for any other message.
    public static Greeting AsGreeting(NetInfo info) {
        if (info.msgId != Greeted) return null;
        return info.obj as Greeting;
    }

    /// Greets from the cell the player stands on; false while there is no connection.
    public static bool SendGreeting(string name, CSCell at, string text) {
        CSNetwork connection = CSNetwork.Instance;
        if (!connection.IsConnect) return false;
        connection.SendMsg(Greet, new Greeting { name = name, x = at.x, y = at.y, text = text });
        return true;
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
