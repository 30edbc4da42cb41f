using Engine;

// Keeps the data folder in step with the resource server. The server's root answers "server.json" with the resource
// version to fetch and where the game server is; the rest is the client's update, stage by stage:
// InitializeAsync, UpdateAsync, GetDownloadSizeAsync, DownloadAsync, and at last Override, which stores the new list.
public class HotUpdate {
    public bool Done;
    public bool Failed;
    public string Error = "";
    public Json ServerInfo;
    /// How much of the download has come, from 0 to 1; -1 before it has begun.
    public float Fraction = -1;

    readonly StartScreen screen;
    HttpRequest serverRequest;
    Operation running;
    UpdateVersions update;
    DownloadVersions download;
    int step;

    public HotUpdate(StartScreen screen) {
        this.screen = screen;
    }

    public void Start() {
        string url = AppUrlMain.mServerResURL + "server.json";
        Log.Info("sample: asking " + url);
        serverRequest = HttpRequest.Get(url);
        serverRequest.timeoutSeconds = 10;
        serverRequest.Send();
    }

    public void Update() {
        if (Done || Failed) return;
        if (step == 0) {
            if (!serverRequest.IsDone) return;
            if (!string.IsNullOrEmpty(serverRequest.Error) || serverRequest.Status != 200) {
                Fail("the resource server did not answer: " + serverRequest.Error + " " + serverRequest.Status);
                return;
            }
            ServerInfo = Json.TryParse(serverRequest.Text);
            if (ServerInfo == null || !ServerInfo.IsObject) {
                Fail("server.json is not a JSON object");
                return;
            }
            Next(Versions.InitializeAsync());
            return;
        }
        if (!running.isDown) {
            if (download != null) ShowDownload();
            return;
        }
        if (running.status == OperationStatus.Failed || !string.IsNullOrEmpty(running.error)) {
            Fail("update stage " + step + ": " + running.error);
            return;
        }
        switch (step) {
            case 1:
                string root = AppUrlMain.mServerResURL;
                Versions.ResUrl = root.EndsWith("/") ? root.Substring(0, root.Length - 1) : root;
                Versions.SelectServer(ServerInfo.FindText("resVersion"));
                Log.Info("sample: resources from " + Versions.DownloadUrl);
                update = Versions.UpdateAsync();
                Next(update);
                break;
            case 2:
                Next(Versions.GetDownloadSizeAsync(update));
                break;
            case 3:
                GetDownloadSize size = (GetDownloadSize)running;
                Log.Info("sample: " + size.totalSize + " bytes to fetch");
                screen.SetDetail(FormatBytes(0) + " / " + FormatBytes(size.totalSize));
                download = Versions.DownloadAsync(size);
                Next(download);
                break;
            case 4:
                ShowDownload();
                update.Override();
                Log.Info("sample: update done, " + download.downloadedBytes + " bytes fetched");
                screen.SetProgress(1);
                Done = true;
                break;
        }
    }

    void Next(Operation operation) {
        running = operation;
        ++step;
    }

    void ShowDownload() {
        long total = download.totalSize;
        long done = download.downloadedBytes;
        Fraction = total > 0 ? (float)done / total : 1;
        screen.SetProgress(Fraction);
        screen.SetDetail("下载 " + FormatBytes(done) + " / " + FormatBytes(total));
    }

    static string FormatBytes(long bytes) {
        return (bytes / 1024.0).ToString("F1") + " KB";
    }

    void Fail(string error) {
        Failed = true;
        Error = error;
    }
}
