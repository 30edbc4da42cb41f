#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/component.h"

namespace qv::engine {

/// Sends `OnStarted` and the recurring notifications, in the order in which components became active.
///
/// A component joins every list and drops out of one when its turn finds it inactive or declining. So an idle component
/// costs nothing after its first frame, and one that is switched off and on between two turns keeps its place.
class ComponentScheduler {
public:
    /// The component has become active.
    void Enlist(Component& component);
    /// It has been destroyed: `Prune` will let go of it, even if a list that it is in never runs.
    void Forget(const Component& component) { mListsWithDead |= component.mEnlisted; }
    void Prune();

    void StartNew();
    void Notify(Recurring notification, const Action& afterEach = {});
    bool AnyEnlisted(Recurring notification) const { return !mLists[static_cast<int>(notification)].empty(); }

private:
    static constexpr Recurring kAll[] = {Recurring::FixedStep, Recurring::Frame, Recurring::LateFrame, Recurring::Gui};

    static void Send(Recurring notification, Component& component);

    std::vector<Ref<Component>>& ListOf(Recurring notification) { return mLists[static_cast<int>(notification)]; }

    std::vector<Ref<Component>> mAwaitingStart;
    std::vector<Ref<Component>> mLists[std::size(kAll)];
    std::uint8_t mListsWithDead = 0;
};

/// Components that are about to be notified one after another, whatever that does to the hierarchy. Batches nest like
/// the calls that make them and share one buffer, so they do not allocate.
class ComponentBatch {
public:
    ComponentBatch();
    ~ComponentBatch() { mBuffer.resize(mFirst); }
    ComponentBatch(const ComponentBatch&) = delete;
    ComponentBatch& operator=(const ComponentBatch&) = delete;

    void AddComponentsOf(const SceneObject& object);

    template <class Visit>
    void ForEach(const Visit& visit) const {
        for (std::size_t i = mFirst, end = mBuffer.size(); i < end; ++i) visit(*mBuffer[i]);
    }

private:
    // No counts are needed: an owner holds its components, and the destroyed are kept until the frame ends.
    std::vector<Component*>& mBuffer;
    std::size_t mFirst;
};

}  // namespace qv::engine
