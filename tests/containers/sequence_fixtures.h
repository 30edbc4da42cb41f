#pragma once

#include <random>
#include <vector>

#include "base/callback.h"

namespace qv::test {

/// The same throws in every run.
class Dice {
public:
    /// Both ends included.
    int operator()(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mEngine); }

private:
    std::mt19937 mEngine{20240};
};

/// Equal to any token of the same number. Its hooks stand in for the scripts' code that a container may end up running.
struct Token final : Object {
    explicit Token(int value) : number(value) {}
    ~Token() override { onDelete.InvokeIfSet(); }

    bool Equals(const Object& other) const override {
        onEquals.InvokeIfSet();
        return number == static_cast<const Token&>(other).number;
    }

    int number;
    Action onEquals;
    Action onDelete;
};

/// What a range-based loop yields.
template <class Container>
auto Walked(const Container& container) {
    std::vector<std::remove_cvref_t<decltype(*container.begin())>> items;
    for (const auto& item : container) items.push_back(item);
    return items;
}

/// What a new cursor yields.
template <class Container>
auto Enumerated(const Container& container) {
    const auto cursor = container.GetEnumerator();
    std::vector<decltype(cursor->Current())> items;
    while (cursor->MoveNext()) items.push_back(cursor->Current());
    return items;
}

}  // namespace qv::test
