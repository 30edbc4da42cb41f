#pragma once

#include "base/equality.h"
#include "base/object.h"

namespace qv {

/// The base of a plain class `T` of which there is one, made on first use. For the main thread only.
template <class T>
class QV_SCRIPT Singleton : public Object {
public:
    /// Never null.
    QV_PROPERTY static Ref<T> Instance() {
        if (mInstance.IsEmpty()) mInstance = New<T>();
        return mInstance;
    }
    /// Replaces the instance, or with null drops it. While there is none this changes nothing.
    QV_PROPERTY static void Instance(const Ref<T>& instance) {
        if (!mInstance.IsEmpty() && !DefaultEquals(mInstance, instance)) mInstance = instance;
    }

private:
    static inline Ref<T> mInstance;
};

namespace Quorvane::Model {

/// The base of a singleton that is ended by `Dispose`, after which the next use makes a new one.
template <class T>
class QV_SCRIPT Singleton : public Object {
public:
    /// Never null.
    QV_PROPERTY static Ref<T> Instance() {
        if (mInstance.IsEmpty()) mInstance = New<T>();
        return mInstance;
    }

    /// Changes nothing unless this object is the instance.
    void Dispose() {
        const Ref<T> instance = mInstance;
        if (instance != this) return;
        OnDispose();
        mInstance = nullptr;
    }

protected:
    virtual void OnDispose() {}

private:
    static inline Ref<T> mInstance;
};

}  // namespace Quorvane::Model

}  // namespace qv
