using System;
using System.Runtime.CompilerServices;
using Engine;

static class Bench {
    [MethodImpl(MethodImplOptions.InternalCall)] static extern int BareRange(int from, int to);

    static int BareLoop(int count) {
        int sum = 0;
        for (int index = 0; index < count; ++index) sum += BareRange(index, index + 2);
        return sum;
    }

    static int BoundLoop(int count) {
        int sum = 0;
        for (int index = 0; index < count; ++index) sum += Engine.Random.Range(index, index + 2);
        return sum;
    }

    // What the loop itself allocates, so that the call that starts it from the host is not counted.
    static long AllocatedByBareLoop(int count) {
        long before = GC.GetAllocatedBytesForCurrentThread();
        BareLoop(count);
        return GC.GetAllocatedBytesForCurrentThread() - before;
    }

    static long AllocatedByBoundLoop(int count) {
        long before = GC.GetAllocatedBytesForCurrentThread();
        BoundLoop(count);
        return GC.GetAllocatedBytesForCurrentThread() - before;
    }

    static void Nothing() {}

    static void AttachTickers(int count) {
        for (int index = 0; index < count; ++index) new SceneObject("ticker").AttachComponent<Ticker>();
    }
}

class Ticker : Component {
    int frames;
    void OnFrame() { ++frames; }
}
