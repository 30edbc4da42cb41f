using System;
using Engine;

// A message of the game's own: field 1 a number, field 2 a text.
class Step : IMessage {
    public long id;
    public string text = "";

    public override void MergeFrom(CodedInputStream input) {
        uint tag;
        while ((tag = input.ReadTag()) != 0) {
            if (tag == 8) {
                id = input.ReadInt64();
            } else if (tag == 18) {
                text = input.ReadString();
            } else {
                input.SkipLastField();
            }
        }
    }

    public override void WriteTo(CodedOutputStream output) {
        output.WriteTag(8);
        output.WriteInt64(id);
        output.WriteTag(18);
        output.WriteString(text);
    }

    public override int CalculateSize() {
        return 2 + CodedOutputStream.ComputeInt64Size(id) + CodedOutputStream.ComputeStringSize(text);
    }
}

// The game's entry points, talking to its server: each message it gets is reported, the last step of a run is
// answered, a lost connection is made again from its own handler, and the server's clock is read each frame.
public static class HotMain {
    const int StepId = 7;
    const int AnswerId = 8;
    static string host;
    static int port;
    static bool reconnect;
    static DateTime clock;

    public static void InIt() {
        NetInfoMsg.Init();
        HotNetInfoMsg.AddMsg(StepId, new MessageParser(() => new Step()));
        clock = CSServerTime.Instance.ServerNows;
        Test.Report("InIt");
    }

    public static void Connect(string toHost, int toPort, bool again) {
        host = toHost;
        port = toPort;
        reconnect = again;
        CSNetwork.Instance.Connect(host, port);
    }

    public static void EnterMainScene() {
        new SceneObject("MainSceneState").AttachComponent<CSMainSceneState>();
    }

    public static void Update() {
        DateTime now = CSServerTime.Instance.ServerNows;
        // The clock runs on by itself; a jump of more than a day is the server's.
        if (Math.Abs((now - clock).TotalDays) > 1) Test.Report("server clock " + now.ToString("yyyy-MM-dd HH:mm"));
        clock = now;
    }

    public static void MonitorEvent(object message) {
        var info = (NetInfo)message;
        var step = info.obj as Step;
        if (step != null) {
            Test.Report("step " + step.id + " " + step.text);
            if (step.text == "last") CSNetwork.Instance.SendMsg(AnswerId, new Step { id = step.id + 1, text = "收到" });
            return;
        }
        Test.Report(info.msgId + (info.obj == null ? " without a message" : " with " + info.obj.GetType().Name));
        if (info.msgId == (int)ECM2.Disconnect && reconnect) {
            reconnect = false;
            CSNetwork.Instance.Connect(host, port);
        }
    }

    // The channel's login, which the record of the restart keeps until the channel reports a logout.
    public static void Login() {
        QuDaoInterface.Instance.OnMultiLoginSuc = info =>
            Test.Report("logged in " + info.userId + " kept " + (CSRestartInfo.Instance.LoginInfo == info));
        QuDaoInterface.Instance.Login();
    }

    public static void Logout() {
        LoginInfo kept = CSRestartInfo.Instance.LoginInfo;
        Test.Report("still logged in " + (kept == null ? "nobody" : kept.userId));
        AndroidSDKCallback.mLogoutGameAccout = () =>
            Test.Report("logged out " + (CSRestartInfo.Instance.LoginInfo == null));
        QuDaoInterface.Instance.Logout();
    }

    // Voice messages that came in chat play by themselves, one after another.
    public static void StartVoice() {
        YvVoiceMgr.Instance.Init("me");
        Test.Report("voice " + YvVoiceMgr.Instance.voiceIsInit);
    }

    public static void PlayVoices(string first, string second, string third) {
        foreach (string id in new[] { first, second, third }) YvVoiceMgr.AutoPlayAudioList.Add(id);
    }

    public static void Reset() {}

    public static void OnDestroy() { Test.Report("OnDestroy"); }
}
