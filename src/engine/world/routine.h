#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/object.h"
#include "engine/world/wait.h"

namespace qv::engine {

class Component;
class RunningRoutine;

/// Work that is spread over frames: a coroutine that does not run until `Component::StartRoutine` takes it.
///
///     co_await NextFrame{};        // or EndOfFrame{}, Seconds{2}, RealSeconds{2}
///     co_await FadeOut();          // another routine: it begins at once, and this one goes on as soon as it ends
///     co_await load;               // a `Ref` to a `Waitable` or a `Wait`; any other object, or none, waits a frame
///
/// A method's routine holds its object. Take all other parameters by value, and capture nothing in a lambda that is a
/// routine: the routine outlives the call. An error ends it, along with the routines that it is nested in.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})), mSource(std::move(other.mSource)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(mHandle, other.mHandle);
        std::swap(mSource, other.mSource);
        return *this;
    }
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(mHandle); }

    /// The script iterator that the routine runs, if it runs one. `StopRoutine` knows it again by that.
    const Ref<Object>& Source() const { return mSource; }
    void Source(Ref<Object> source) { mSource = std::move(source); }

private:
    friend class RunningRoutine;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : mHandle(handle) {}

    Handle mHandle;
    Ref<Object> mSource;
};

/// A routine that has been started. Keep it to stop it or to wait for it.
class QV_SCRIPT RunningRoutine final : public Waitable {
public:
    ~RunningRoutine() override;

    /// True once it has ended, failed or been stopped.
    QV_PROPERTY bool IsDone() const override { return mOwner.IsEmpty(); }

    /// A routine that stops itself runs on to its next wait.
    void Stop();

private:
    friend class Component;
    friend class Routine::promise_type;
    friend class RoutineScheduler;

    enum class Awaiting { Nothing, Frame, EndOfFrame, ScaledTime, RealTime, Waitable, OtherRoutine };

    RunningRoutine(Component& owner, Routine routine);

    void Await(NextFrame);
    void Await(EndOfFrame);
    void Await(Seconds seconds);
    void Await(RealSeconds seconds);
    void Await(Routine nested);
    void Await(const Ref<Object>& object);
    void Await(const Wait& wait);
    void Suspend(Awaiting awaiting);

    bool IsDue() const;
    void Step();
    void ResumeInnermost();
    void Unwind();

    Ref<Component> mOwner;
    Ref<Object> mSource;
    std::vector<Routine> mNesting;  // The outermost first.
    Awaiting mAwaiting = Awaiting::Nothing;
    int mSuspendedInFrame = 0;
    double mDueTime = 0;
    Ref<Waitable> mAwaited;
    bool mStepping = false;
};

class Routine::promise_type {
public:
    promise_type() = default;
    // For a method the first argument is its object, whose type g++ 12 deduces as a reference.
    template <class Self, class... Args,
              std::enable_if_t<std::is_convertible_v<std::remove_reference_t<Self>*, const Object*>, int> = 0>
    promise_type(Self& self, Args&...) : mSelf(&self) {}

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { mError = std::current_exception(); }

    template <class Awaited>
    std::suspend_always await_transform(Awaited&& awaited) {
        mRunner->Await(std::forward<Awaited>(awaited));
        return {};
    }

private:
    friend class RunningRoutine;

    Ref<const Object> mSelf;
    RunningRoutine* mRunner = nullptr;
    std::exception_ptr mError;
};

}  // namespace qv::engine
