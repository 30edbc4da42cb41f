using System;
using Engine;

// A short scripted tour for a run without a window: when SAMPLE_TOUR names a folder, the road's stages are saved there
// as pictures as they are reached. On the map it clicks a cell beyond the wall, pictures the walk and its end, and
// ends the run.
public class Tour {
    // Beyond the long wall, whose gap is further down: the way there goes round.
    const int TargetX = 31;
    const int TargetY = 12;
    /// On the wall clock, from the click: the walk takes frames, a lost connection real time.
    const float MostSecondsOnMap = 30;
    const float MostSecondsLogging = 5;
    /// On the wall clock, from the arrival: the server's answer to the greeting; without a connection none comes.
    const float MostSecondsAnswering = 5;

    readonly string folder;
    Road.Stage seen = (Road.Stage)(-1);
    int shots;
    int frameOnMap = -1;
    float enteredAt;
    int mapFrame = -1;
    /// On the wall clock, from the entry: the files of the map and its avatars load in the background.
    const float MostSecondsDrawing = 20;
    bool sawDownload;
    bool clicked;
    bool sawWalk;
    bool sawMap;
    float clickedAt;
    bool sawReconnect;
    bool sawArrival;
    float logOpenedAt;
    int loggedFrame = -1;
    int castFrame = -1;
    int flashSeen = -1;
    int hitFrame = -1;
    int hitTries;
    bool sawStruck;
    bool sawBolt;
    /// Frames from the cast to its hit: the flash waits for a share of the player's motion, the hit for a share of
    /// the flash.
    const int MostFramesCasting = 60;
    /// The sound of the skill's hit, from its row of the sound table.
    const string HitSound = "hit";
    int arrivedShot = -1;
    int bagShot = -1;
    bool sawHit;
    const int MostHitTries = 10;
    int debugFrame = -1;
    int closeFrame = -1;
    int arrivedFrame;
    float arrivedAt;
    int lossesSeen;

    Tour(string folder) {
        this.folder = folder;
    }

    public static Tour FromEnvironment() {
        string folder = Environment.GetEnvironmentVariable("SAMPLE_TOUR");
        return string.IsNullOrEmpty(folder) ? null : new Tour(folder);
    }

    public void Update(Road road) {
        if (road.stage != seen) {
            seen = road.stage;
            Save(seen.ToString().ToLowerInvariant());
        }
        // The bar half way, if a frame falls within the download.
        float fraction = road.CurrentUpdate.Fraction;
        if (road.stage == Road.Stage.Update && !sawDownload && fraction > 0 && fraction < 1) {
            sawDownload = true;
            Save("download");
        }
        if (road.stage == Road.Stage.Playing) OnMap(road.CurrentWorld, road.CurrentLogin, road.CurrentHud);
        if (road.stage == Road.Stage.Failed) Application.Quit();
    }

    // The terrain's blocks come through the resource manager, the avatars' atlases by batches of their own.
    static bool Drawn(World world) {
        if (CSResourceManager.Singleton.GetloadingQueueDic().Count > 0) return false;
        if (world.Player == null || world.Player.LoadedBatches == 0) return false;
        foreach (Avatar other in world.Others.Values) {
            if (other.LoadedBatches == 0) return false;
        }
        return true;
    }

    void OnMap(World world, Login login, Hud hud) {
        if (login.Losses > lossesSeen) {
            lossesSeen = login.Losses;
            Save("lost");
        }
        if (lossesSeen > 0 && !sawReconnect && login.IsConnected) {
            sawReconnect = true;
            Save("reconnected");
        }
        if (frameOnMap < 0) {
            frameOnMap = Time.FrameCount;
            enteredAt = WallClock.Seconds;
        }
        int frames = Time.FrameCount - frameOnMap;
        // Once the ground round the player and the avatars are drawn: until their files have come, the map shows the
        // blurred whole-map picture, with black above it, and names without bodies.
        if (frames >= 5 && !sawMap && (Drawn(world) || WallClock.Seconds - enteredAt > MostSecondsDrawing)) {
            sawMap = true;
            mapFrame = Time.FrameCount;
            Save("map");
        }
        // Before the walk, while monsters are near: a cast at one, pictured as its flash shows, as its hit lands, and
        // as the number rises.
        if (sawMap && Time.FrameCount > mapFrame && castFrame < 0 && world.Combat.Ready) {
            TryHit(world, frames);
            return;
        }
        if (castFrame < 0) return;
        if (hitFrame < 0) {
            AwaitHit(world.Combat);
            return;
        }
        if (Time.FrameCount - hitFrame == 2 && !sawStruck) {
            sawStruck = true;
            Save("struck");
            Vector2 struck = ScreenOfAvatar(world.Combat.LastStruck);
            Vector3 burst = CSPreLoadingBase.Sington.Camera.WorldToScreenPoint(world.Combat.HitPosition);
            Log.Info("sample: the hit burst at " + burst.x + "," + burst.y + " on the monster at " + struck.x + "," +
                     struck.y + "; " + world.Combat.BuffsShown + " buff shown");
        }
        if (Time.FrameCount - hitFrame == 8 && !sawHit) {
            sawHit = true;
            Save("hit");
        }
        if (Time.FrameCount - hitFrame >= 10 && !clicked && world.Walker != null) {
            Vector2 target = world.ScreenOf(TargetX, TargetY);
            Log.Info("sample: the tour clicks cell " + TargetX + "," + TargetY + " at " + target.x + "," + target.y);
            Driver.Click(target);
            clicked = true;
            clickedAt = WallClock.Seconds;
        }
        if (!clicked || world.Walker == null) return;
        if (!sawWalk && world.Walker.Steps >= 4) {
            sawWalk = true;
            Save("walking");
        }
        // After a lost connection the tour waits until it is back.
        bool arrived = sawWalk && !world.Walker.IsWalking && (lossesSeen == 0 || sawReconnect);
        if (!sawArrival && (arrived || WallClock.Seconds - clickedAt >= MostSecondsOnMap)) {
            sawArrival = true;
            arrivedFrame = Time.FrameCount;
            arrivedAt = WallClock.Seconds;
            CSCell at = world.Player.controller.OldCell;
            Log.Info("sample: the player stands on " + at.x + "," + at.y + " after " + world.Walker.Steps + " steps");
            return;
        }
        if (!sawArrival) return;
        int sinceArrival = Time.FrameCount - arrivedFrame;
        // The arrival's tip, once it is up, and the answer to the player's greeting, which comes on the wall clock.
        bool tipped = Hud.TipsShown() > 0 || sinceArrival >= 40;
        bool answered = world.GreetingsHeard > 0 || WallClock.Seconds - arrivedAt >= MostSecondsAnswering;
        if (arrivedShot < 0 && tipped && answered) arrivedShot = Time.FrameCount + 3;
        if (Time.FrameCount == arrivedShot) Save("arrived");
        if (arrivedShot > 0 && Time.FrameCount == arrivedShot + 1) ClickButton(hud, Hud.BagButtonName);
        // The icons come from their bundles.
        if (arrivedShot > 0 && bagShot < 0 && Time.FrameCount > arrivedShot + 1 &&
            (hud.Bag.IconsLoaded >= hud.Bag.Shown && hud.Bag.Shown > 0 || Time.FrameCount > arrivedShot + 40)) {
            bagShot = Time.FrameCount + 2;
        }
        if (Time.FrameCount == bagShot) Save("bag");
        // Then a tap on each open window and panel, none of which walks the player.
        if (bagShot > 0 && Time.FrameCount == bagShot + 1) Tap(world, "bag", hud.Bag.EmptyPointOnScreen());
        if (bagShot > 0 && Time.FrameCount == bagShot + 1 + TapFrames) {
            Stayed(world);
            ClickButton(hud, Hud.LogButtonName);
            logOpenedAt = WallClock.Seconds;
        }
        // The log records the server's next messages, which come on the wall clock.
        bool logged = UtilityLog.Recorded >= 3 || WallClock.Seconds - logOpenedAt >= MostSecondsLogging;
        if (logOpenedAt > 0 && loggedFrame < 0 && logged) loggedFrame = Time.FrameCount;
        // The log window refreshes its list every half second of game time.
        int sinceLogged = loggedFrame >= 0 ? Time.FrameCount - loggedFrame : -1;
        if (sinceLogged == 15) {
            Save("messagelog");
            Log.Info("sample: the message log holds " + UtilityLog.Recorded + " messages");
            CSBetterList<UIDebugGroup> rows = UIDebugInfo.copyGroupDataList;
            if (rows != null && rows.Count > 0) Log.Info("sample: the message log's first row reads " + rows[0].groupName);
            Tap(world, "message log", world.ScreenOf(OpenGroundX, OpenGroundY));
        }
        if (sinceLogged == 15 + TapFrames) {
            Stayed(world);
            // The log's close button, at its top right, lies over the debug button.
            Vector2 close = new Vector2(LogCloseX, Screen.Height - LogCloseY);
            Log.Info("sample: the tour closes the message log at " + close.x + "," + close.y);
            Driver.Click(close);
            closeFrame = Time.FrameCount;
        }
        if (closeFrame >= 0 && Time.FrameCount - closeFrame == 4) {
            bool logShown = CSDebug_Online.IsPointerOverMsgDebug(new Vector2(Screen.Width / 2, Screen.Height / 2));
            Log.Info("sample: the message log is " + (logShown ? "open" : "closed") + ", the debug tool " +
                     (DebugTool.visible ? "opened" : "stayed shut"));
            ClickButton(hud, Hud.DebugButtonName);
            debugFrame = Time.FrameCount;
        }
        int sinceDebug = debugFrame >= 0 ? Time.FrameCount - debugFrame : -1;
        if (sinceDebug == 6) {
            Save("debug");
            // A tap on the tool's icon opens its window.
            Tap(world, "debug tool's icon", ToolIconOnScreen());
        }
        if (sinceDebug == 6 + TapFrames) {
            Stayed(world);
            Save("tool");
            Tap(world, "debug tool", world.ScreenOf(OpenGroundX, OpenGroundY));
        }
        if (sinceDebug == 6 + 2 * TapFrames) {
            Stayed(world);
            Log.Info("sample: " + world.ServerMoves + " moves from the server, " + world.LoadedTerrainBlocks() +
                     " terrain blocks loaded");
            foreach (Avatar other in world.Others.Values) {
                CSCell cell = other.controller.OldCell;
                CSCell server = other.controller.ServerCell;
                Log.Info("sample: " + other.shownName + " " + other.controller.ID + " stands on " + cell.x + "," +
                         cell.y + " for " + server.x + "," + server.y + " with " + other.LoadedBatches +
                         " atlas batches");
            }
            foreach (System.Collections.Generic.KeyValuePair<string, int> played in Sounds.Played) {
                Log.Info("sample: the sound " + played.Key + " started " + played.Value + " times");
            }
            Driver.SaveMix(folder + "/mix.wav");
            Log.Info("sample: the tour is over");
            Application.Quit();
        }
    }

    /// Frames from a tap until the tour looks whether the player walked.
    const int TapFrames = 8;
    /// Open ground a few cells from where the player ends, which a tap on the map would walk to.
    const int OpenGroundX = 34;
    const int OpenGroundY = 9;
    /// The message log's close button, in pixels from the top left.
    const float LogCloseX = 1114;
    const float LogCloseY = 18;
    string tapped;
    int stepsAtTap;

    // A tap at a point of the screen that a window or panel covers.
    void Tap(World world, string what, Vector2 screen) {
        tapped = what;
        stepsAtTap = world.Walker.Steps;
        CSCell under = world.CellAt(screen);
        Log.Info("sample: the tour taps the " + what + " at " + screen.x + "," + screen.y + " over cell " +
                 (under != null ? under.x + "," + under.y : "none"));
        Driver.Click(screen);
    }

    void Stayed(World world) {
        CSCell at = world.Player.controller.OldCell;
        bool moved = world.Walker.IsWalking || world.Walker.Steps != stepsAtTap;
        Log.Info("sample: after the tap on the " + tapped + " the player " + (moved ? "walks" : "stays") + " on " +
                 at.x + "," + at.y);
    }

    // The middle of the debug tool's icon, in pixels from the bottom left.
    static Vector2 ToolIconOnScreen() {
        if (!DebugTool.visible) return new Vector2(-1, -1);
        Rect icon = DebugTool.instance.iconRect;
        float scale = DebugTool.windowScale;
        return new Vector2((icon.x + icon.width / 2) * scale, Screen.Height - (icon.y + icon.height / 2) * scale);
    }

    // Clicks a monster on the screen every few frames until a cast has come of it: a monster that is stepping may have
    // left the cell by the time the click is handled. After a few tries the tour goes on without.
    void TryHit(World world, int frames) {
        if (world.Combat.Hits > 0) {
            castFrame = Time.FrameCount;
            return;
        }
        if (frames % 4 != 2) return;
        if (++hitTries > MostHitTries) {
            Log.Warning("sample: the tour hit no monster");
            castFrame = hitFrame = Time.FrameCount;
            return;
        }
        foreach (Avatar other in world.Others.Values) {
            CSCell at = other.controller.OldCell;
            if (other.controller.AvatarType != EAvatarType.Monster || other.controller.Moveing) continue;
            Vector2 screen = world.ScreenOf(at.x, at.y);
            if (screen.x < 100 || screen.x > 1000 || screen.y < 60 || screen.y > 500) continue;
            // On its body, which is drawn above its cell: the cell under the tap is the one above.
            Vector2 feet = ScreenOfAvatar(other);
            Vector2 body = new Vector2(feet.x, feet.y + other.model.ModelHeight * 0.75f);
            CSCell under = world.CellAt(body);
            Log.Info("sample: the tour hits " + other.controller.ID + " on " + at.x + "," + at.y + " at its body, " +
                     body.x + "," + body.y + ", over cell " + under.x + "," + under.y);
            Driver.Click(body);
            return;
        }
    }

    // The flash, a few frames into its swing; the bolt; then the hit. The mix so far is
    // saved as the hit lands, so that its sound can be found in the whole mix after that.
    void AwaitHit(Combat combat) {
        if (flashSeen < 0 && combat.FlashShows) flashSeen = Time.FrameCount;
        if (!sawBolt && combat.BoltShows) {
            sawBolt = true;
            Save("bolt");
            Log.Info("sample: the bolt flies");
        }
        if (flashSeen >= 0 && Time.FrameCount - flashSeen == 4) {
            Save("cast");
            Log.Info("sample: the flash shows " + (combat.HitShows ? "with" : "before") + " the hit");
        }
        if (combat.HitsLanded > 0) {
            hitFrame = Time.FrameCount;
            Driver.SaveMix(folder + "/landed.wav");
            Log.Info("sample: the hit's sound plays " + CSAudioMgr.Instance.GetAudioNum(HitSound) + " times");
        } else if (Time.FrameCount - castFrame > MostFramesCasting) {
            Log.Warning("sample: the cast's hit never landed");
            hitFrame = Time.FrameCount;
        }
    }

    // Where an avatar stands on the screen, in pixels from the bottom left.
    static Vector2 ScreenOfAvatar(Avatar avatar) {
        if (avatar == null) return new Vector2(-1, -1);
        Vector3 at = avatar.root.GetTransform().Position;
        Vector3 screen = CSPreLoadingBase.Sington.Camera.WorldToScreenPoint(at);
        return new Vector2(screen.x, screen.y);
    }

    static void ClickButton(Hud hud, string name) {
        Vector2 button = hud.ButtonOnScreen(name);
        Log.Info("sample: the tour clicks " + name + " at " + button.x + "," + button.y);
        Driver.Click(button);
    }

    // The picture is of the frame drawn last, so each shows the stage as it was a frame ago.
    void Save(string name) {
        ++shots;
        string path = folder + "/" + shots.ToString("D2") + "-" + name + ".png";
        Driver.SaveFrame(path);
        Log.Info("sample: tour picture " + path);
    }
}
