#pragma once

#include <utility>
#include <vector>

#include "base/callback.h"

namespace qv {

/// Handlers that are called in the order they were added. A raise calls those that were there when it began, whatever
/// they add or remove meanwhile, and allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    Event() = default;
    /// For a member whose handlers may drop the last reference to its object: that is held until the raise is over.
    explicit Event(Object* owner) : mOwner(owner) {}

    Event(const Event& other) : mHandlers(other.mHandlers) {}
    /// Takes the other's handlers and keeps its own owner.
    Event& operator=(const Event& other) {  // NOLINT(bugprone-unhandled-self-assignment): a `Ref` copes
        mHandlers = other.mHandlers;
        return *this;
    }

    /// Adds the handler even if an equal one is there. An empty one changes nothing.
    void operator+=(Handler handler) {
        if (handler) Unshared().push_back(std::move(handler));
    }

    /// Removes the last handler that equals this one, if any does.
    void operator-=(const Handler& handler) {
        const int index = LastIndexOf(handler);
        if (!InRange(index, Count())) return;
        auto& handlers = Unshared();
        handlers.erase(handlers.begin() + index);
    }

    void operator()(Args... args) const {
        ForEach([&](const Handler& handler) { handler(args...); });
    }

    /// A raise in which `visit` makes each call, for a caller that guards the handlers from each other.
    template <class Visit>
    void ForEach(const Visit& visit) const {
        const Ref<Object> owner = mOwner;
        const Ref<HandlerList> snapshot = mHandlers;
        if (!snapshot) return;
        for (const Handler& handler : snapshot->handlers) visit(handler);
    }

    void Clear() { mHandlers = nullptr; }
    bool Contains(const Handler& handler) const { return LastIndexOf(handler) >= 0; }
    int Count() const { return mHandlers ? static_cast<int>(mHandlers->handlers.size()) : 0; }
    explicit operator bool() const { return Count() > 0; }

private:
    struct HandlerList final : Object {
        std::vector<Handler> handlers;
    };

    int LastIndexOf(const Handler& handler) const {
        const Ref<HandlerList> snapshot = mHandlers;
        int index = Count() - 1;
        while (index >= 0 && snapshot->handlers[index] != handler) --index;
        return index;
    }

    // Copies the list first if a raise is walking it.
    std::vector<Handler>& Unshared() {
        if (!mHandlers || UseCount(*mHandlers) > 1) {
            auto fresh = New<HandlerList>();
            if (mHandlers) fresh->handlers = mHandlers->handlers;
            mHandlers = std::move(fresh);
        }
        return mHandlers->handlers;
    }

    Object* mOwner = nullptr;
    Ref<HandlerList> mHandlers;
};

}  // namespace qv
