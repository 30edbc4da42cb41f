using System;
using Engine;

// A script whose handler throws while the engine raises its event.
static class Crash {
    static void Main() {
        QualitySettings.onChanged += (level, expensive) => { throw new InvalidOperationException("脚本崩溃 " + level); };
        QualitySettings.SetQualityLevel(1, false);
    }
}
