using Engine;

// The sample's main road, one stage after the other: the hot update, the login, the tables, then the map. Each stage
// is a plain object polled once a frame, from HotMain.Update.
public class Road {
    public enum Stage { Update, Login, Tables, EnterMap, Playing, Failed }

    public Stage stage = Stage.Update;

    StartScreen screen;
    HotUpdate update;
    Login login;
    Tables tables;
    World world;
    Hud hud;
    Tour tour;
    Soak soak;

    public void Begin() {
        screen = new StartScreen();
        screen.Show("正在检查更新…");
        update = new HotUpdate(screen);
        update.Start();
        soak = Soak.FromEnvironment();
        if (soak == null) tour = Tour.FromEnvironment();
    }

    public void Update() {
        if (tour != null) tour.Update(this);
        if (soak != null) soak.Update(this);
        switch (stage) {
            case Stage.Update:
                update.Update();
                if (update.Failed) Fail(update.Error);
                else if (update.Done) StartLogin();
                break;
            case Stage.Login:
                login.Update();
                if (login.Failed) Fail(login.Error);
                else if (login.Done) StartTables();
                break;
            case Stage.Tables:
                if (tables.Failed) Fail(tables.Error);
                else if (tables.Done) EnterMap();
                break;
            case Stage.EnterMap:
                world.Update();
                if (world.Entered) {
                    screen.Hide();
                    hud = new Hud();
                    hud.Show();
                    world.onChat = hud.Chat.Say;
                    hud.Chat.Say("系统", "ffd75a",
                                 "欢迎来到" + world.MapName + "，点击地面行走，点击史莱姆攻击。");
                    stage = Stage.Playing;
                    Log.Info("sample: playing on map " + world.MapName);
                }
                break;
            case Stage.Playing:
                world.Update();
                login.Update();
                screen.ShowLine(login.State + "    点击地面行走");
                break;
        }
    }

    public void OnMessage(NetInfo info) {
        if (login != null) login.OnMessage(info);
        move.ObjectMoveResponse moved = Messages.AsMove(info);
        if (moved != null && world != null && world.Entered) world.OnServerMove(moved);
        Greeting answer = Messages.AsGreeting(info);
        if (answer != null && world != null && world.Entered) world.OnGreeting(answer);
        Visit visit = Messages.AsVisit(info);
        if (visit != null && world != null) world.OnVisit(visit);
        if (info.msgId == (int)ECM2.Disconnect && world != null) world.OnConnectionLost();
    }

    public void End() {
        if (login != null) login.Close();
        if (world != null) world.End();
    }

    public World CurrentWorld { get { return world; } }
    public Hud CurrentHud { get { return hud; } }
    public HotUpdate CurrentUpdate { get { return update; } }
    public Login CurrentLogin { get { return login; } }

    void StartLogin() {
        stage = Stage.Login;
        screen.Show("正在登录…");
        screen.SetProgress(1);
        login = new Login(update.ServerInfo);
        login.Start();
    }

    void StartTables() {
        stage = Stage.Tables;
        screen.Show("正在加载配置表…");
        tables = new Tables();
        tables.Load();
    }

    void EnterMap() {
        stage = Stage.EnterMap;
        screen.Show("正在进入地图…");
        world = new World(tables.Placing);
        world.onPlayerStep = Messages.SendStep;
        world.Enter();
    }

    void Fail(string error) {
        Log.Error("sample: " + error);
        screen.Show("出错了：" + error);
        stage = Stage.Failed;
    }
}
