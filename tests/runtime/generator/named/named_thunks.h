#pragma once

#include "base/event.h"
#include "base/object.h"
#include "base/script.h"

namespace qv {

/// A class of every kind of member, for the names of their thunks.
class QV_SCRIPT Named final : public Object {
public:
    Named() = default;
    explicit Named(int start) : count(start) {}

    int Add(int value) { return count += value; }
    int Add(int first, int second) { return count += first + second; }
    static int Twice(int value) { return 2 * value; }
    Ref<Named> operator+(const Ref<Named>& other) const;

    QV_PROPERTY int Size() const { return count; }
    QV_PROPERTY void Size(int value) { count = value; }
    QV_INDEXER int Item(int key) const { return key + count; }
    QV_INDEXER void Item(int key, int value) { count = key + value; }

    int count = 0;
    Event<int> onChanged;
    // A field with a leading underscore, and a property of the same name without it.
    int _total = 0;
    QV_PROPERTY int total() const { return _total; }

    class QV_SCRIPT Part final : public Object {
    public:
        int Add(int value) { return value; }
    };
};

/// A generic class, whose members are named as a class's.
template <class T>
class QV_SCRIPT Box final : public Object {
public:
    T Get() const { return mValue; }
    void Put(const T& value) { mValue = value; }
    void Put(const T& value, int times) { mValue = value * times; }

private:
    T mValue{};
};

/// Names an instantiation of the generic class.
class QV_SCRIPT Boxes final : public Object {
public:
    Ref<Box<int>> Numbers() const { return nullptr; }
};

}  // namespace qv
