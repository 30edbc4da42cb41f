#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/type.h"
#include "engine/world/component.h"

namespace qv {

/// One named reference of an interface template: a component or a scene object.
struct QV_SCRIPT ScriptBinderItem {
    Ref<engine::EngineObject> component;
    std::string varName;
};

/// Gives code named access to the parts of an interface template, and eight timer slots for its panel.
///
/// A slot that is asked again while its call is pending takes the new callback but keeps the first due time.
class QV_SCRIPT ScriptBinder : public engine::Component {
public:
    ScriptBinder() = default;

    /// In the template's order. A slot that teardown has emptied has no name and no reference.
    std::vector<ScriptBinderItem> scriptItems;
    /// The same references in a template's text form, joined by ";": "name=child/path" for an object ("" is the
    /// binder's own), "name=child/path:Widgets.Label" for its component of that class, as scripts spell it. A template
    /// or clone that has no items takes them from it.
    std::string itemPaths;

    /// The reference of the first item of that name, or null.
    Ref<engine::EngineObject> GetObject(std::string_view key) const;
    /// The same as the given type: the reference itself, or the object's component of that type, or the component's
    /// object or sibling of that type. A template can refer to an object only, so typed look-ups go through here.
    QV_GENERIC Ref<Object> GetScript(const Type& type, std::string_view key) const;
    /// The index of the first item of that name, or -1.
    int findItemLabel(std::string_view key) const;
    /// The next item's reference, or null once all have been given.
    Ref<engine::EngineObject> GetValue();
    void ResetValue() { mValueIndex = 0; }

    void InvokeBase(float seconds, const Action& callback);
    void Invoke(float seconds, const Action& callback);
    void Invoke2(float seconds, const Action& callback);
    void Invoke3(float seconds, const Action& callback);
    void Invoke4(float seconds, const Action& callback);
    void InvokeRepeating(float delay, float period, const Action& callback);
    void InvokeRepeating2(float delay, float period, const Action& callback);
    void InvokeRepeating3(float delay, float period, const Action& callback);
    void StopInvokeBase();
    void StopInvoke();
    void StopInvoke2();
    void StopInvoke3();
    void StopInvoke4();
    void StopInvokeRepeating();
    void StopInvokeRepeating2();
    void StopInvokeRepeating3();
    void StopAllTimers();

    /// Tears the panel's controls down once: stops its timers, unhooks each bound control, tears nested binders down
    /// and empties every slot. The bound objects stay.
    void DestroyWithFrame();
    QV_PROPERTY bool IsTornDown() const { return mDestroyed; }

    // The typed look-ups for native callers.
    template <class T>
    Ref<T> GetScript(std::string_view key) const {
        return As<T>(GetScript(TypeOf<T>(), key));
    }

    QV_NATIVE void OnAfterLoad() override;

protected:
    void DropReferences() override;

private:
    static constexpr int kSlotCount = 8;
    enum Slot { Base, Once1, Once2, Once3, Once4, Repeat1, Repeat2, Repeat3 };

    void Arm(Slot slot, float delay, float period, const Action& callback);
    void Stop(Slot slot);
    void Fire(Slot slot);

    Action mActions[kSlotCount];
    int mValueIndex = 0;
    bool mDestroyed = false;
};

}  // namespace qv
