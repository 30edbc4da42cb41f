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

    static readonly Engine.List<int> face = Filled(new Engine.List<int>());
    static readonly System.Collections.Generic.List<int> managed = Filled(new System.Collections.Generic.List<int>());

    static L Filled<L>(L list) where L : System.Collections.Generic.IList<int> {
        for (int index = 0; index < 64; ++index) list.Add(index);
        return list;
    }

    static int FaceLoop(int count) {
        int sum = 0;
        for (int index = 0; index < count; ++index) sum += face[index & 63];
        return sum;
    }

    static int ManagedLoop(int count) {
        int sum = 0;
        for (int index = 0; index < count; ++index) sum += managed[index & 63];
        return sum;
    }

    static long AllocatedByFaceLoop(int count) {
        long before = GC.GetAllocatedBytesForCurrentThread();
        FaceLoop(count);
        return GC.GetAllocatedBytesForCurrentThread() - before;
    }

    static long AllocatedByManagedLoop(int count) {
        long before = GC.GetAllocatedBytesForCurrentThread();
        ManagedLoop(count);
        return GC.GetAllocatedBytesForCurrentThread() - before;
    }

    // A script's look-up in a table manager with one column read, as game code does it row by row.
    static int TableLoop(int count) {
        MonsterInfoTableManager monsters = MonsterInfoTableManager.Instance;
        int sum = 0;
        TABLE.MONSTERINFO row;
        for (int index = 0; index < count; ++index) {
            if (monsters.TryGetValue(index * 7919 % 20000 * 3, out row)) sum += row.level;
        }
        return sum;
    }

    static long AllocatedByTableLoop(int count) {
        long before = GC.GetAllocatedBytesForCurrentThread();
        TableLoop(count);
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
