using Engine;

// Logs in through the channel (on a desktop, its stand-in logs in as a guest), then keeps the connection to the game
// server that server.json names. A lost connection is shown and tried again every few seconds.
public class Login {
    // On the wall clock: the peer takes real time.
    const float RetrySeconds = 3;
    const float ConnectSeconds = 5;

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
    bool wasConnected;
    float connectedAt;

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
        // The client's own connection does not reach scripts yet, so the sample makes one; whichever connection a
        // message comes by, the client's pump hands it on.
        connection = new CSNetwork();
        Connect();
    }

    public void Update() {
        if (connection == null) return;
        // The client pumps the connection's messages; the heartbeat goes out only while the main scene is on.
        connection.HeartBeat(false);
        if (retryAt < 0) Watch();
        if (retryAt >= 0 && WallClock.Seconds >= retryAt) {
            retryAt = -1;
            Connect();
        }
    }

    // The connection's events 101 Connect, 102 Disconnect and 103 ConnectFail.
    public void OnMessage(NetInfo info) {
        switch (info.msgId) {
            case 101: OnConnected(); break;
            case 102: case 103: OnLost(info.msgId == 102 ? "was lost" : "failed"); break;
        }
    }

    // The events do not reach the scripts yet (a NetInfo cannot be handed over), so the connection is also watched.
    void Watch() {
        bool connected = connection.IsConnect;
        if (!connected && !wasConnected && WallClock.Seconds - connectedAt > ConnectSeconds) {
            OnLost("failed");
            return;
        }
        if (connected == wasConnected) return;
        wasConnected = connected;
        if (connected) OnConnected();
        else OnLost("was lost");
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
        connection.CloseThread();
        connection = null;
    }

    void Connect() {
        wasConnected = false;
        connectedAt = WallClock.Seconds;
        State = "正在连接 " + host + ":" + port + "…";
        connection.Connect(host, port);
    }
}
