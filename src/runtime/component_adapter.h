#pragma once

#include <memory>
#include <string>

#include "engine/world/component.h"
#include "runtime/script_handle.h"
#include "runtime/script_type.h"

namespace qv::runtime {

/// The native side of a script's component: it forwards the notifications to the script methods of the same names,
/// and keeps the script object alive until it is destroyed.
class ComponentAdapter final : public engine::Component, public ScriptBacked {
public:
    /// The unmanaged thunks of a script class's notifications.
    struct Methods;

    explicit ComponentAdapter(const ScriptType& type);

    const ScriptType& GetScriptType() const override { return *mType; }
    _MonoObject* ScriptObject() const override { return mScript.Target(); }
    std::string ClassName() const override { return mType->FullName(); }

    /// The widget messages that a script component's class may handle, by the names and parameter counts of its
    /// methods: "OnClick", "OnDragStart" and "OnDragEnd" without a parameter, "OnDrag" with the movement, "OnPress" and
    /// "OnHover" with the flag, "OnToggleClick" with the scene object. Another message, a class without the method or
    /// an argument that the method cannot take is not handled.
    bool ReceiveMessage(std::string_view name, const Value& argument) override;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void DropReferences() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// Calls the script method; false if the class has none.
    bool Notify(void* thunk);

    Ref<const ScriptType> mType;
    std::shared_ptr<const Methods> mMethods;
    ScriptHandle mScript;
};

}  // namespace qv::runtime
