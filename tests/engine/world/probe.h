/*
 * Turns what happens to components into one line of text that a test can compare as a whole.
 * Probes write "name.what" into a Journal they share with the fixture, so the order across several
 * objects shows as well. A reaction runs straight after its note, from inside the notification,
 * which lets a test disable or throw at that exact point.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "support/world_fixture.h"

namespace qv::test {

/// What has happened, as words in one text.
class Journal final : public Object {
public:
    void Add(const std::string& word) { mText += mText.empty() ? word : " " + word; }
    std::string Take() { return std::exchange(mText, {}); }

private:
    std::string mText;
};

/// Notes each notification as "name.what", and then does what the test has arranged for it.
class Probe : public engine::Component {
public:
    using Reactions = std::map<std::string, Callback<void(Probe&)>>;

    Probe(Ref<Journal> journal, Reactions reactions) : mJournal(std::move(journal)), mReactions(std::move(reactions)) {}

    void Note(const std::string& what) {
        mJournal->Add(Name() + "." + what);
        // The lookup comes first because operator[] would insert an empty callback for a missing
        // key.
        if (mReactions.contains(what)) mReactions[what](*this);
    }

    bool ReceiveMessage(std::string_view name, const Value& argument) override {
        // Returning false without a note makes this name count as one the component has no method
        // for.
        if (name == "unknown") return false;
        Note(std::string(name) + argument.ToString());
        return true;
    }

private:
    void OnCreated() override { Note("created"); }
    void OnActivated() override { Note("on"); }
    void OnStarted() override { Note("started"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnGui() override { Note("gui"); }
    void OnDeactivated() override { Note("off"); }
    void OnParentChanged() override { Note("moved"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnPauseChanged(bool paused) override { Note(paused ? "paused" : "resumed"); }
    void OnLowMemory() override { Note("low"); }
    void OnQuitting() override { Note("quitting"); }
    // Reactions can capture references, even to the probe itself; clearing them breaks such
    // cycles.
    void DropReferences() override { mReactions.clear(); }

    Ref<Journal> mJournal;
    Reactions mReactions;
};

/// Frames are so short here that no fixed step falls due unless a test asks for one.
class ProbeFixture : public WorldFixture {
protected:
    ProbeFixture() { world.Step(1e-4); }

    Ref<Probe> Attach(const Ref<engine::SceneObject>& object, Probe::Reactions reactions = {}) {
        return object->AttachComponent<Probe>(journal, std::move(reactions));
    }

    std::string NextFrameNotes() {
        // Drops notes left from the setup, such as "created" and "on", so that the result holds
        // this frame's alone.
        journal->Take();
        RunFrames();
        return journal->Take();
    }

    const Ref<Journal> journal = New<Journal>();
};

}  // namespace qv::test
