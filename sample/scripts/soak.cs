using System;
using Engine;

// A soak of the whole client, when SAMPLE_SOAK gives a number of frames: round after round, the road runs from the hot
// update to the map, and there visitors come, the player casts at monsters and walks, the visitors leave, the server
// drops the connection and the login connects again, the client changes to the second map and back, and then the
// client restarts its script domain, which starts the road anew. Every few hundred frames, as each domain starts and
// as each round settles on the map, it writes the live engine objects and the process's memory to the file that
// SAMPLE_SOAK_SAMPLES names, a line of JSON each, and to the log. The run ends once the frames are done.
public class Soak {
    enum Step { Settle, Visit, Cast, Walk, Leave, Drop, Away, Back, Restart }

    /// One round, from the map's first frame to the restart: what happens on the first map, then on the second.
    static readonly Step[] Round = {
        Step.Settle, Step.Visit, Step.Cast, Step.Walk, Step.Leave, Step.Drop,  Step.Away,
        Step.Visit,  Step.Cast,  Step.Walk, Step.Leave, Step.Back, Step.Cast, Step.Restart,
    };

    /// A sample every so many frames, whatever the soak does then.
    const int SampleFrames = 250;
    /// Frames on the map before a round's own sample: what entering made has settled by then.
    const int SettleFrames = 40;
    const int Visitors = 2;
    /// The most frames for the cast's hit to land, and the frames after it for the number to rise.
    const int MostFramesCasting = 90;
    const int FramesAfterHit = 20;
    const int MostFramesWalking = 400;
    /// On the wall clock: what waits on the server, which takes real time.
    const float MostSecondsAnswering = 5;
    const float MostSecondsReconnecting = 20;
    /// On the wall clock: a step that takes longer has stuck, and the soak ends with an error.
    const float MostSecondsAStep = 90;

    /// Where the player walks, a cell after the other: open ground on both maps, left of the meadow's wall.
    static readonly int[] WalkX = { 14, 23, 18, 20 };
    static readonly int[] WalkY = { 12, 7, 15, 10 };

    readonly int frames;
    readonly string samples;
    Road road;
    int at;
    bool begun;
    int stepFrame;
    float stepSeconds;
    int hitsBefore;
    int lossesBefore;
    int asked;
    int walks;
    int hitFrame = -1;
    bool over;

    Soak(int frames, string samples) {
        this.frames = frames;
        this.samples = samples;
    }

    public static Soak FromEnvironment() {
        string frames = Environment.GetEnvironmentVariable("SAMPLE_SOAK");
        if (string.IsNullOrEmpty(frames)) return null;
        int count;
        if (!int.TryParse(frames, out count) || count <= 0) {
            Log.Error("sample: SAMPLE_SOAK is not a number of frames: " + frames);
            return null;
        }
        Log.Info("sample: the soak runs until frame " + count);
        return new Soak(count, Environment.GetEnvironmentVariable("SAMPLE_SOAK_SAMPLES"));
    }

    public void Update(Road road) {
        if (over) return;
        // As each domain starts: what is left then has outlived the scripts before, and must not grow.
        if (this.road == null) {
            this.road = road;
            Sample("start");
        }
        if (Time.FrameCount % SampleFrames == 0) Sample("every");
        if (Time.FrameCount >= frames) {
            End(false, "sample: the soak is over after " + Time.FrameCount + " frames");
            return;
        }
        if (road.stage == Road.Stage.Failed) {
            End(true, "sample: the soak failed on its road");
            return;
        }
        World world = road.CurrentWorld;
        if (road.stage != Road.Stage.Playing || world.Changing && Round[at] != Step.Away && Round[at] != Step.Back) {
            return;
        }
        if (!begun) {
            begun = true;
            stepFrame = Time.FrameCount;
            stepSeconds = WallClock.Seconds;
            Begin(Round[at], world, road.CurrentLogin);
        }
        if (Done(Round[at], world, road.CurrentLogin)) {
            at = (at + 1) % Round.Length;
            begun = false;
        } else if (WallClock.Seconds - stepSeconds > MostSecondsAStep) {
            End(true, "sample: the soak is stuck at " + Round[at] + " on " + world.MapName);
        }
    }

    void Begin(Step step, World world, Login login) {
        Log.Info("sample: soak " + step + " on " + world.MapName);
        asked = 0;
        switch (step) {
            case Step.Cast: Cast(world); break;
            case Step.Walk: Walk(world); break;
            case Step.Drop:
                lossesBefore = login.Losses;
                Messages.SendAsk("drop");
                break;
            case Step.Away: world.ChangeMap(World.SecondMapId, World.SecondMapResName); break;
            case Step.Back: world.ChangeMap(World.MapId, World.MapResName); break;
            case Step.Restart:
                // On an object of the scene, which the first scene's load ends with the restart.
                new SceneObject("SampleRestart").AttachComponent<CSRestartGameManager>();
                Log.Info("sample: the soak restarts the client");
                break;
        }
    }

    bool Done(Step step, World world, Login login) {
        int framesIn = Time.FrameCount - stepFrame;
        float secondsIn = WallClock.Seconds - stepSeconds;
        switch (step) {
            case Step.Settle:
                if (framesIn < SettleFrames) return false;
                Sample("round");
                return true;
            case Step.Visit:
                // One request a frame, then the answers.
                if (asked < Visitors && Messages.SendAsk("visit")) ++asked;
                return world.Visitors.Count >= Visitors || secondsIn > MostSecondsAnswering;
            case Step.Leave:
                if (asked < Visitors && Messages.SendAsk("leave")) ++asked;
                return world.Visitors.Count == 0 || secondsIn > MostSecondsAnswering;
            case Step.Cast:
                if (hitFrame < 0 && (world.Combat.HitsLanded > hitsBefore || framesIn > MostFramesCasting)) {
                    hitFrame = Time.FrameCount;
                }
                return hitFrame >= 0 && Time.FrameCount - hitFrame >= FramesAfterHit;
            case Step.Walk: return framesIn > 1 && !world.Walker.IsWalking || framesIn > MostFramesWalking;
            case Step.Drop:
                return login.Losses > lossesBefore && login.IsConnected || secondsIn > MostSecondsReconnecting;
            case Step.Away:
            case Step.Back: return !world.Changing && world.Player != null;
            default: return false;
        }
    }

    // At the first monster that stands still, or any if none does.
    void Cast(World world) {
        hitsBefore = world.Combat.HitsLanded;
        hitFrame = -1;
        Avatar target = null;
        foreach (Avatar other in world.Others.Values) {
            if (other.controller.AvatarType != EAvatarType.Monster) continue;
            if (target == null || !other.controller.Moveing) target = other;
            if (!other.controller.Moveing) break;
        }
        if (target != null) world.Cast(target);
    }

    void Walk(World world) {
        int i = walks++ % WalkX.Length;
        world.Walker.WalkTo(WalkX[i], WalkY[i]);
    }

    void End(bool failed, string why) {
        over = true;
        Sample("end");
        if (failed) Log.Error(why);
        else Log.Info(why);
        Application.Quit();
    }

    // The census of live engine objects, the process's resident memory and the scripts' heap.
    void Sample(string kind) {
        string line = "{\"frame\": " + Time.FrameCount + ", \"kind\": \"" + kind + "\", \"stage\": \"" + road.stage +
                      "\", \"step\": \"" + Round[at] + "\", \"objects\": " + Census.All().Length +
                      ", \"sceneObjects\": " + Census.OfKind(ObjectKind.SceneObject).Length +
                      ", \"components\": " + Census.OfKind(ObjectKind.Component).Length +
                      ", \"textures\": " + Census.OfKind(ObjectKind.Texture).Length +
                      ", \"bundles\": " + Census.OfKind(ObjectKind.Bundle).Length +
                      ", \"resident\": " + SystemInfo.processResidentBytes + ", \"heap\": " + GC.GetTotalMemory(false) +
                      "}";
        Log.Info("sample: soak sample " + line);
        if (!string.IsNullOrEmpty(samples)) System.IO.File.AppendAllText(samples, line + "\n");
    }
}
