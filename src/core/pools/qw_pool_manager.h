#pragma once

#include "base/type.h"

namespace qv::MainProject::QvFramework {

/// A stack of spare objects for each of the scripts' classes: `QWPoolManager.Pop<Bullet>()`.
class QV_SCRIPT QWPoolManager {
public:
    QWPoolManager() = delete;

    /// A stack takes one more object while it holds no more than this.
    static constexpr int MaxPool = 4096;

    /// The spare that came back last, or else a new object.
    QV_GENERIC static Ref<Object> Pop(const Type& type);
    /// Disposes the object, if it is disposable, and keeps it if there is room. Null changes nothing; an object of
    /// another class raises the invalid-cast error.
    QV_GENERIC static void Push(const Type& type, const Ref<Object>& value);
    /// Drops the class's spares.
    QV_GENERIC static void Destroy(const Type& type);
};

}  // namespace qv::MainProject::QvFramework
