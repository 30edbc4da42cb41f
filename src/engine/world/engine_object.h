#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "base/type.h"

namespace qv::engine {

/// The groups in which the census counts engine objects.
enum class QV_SCRIPT ObjectKind {
    Other,
    SceneObject,
    Component,
    Texture,
    Mesh,
    Material,
    Shader,
    Font,
    AudioClip,
    AnimationClip,
    Bundle,
};

/// The base of all that the engine counts and can destroy: scene objects, components and assets.
///
/// Make, use and release one on the main thread only. Once destroyed it tests false, and stays valid memory while it
/// is referenced and in any case until the frame ends.
class QV_SCRIPT EngineObject : public Object {
public:
    ~EngineObject() override;

    /// Destroys the object at the end of the frame in which `delay` seconds of scaled time are over. Null and what is
    /// already destroyed change nothing.
    static void Destroy(const Ref<EngineObject>& object, float delay = 0);
    /// Destroys it before returning. Safe from anywhere, the object's own notifications included.
    static void DestroyImmediately(const Ref<EngineObject>& object);

    /// A component goes by the name of its scene object.
    QV_PROPERTY const std::string& Name() const { return NameOwner().mName; }
    QV_PROPERTY void Name(std::string_view name) { const_cast<EngineObject&>(NameOwner()).mName = name; }

    /// Never 0, and no other object's.
    QV_PROPERTY int InstanceId() const { return mInstanceId; }

    /// True from the first step of its destruction on, while `IsDestroyed` turns true after the last.
    QV_NATIVE bool IsDying() const { return mDying; }

    QV_NATIVE virtual ObjectKind CensusKind() const { return ObjectKind::Other; }
    /// The full name of its class; an adaptor gives that of its script object.
    QV_NATIVE virtual std::string ClassName() const;
    /// About how much memory it takes, here and on the graphics or sound device.
    QV_NATIVE virtual std::int64_t MemoryBytes() const;

    /// "name (Class)"
    std::string ToString() const override;

protected:
    explicit EngineObject(std::string_view name = {});

    /// The destroy step: gives up device memory, callbacks and references. It runs once, while the engine stands. An
    /// object that merely loses its last reference runs its destructor and not this.
    virtual void Dismantle() {}

    /// Raises the object-disposed error once destruction has begun.
    void RequireAlive() const;

private:
    friend class Census;

    virtual const EngineObject& NameOwner() const { return *this; }
    virtual bool MayBeDestroyed() const { return true; }

    void LeaveCensus();

    std::string mName;
    EngineObject* mOlder = nullptr;
    EngineObject* mNewer = nullptr;
    int mInstanceId;
    bool mDying = false;
};

// The same two, for code outside an engine object and for classes that have a `Destroy` of their own.

inline void Destroy(const Ref<EngineObject>& object, float delay = 0) {
    EngineObject::Destroy(object, delay);
}

inline void DestroyImmediately(const Ref<EngineObject>& object) {
    EngineObject::DestroyImmediately(object);
}

/// Lists the engine objects that are alive, in a scene or not, oldest first.
class QV_SCRIPT Census {
public:
    Census() = delete;

    static std::vector<Ref<EngineObject>> All();
    static std::vector<Ref<EngineObject>> OfKind(ObjectKind kind);
};

}  // namespace qv::engine
