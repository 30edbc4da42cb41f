#pragma once

#include <string>
#include <utility>
#include <vector>

#include "containers/map.h"

namespace qv::test {

/// The message of the `E` that the action raises, with the argument's name in brackets if it has one.
template <class E, class Function>
std::string Raised(const Function& action) {
    try {
        action();
    } catch (const E& error) {
        if (error.Kind() == ErrorKind::ArgumentNull || error.Kind() == ErrorKind::ArgumentOutOfRange) {
            return "[" + error.ArgumentName() + "]";
        }
        return error.ArgumentName().empty() ? error.Message() : error.Message() + " [" + error.ArgumentName() + "]";
    }
    return "nothing was raised";
}

/// Maps 1 to 10, 2 to 20 and so on.
inline Ref<Map<int, int>> Tens(int count) {
    auto map = New<Map<int, int>>();
    for (int key = 1; key <= count; ++key) map->Add(key, 10 * key);
    return map;
}

template <class K, class V>
std::vector<K> KeysOf(Map<K, V>& map) {
    std::vector<K> keys;
    for (map.Begin(); map.Next();) keys.push_back(map.Key());
    return keys;
}

/// Stands for a script's object: equal by id, hashed into few codes, and free to do anything meanwhile.
struct ScriptKey : Object {
    explicit ScriptKey(int id) : id(id) {}
    ~ScriptKey() override { onDelete.InvokeIfSet(); }

    bool Equals(const Object& other) const override {
        std::exchange(onEquals, nullptr).InvokeIfSet();
        return id == static_cast<const ScriptKey&>(other).id;
    }
    int GetHashCode() const override {
        std::exchange(onHash, nullptr).InvokeIfSet();
        return id % 4 - 2;
    }

    int id;
    mutable Action onEquals, onHash;  // Each runs once.
    Action onDelete;
};

/// Keys are equal when their last digits are.
struct LastDigit : EqualityComparer<int> {
    bool AreEqual(const int& a, const int& b) const override { return a % 10 == b % 10; }
    int HashOf(const int& value) const override { return value % 2; }
};

}  // namespace qv::test
