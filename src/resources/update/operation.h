#pragma once

#include <string>

#include "base/event.h"
#include "engine/world/wait.h"

namespace qv {

enum class QV_SCRIPT OperationStatus { Idle = 0, Processing = 1, Success = 2, Failed = 3 };

/// One stage of the hot update: it takes a step each frame, and a routine can wait for it. For the main thread.
class QV_SCRIPT Operation : public engine::Waitable {
public:
    /// Steps the running operations in the order they started, for as long as the frame has time. Once a frame.
    QV_NATIVE static void UpdateAll();
    /// Set by the updater: whether this frame's time slice is used up. While it is null, time is unlimited.
    QV_NATIVE static inline Callback<bool()> isFrameBusy;

    /// Raised once, by the pump that finds the operation ended.
    Event<const Ref<Operation>&> completed;

    QV_PROPERTY OperationStatus status() const { return mStatus; }
    /// From 0 to 1.
    QV_PROPERTY float progress() const { return mProgress; }
    /// Empty unless it has failed.
    QV_PROPERTY const std::string& error() const { return mError; }
    /// Whether it has ended, well or badly.
    QV_PROPERTY bool isDown() const { return IsDone(); }
    QV_PROPERTY bool keepWaiting() const { return !IsDone(); }
    QV_PROPERTY bool IsDone() const final;

    /// Only the first call does anything. While the update's folders are unset, the operation fails at once.
    void Start();
    /// Takes one step, if it is running. The pump does this; so may a caller who cannot count on the pump.
    void Update();
    /// Ends it with an error. A download that it has started goes on.
    void Cancel() { Finish("User Cancel."); }

protected:
    Operation() = default;

    static bool IsFrameBusy() { return isFrameBusy && isFrameBusy(); }

    /// Ends it: well if the text is empty.
    void Finish(std::string error = {});
    void SetProgress(std::int64_t done, std::int64_t total);

private:
    // An error that one of these raises fails the operation.
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;

    void Run(void (Operation::*step)());
    void Complete();

    OperationStatus mStatus = OperationStatus::Idle;
    float mProgress = 0;
    std::string mError;
};

}  // namespace qv
