#pragma once

#include "engine/world/component.h"
#include "engine/world/scene_object.h"

namespace qv::RKFramework {

/// The base of a debug tool component of which there is one. A second one destroys itself as it is created.
template <class T>
class QV_SCRIPT DebugComponentSingleton : public engine::Component {
public:
    /// The one there is, else a loaded one, else a new one on an object named after the type.
    QV_PROPERTY static Ref<T> instance() {
        if (!m_Instance) m_Instance = engine::SceneObject::FindComponentInScenes<T>();
        if (!m_Instance) {
            const auto object = New<engine::SceneObject>(TypeOf<T>().Name());
            object->KeepAcrossScenes();
            object->template AttachComponent<T>();
        }
        return m_Instance.Lock();
    }
    QV_PROPERTY static bool hasInstance() { return static_cast<bool>(m_Instance); }

protected:
    /// The creation step; false for a duplicate, which is then being destroyed.
    bool CreateSingleton() {
        if (m_Instance && m_Instance.Get() != this) {
            Destroy(this);
            return false;
        }
        m_Instance = Ref<T>(static_cast<T*>(this));
        if (!GetTransform()->Parent()) Owner()->KeepAcrossScenes();
        return true;
    }

private:
    static inline Weak<T> m_Instance;
};

}  // namespace qv::RKFramework
