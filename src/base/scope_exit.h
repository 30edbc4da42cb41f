#pragma once

#include <utility>

namespace qv {

/// Runs an action when the scope ends, however it ends: `const ScopeExit reset([&] { mBusy = false; });`
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function action) : mAction(std::move(action)) {}
    ~ScopeExit() { mAction(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Function mAction;
};

}  // namespace qv
