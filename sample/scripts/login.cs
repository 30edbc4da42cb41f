using Engine;

// Logs in through the channel (on a desktop, its stand-in logs in as a guest), then keeps the connection to the game
// server that server.json names. A lost connection is shown and tried again every few seconds.
public class Login {
    // On the wall clock: the peer takes real time.
    const float RetrySeconds = 3;

    public bool Done;
    public bool Failed;
    public string Error = "";
    /// What the connection is doing, for the screen.
    public string State = "";
    public int Losses;

    readonly string host;
    readonly int port;
    CSNetwork connection;
    float retryAt = -1;

    public Login(Json serverInfo) {
        host = serverInfo.FindText("gameHost");
        Json portItem = serverInfo.Find("gamePort");
        port = portItem != null ? portItem.AsInt() : 0;
    }

    public bool IsConnected { get { return connection != null && connection.IsConnect; } }

    public void Start() {
        if (string.IsNullOrEmpty(host) || port <= 0) {
            Failed = true;
            Error = "server.json names no game server";
            return;
        }
        QuDaoInterface.Instance.Login();
        Log.Info("sample: channel login asked");
        Messages.Register();
        // The client's own connection: the client pumps its messages and, in the main scene, its heartbeat.
        connection = CSNetwork.Instance;
        Connect();
    }

    public void Update() {
        if (connection == null) return;
        if (retryAt >= 0 && WallClock.Seconds >= retryAt) {
            retryAt = -1;
            Connect();
        }
    }

    // The connection's events 101 Connect, 102 Disconnect and 103 ConnectFail come among its messages.
    public void OnMessage(NetInfo info) {
        switch (info.msgId) {
            case (int)ECM2.Connect: OnConnected(); break;
            case (int)ECM2.Disconnect: OnLost("was lost"); break;
            case (int)ECM2.ConnectFail: OnLost("failed"); break;
        }
    }

    void OnConnected() {
        State = "已连接 " + host + ":" + port;
        Log.Info("sample: connected to the game server " + host + ":" + port);
        Done = true;
    }

    void OnLost(string how) {
        ++Losses;
        State = "连接已断开，" + RetrySeconds + " 秒后重试…";
        Log.Warning("sample: the game server connection " + how);
        retryAt = WallClock.Seconds + RetrySeconds;
    }

    public void Close() {
        if (connection == null) return;
        connection.Close();
        connection = null;
    }

    void Connect() {
        State = "正在连接 " + host + ":" + port + "…";
        connection.Connect(host, port);
    }
}
