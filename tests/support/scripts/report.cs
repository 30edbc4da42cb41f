using System.Runtime.CompilerServices;

// What every test script may tell its test: the lines come out of ScriptFixture::reports, in order.
static class Test {
    [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Report(string line);
}
