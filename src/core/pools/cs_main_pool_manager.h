#pragma once

#include <cstdint>

#include "base/dictionary.h"
#include "base/stack.h"
#include "base/type.h"

namespace qv {

/// The base of the objects that a `CSMainPoolManager` hands out.
class QV_EXTENSIBLE IMainPoolData : public Object {
public:
    /// The stamp that it got when it was last handed out.
    std::uint16_t index = 0;

    /// It is going back to its pool.
    virtual void Dispose() {}
    /// The pool that it lies in is being destroyed.
    virtual void Destroy() {}
};

/// The spare objects of one class, which derives from `IMainPoolData`.
class QV_SCRIPT CSMainPoolData final : public Object {
public:
    static constexpr int POOL_SIZE_LIMIT = 5000;

    explicit CSMainPoolData(const Type& type) : mType(&type) {}

    /// A spare or a new object, with the next stamp. Stamps run from 0 to 65534 and then repeat.
    Ref<IMainPoolData> Get();
    /// Disposes the object and keeps it if there is room. Null changes nothing; an object of another class raises the
    /// invalid-cast error.
    void Recycle(const Ref<IMainPoolData>& data);
    /// Destroys the spares.
    void Destroy();

private:
    Ref<const Type> mType;
    Stack<Ref<IMainPoolData>> mSpares;
    std::uint16_t mNextStamp = 0;
};

/// One owner's access to the pool of a class, which all managers of that class share.
class QV_SCRIPT CSMainPoolManager final : public Object {
public:
    /// With `autoControl` it records what it hands out, with room for `capacity` objects at first. It then takes back
    /// only those, each once, and can take them all back together.
    CSMainPoolManager(const Type& type, int capacity, bool autoControl);

    /// Turns to the class's current pool, which is made if there is none.
    Ref<CSMainPoolData> GetPool();

    Ref<IMainPoolData> Get();
    /// Null changes nothing.
    void Recycle(const Ref<IMainPoolData>& obj);
    /// Also lets go of the pool, so that the next use turns to the current one.
    void RecycleAll();

    /// Destroys the pools of all classes.
    static void DestroyPool();
    static void DestroyPool(const Type& type);

private:
    Ref<CSMainPoolData> Pool() { return mPool ? mPool : GetPool(); }

    Ref<const Type> mType;
    Ref<CSMainPoolData> mPool;
    Ref<Dictionary<std::uint16_t, Ref<IMainPoolData>>> mHandedOut;  // By stamp; null without `autoControl`.
};

}  // namespace qv
