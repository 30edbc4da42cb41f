/*
 * Keeps the lists from which components get their start and their recurring notifications.
 * `Enlist` queues a new component for `StartNew`, which marks it started and enlists it again,
 * this time in the recurring lists. `Notify` walks one of those and drops whoever no longer wants
 * it; `mEnlisted` records membership, so that nobody is listed twice.
 */
#include "engine/world/component_scheduler.h"

#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/world_state.h"

namespace qv::engine {

void ComponentScheduler::Enlist(Component& component) {
    if (!component.mStarted) {
        if (!std::exchange(component.mAwaitingStart, true)) mAwaitingStart.emplace_back(&component);
        return;
    }
    for (const Recurring notification : kAll) {
        const std::uint8_t bit = Component::BitOf(notification);
        // With FixedStep declined (1) and Frame already joined (2) the mask is 3, so only
        // LateFrame (4) and Gui (8) are added.
        if ((component.mEnlisted | component.mDeclined) & bit) continue;
        component.mEnlisted |= bit;
        ListOf(notification).emplace_back(&component);
    }
}

void ComponentScheduler::Prune() {
    const std::uint8_t lists = std::exchange(mListsWithDead, 0);
    for (const Recurring notification : kAll) {
        if (!(lists & Component::BitOf(notification))) continue;
        std::erase_if(ListOf(notification), [](const Ref<Component>& component) { return !component; });
    }
}

void ComponentScheduler::StartNew() {
    // The list may grow meanwhile: what `OnStarted` attaches starts in the same pass.
    for (std::size_t i = 0; i < mAwaitingStart.size(); ++i) {
        Component& component = *mAwaitingStart[i];
        // Cleared even if the component is skipped below, so that its next activation can queue it
        // again.
        component.mAwaitingStart = false;
        if (!component.mActivated) continue;
        // Set before `Enlist`, which would otherwise queue it for a start once more.
        component.mStarted = true;
        Enlist(component);
        RunLogged([&] { component.OnStarted(); });
    }
    mAwaitingStart.clear();
}

void ComponentScheduler::Notify(Recurring notification, const Action& afterEach) {
    std::vector<Ref<Component>>& list = ListOf(notification);
    const std::uint8_t bit = Component::BitOf(notification);
    const auto wantsIt = [bit](const Component& c) { return c.mActivated && !(c.mDeclined & bit); };

    // Those that join meanwhile go behind `count` and wait for the next pass.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *list[i];
        if (wantsIt(component)) {
            RunLogged([&] { Send(notification, component); });
            if (afterEach) RunLogged(afterEach);
        }
        // Asked again, because the handler may have disabled, destroyed or declined. Survivors
        // close up: of A, B and C with B declining, C moves from 2 to 1, `kept` ends at 2 and slot
        // 2 is erased.
        if (wantsIt(component)) {
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        } else {
            component.mEnlisted &= ~bit;
        }
    }
    list.erase(list.begin() + kept, list.begin() + count);
}

void ComponentScheduler::Send(Recurring notification, Component& component) {
    switch (notification) {
        case Recurring::FixedStep: return component.OnFixedStep();
        case Recurring::Frame: return component.OnFrame();
        case Recurring::LateFrame: return component.OnLateFrame();
        case Recurring::Gui: return component.OnGui();
    }
}

// A nested batch begins where the outer one ends, and its destructor cuts the buffer back to that
// point.
ComponentBatch::ComponentBatch() : mBuffer(WorldState::Get().batchBuffer), mFirst(mBuffer.size()) {}

void ComponentBatch::AddComponentsOf(const SceneObject& object) {
    for (const Ref<Component>& component : object.Components()) mBuffer.push_back(component.Get());
}

}  // namespace qv::engine
