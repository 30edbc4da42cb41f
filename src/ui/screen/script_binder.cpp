/*
 * Resolves a template's text references into `scriptItems`, hands them out by name or in order,
 * and runs callbacks in eight timer slots. Each Invoke method passes through `Arm`, which stores
 * the callback and schedules a named engine call; that call comes back to `Fire`, which runs
 * whatever the slot holds by then. Stopping a slot clears both halves, the callback and the
 * pending call. `DestroyWithFrame` ends all of it: timers stop, bound controls lose their handlers
 * and the items are emptied, so look-ups by name find nothing afterwards.
 */
#include "ui/screen/script_binder.h"

#include <array>

#include "base/text.h"
#include "base/type_registry.h"
#include "engine/world/scene_object.h"
#include "widgets/button.h"
#include "widgets/event_listener.h"

namespace qv {
namespace {

// The names of the slots' delayed calls, by slot.
constexpr std::array<std::string_view, 8> kCallNames = {"InvokeBaseDelay", "InvokeDelay",   "InvokeDelay2",
                                                        "InvokeDelay3",    "InvokeDelay4",  "InvokingDelay",
                                                        "InvokingDelay2",  "InvokingDelay3"};

}  // namespace

void ScriptBinder::OnAfterLoad() {
    // Items that are already present win over the text, so a second load adds no duplicates.
    if (!scriptItems.empty() || itemPaths.empty()) return;
    for (const std::string_view entry : Split(itemPaths, ';')) {
        // The first "=" and then the first ":" after it cut the entry: "ok=Foot/Ok:Widgets.Button"
        // gives the name "ok", the path "Foot/Ok" and the class "Widgets.Button". An entry without
        // "=" is skipped and takes no slot.
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view path = entry.substr(equals + 1);
        std::string_view className;
        if (const std::size_t colon = path.find(':'); colon != std::string_view::npos) {
            className = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        const Ref<engine::Transform> found = path.empty() ? GetTransform() : GetTransform()->Find(path);
        // A path that leads nowhere, or to an object without that component, gives a slot without a reference, as a
        // missing one would.
        Ref<engine::EngineObject> reference = found ? found->Owner() : nullptr;
        if (reference && !className.empty()) {
            const ClassInfo* info = TypeRegistry::Find(className);
            reference = info ? found->Owner()->FindComponent(info->GetType()) : nullptr;
        }
        // Added even when the reference is null, so that `GetValue` still walks the named entries
        // in the order of the text.
        scriptItems.push_back({reference, std::string(entry.substr(0, equals))});
    }
}

Ref<engine::EngineObject> ScriptBinder::GetObject(std::string_view key) const {
    const int index = findItemLabel(key);
    return index < 0 ? nullptr : scriptItems[static_cast<std::size_t>(index)].component;
}

Ref<Object> ScriptBinder::GetScript(const Type& type, std::string_view key) const {
    const Ref<engine::EngineObject> found = GetObject(key);
    if (!found || type.IsInstance(*found)) return found;
    if (const Ref<engine::SceneObject> object = As<engine::SceneObject>(found)) return object->FindComponent(type);
    // The reference is no scene object here. A component leads to its owner, which is tried first
    // itself and then through its components; anything else ends in null.
    const Ref<engine::SceneObject> owner =
        As<engine::Component>(found) ? As<engine::Component>(found)->Owner() : nullptr;
    if (!owner || type.IsInstance(*owner)) return owner;
    return owner->FindComponent(type);
}

int ScriptBinder::findItemLabel(std::string_view key) const {
    for (std::size_t index = 0; index < scriptItems.size(); ++index) {
        const ScriptBinderItem& item = scriptItems[index];
        // Both parts must be empty. Without this test an empty key would match a slot that
        // teardown has cleared, while an unnamed item that still has a reference stays reachable
        // by it.
        if (item.varName.empty() && !item.component) continue;  // an emptied slot
        if (item.varName == key) return static_cast<int>(index);
    }
    return -1;
}

Ref<engine::EngineObject> ScriptBinder::GetValue() {
    // The index moves only on a successful read, so past the end it stays put and further calls
    // give null until `ResetValue`. An item without a reference also gives null but does advance,
    // so a null alone does not prove the end.
    if (mValueIndex < 0 || mValueIndex >= static_cast<int>(scriptItems.size())) return nullptr;
    return scriptItems[static_cast<std::size_t>(mValueIndex++)].component;
}

void ScriptBinder::InvokeBase(float seconds, const Action& callback) {
    Arm(Base, seconds, 0, callback);
}
void ScriptBinder::Invoke(float seconds, const Action& callback) {
    Arm(Once1, seconds, 0, callback);
}
void ScriptBinder::Invoke2(float seconds, const Action& callback) {
    Arm(Once2, seconds, 0, callback);
}
void ScriptBinder::Invoke3(float seconds, const Action& callback) {
    Arm(Once3, seconds, 0, callback);
}
void ScriptBinder::Invoke4(float seconds, const Action& callback) {
    Arm(Once4, seconds, 0, callback);
}
void ScriptBinder::InvokeRepeating(float delay, float period, const Action& callback) {
    Arm(Repeat1, delay, period, callback);
}
void ScriptBinder::InvokeRepeating2(float delay, float period, const Action& callback) {
    Arm(Repeat2, delay, period, callback);
}
void ScriptBinder::InvokeRepeating3(float delay, float period, const Action& callback) {
    Arm(Repeat3, delay, period, callback);
}
void ScriptBinder::StopInvokeBase() {
    Stop(Base);
}
void ScriptBinder::StopInvoke() {
    Stop(Once1);
}
void ScriptBinder::StopInvoke2() {
    Stop(Once2);
}
void ScriptBinder::StopInvoke3() {
    Stop(Once3);
}
void ScriptBinder::StopInvoke4() {
    Stop(Once4);
}
void ScriptBinder::StopInvokeRepeating() {
    Stop(Repeat1);
}
void ScriptBinder::StopInvokeRepeating2() {
    Stop(Repeat2);
}
void ScriptBinder::StopInvokeRepeating3() {
    Stop(Repeat3);
}

void ScriptBinder::StopAllTimers() {
    // Clearing the actions also releases what the callbacks captured; cancelling the calls alone
    // would leave that held in the slots.
    for (Action& action : mActions) action = nullptr;
    CancelAllCalls();
}

void ScriptBinder::Arm(Slot slot, float delay, float period, const Action& callback) {
    mActions[slot] = callback;
    const std::string_view name = kCallNames[slot];
    // The callback above is already replaced, but the schedule stays. `Invoke(5, a)` followed two
    // seconds later by `Invoke(1, b)` runs b five seconds after the first call. A caller that
    // wants a new delay or period must stop the slot first.
    if (IsCallPending(name)) return;
    // Holds the binder weakly, so a pending call does not keep it alive and does nothing once it
    // is gone.
    const Action fire = [weak = Weak<ScriptBinder>(this), slot] {
        if (const Ref<ScriptBinder> binder = weak.Lock()) binder->Fire(slot);
    };
    // Relies on the order of `Slot`: the repeating slots come last. A new one-shot slot belongs
    // before `Repeat1`, with its name at the same position in `kCallNames`.
    if (slot >= Repeat1) {
        CallRepeatedly(name, delay, period, fire);
    } else {
        CallAfter(name, delay, fire);
    }
}

void ScriptBinder::Stop(Slot slot) {
    mActions[slot] = nullptr;
    CancelCalls(kCallNames[slot]);
}

void ScriptBinder::Fire(Slot slot) {
    // A repeating slot keeps its callback for the next period; a one-shot slot gives it up below.
    if (slot >= Repeat1) return mActions[slot].InvokeIfSet();
    // Taken before it runs, so that a callback that arms the slot again keeps what it set.
    const Action action = std::exchange(mActions[slot], nullptr);
    action.InvokeIfSet();
}

void ScriptBinder::DestroyWithFrame() {
    if (mDestroyed) return;
    // Set before the walk, so that binders which refer to each other end the recursion at the test
    // above.
    mDestroyed = true;
    StopAllRoutines();
    StopAllTimers();
    // A handler may reach this binder again; walk a copy.
    const std::vector<ScriptBinderItem> items = scriptItems;
    for (const ScriptBinderItem& item : items) {
        if (!item.component) continue;
        if (const Ref<widgets::Button> button = As<widgets::Button>(item.component)) {
            button->onClick.Clear();
        } else if (const Ref<widgets::EventListener> listener = As<widgets::EventListener>(item.component)) {
            listener->parameter = {};
            listener->onClick = nullptr;
        }
        if (const Ref<ScriptBinder> nested = As<ScriptBinder>(item.component)) nested->DestroyWithFrame();
    }
    // Emptied in place, not erased: the list keeps its length, and `OnAfterLoad` does not fill it
    // again from `itemPaths`.
    for (ScriptBinderItem& item : scriptItems) item = {};
}

void ScriptBinder::DropReferences() {
    // Leaves scheduled calls and bound controls alone, unlike `DestroyWithFrame`; a call that
    // still arrives finds an empty slot and does nothing.
    for (Action& action : mActions) action = nullptr;
    for (ScriptBinderItem& item : scriptItems) item = {};
}

}  // namespace qv
