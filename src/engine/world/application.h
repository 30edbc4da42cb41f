#pragma once

#include <string>

#include "base/event.h"

namespace qv::engine {

/// The running program: its folders, its pace and its comings and goings.
class QV_SCRIPT Application {
public:
    Application() = delete;

    // The notices, for what is not a component. They are cleared when the world shuts down.
    static inline Event<bool> onPauseChanged;
    static inline Event<> onLowMemory;
    static inline Event<> onQuitting;

    /// Ends the run after the current frame.
    static void Quit();
    /// Ends the run after the current frame, as `Quit` does, and has the program started again, with the arguments it
    /// was started with, once the run's teardown is done.
    QV_NATIVE static void Restart();
    /// Whether `Restart` was asked for in this process. Any thread may ask.
    QV_NATIVE static bool IsRestarting();
    QV_PROPERTY static bool IsQuitting();
    QV_PROPERTY static bool IsPaused();

    // The folders have no "/" at the end. These four may be read on any thread.

    /// For what has to last from run to run.
    QV_PROPERTY static const std::string& PersistentFolder();
    QV_PROPERTY static const std::string& CacheFolder();
    /// The files that were installed with the game; read-only.
    QV_PROPERTY static const std::string& PackageFolder();
    QV_PROPERTY static const std::string& Version();

    /// Frames a second. One that is not positive asks for the usual rate of 60.
    QV_PROPERTY static int TargetFrameRate();
    QV_PROPERTY static void TargetFrameRate(int rate);

    /// Whether the display is kept from going to sleep.
    QV_PROPERTY static bool KeepsScreenAwake();
    QV_PROPERTY static void KeepsScreenAwake(bool keep);

    // What the window reports. Pausing also commits the preferences, since a paused program may never resume.
    QV_NATIVE static void NotifyPauseChanged(bool paused);
    QV_NATIVE static void NotifyLowMemory();

private:
    friend class World;

    /// Only the first call does anything.
    static void NotifyQuitting();
};

}  // namespace qv::engine
