using System.Diagnostics;

// Seconds on the wall clock, for what waits on a peer. The client's own times follow its driven clock when it runs
// with --step, which can run far ahead of a connection that takes real time to open.
public static class WallClock {
    static readonly Stopwatch watch = Stopwatch.StartNew();

    public static float Seconds { get { return (float)watch.Elapsed.TotalSeconds; } }
}
