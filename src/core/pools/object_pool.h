#pragma once

#include <utility>
#include <vector>

#include "base/object.h"

namespace qv::Quorvane::Model::Pool {

/// The spare objects of the native class `T`, without a limit. For the main thread only.
template <class T>
class ObjectPool {
public:
    ObjectPool() = delete;

    /// The spare that came back last, or else a new object.
    static Ref<T> Get() {
        if (mSpares.empty()) return New<T>();
        Ref<T> spare = std::move(mSpares.back());
        mSpares.pop_back();
        return spare;
    }

    /// Runs the object's `Dispose`, if its class has one, and keeps it. Null changes nothing.
    static void Release(Ref<T> t) {
        if (!t) return;
        if constexpr (requires { t->Dispose(); }) t->Dispose();
        mSpares.push_back(std::move(t));
    }

    static void Clear() { std::exchange(mSpares, {}); }

private:
    static inline std::vector<Ref<T>> mSpares;
};

}  // namespace qv::Quorvane::Model::Pool
