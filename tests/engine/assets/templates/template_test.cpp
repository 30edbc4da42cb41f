/*
 * Builds object trees from JSON templates and clones them. Reading creates the components, sets
 * their fields by name, and resolves references to other objects in the tree and to assets in a
 * store. Cloning then copies the tree so that inner references point into the copy, while assets
 * stay shared. One rig with two cameras and a sound serves both tests.
 */
#include "engine/assets/template.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/list.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template_reader.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "support/sounds.h"
#include "support/world_fixture.h"

namespace qv::engine {
namespace {

using testing::ElementsAre;

/// A camera rig: a base camera stacked with an overlay camera on its inactive child, and a sound from the bundle.
constexpr std::string_view kRig = R"({
    "components": [
        {"type": "Engine.Camera", "orthographicSize": 3, "stack": [{"object": "Overlay"}]},
        {"type": "Engine.AudioSource", "Clip": {"asset": "beep"}, "Volume": 0.5}
    ],
    "children": [
        {"name": "Overlay", "active": false, "layer": 5, "components": [{"type": "Engine.Camera", "isOverlay": true}]}
    ]
})";

class Templates : public test::WorldFixture {
protected:
    // The template's root has no name of its own, so it takes the "Rig" passed here. Text that is
    // not valid for the reader ends in an exception, which the tests below use.
    Ref<SceneObject> Read(std::string_view text) { return ReadTemplate(*Json::Parse(text), "Rig", *store); }

    static Ref<Camera> OverlayOf(const SceneObject& root) {
        return root.GetTransform()->Find("Overlay")->Owner()->FindComponent<Camera>();
    }

    // The store knows one file, and the callback returns the same encoded tone whatever index it
    // is asked for. No file on disk is needed.
    const Ref<AssetStore> store = New<AssetStore>("tests", std::vector<std::string>{"beep.wav"},
                                                  [](int) { return EncodeWav(test::Tone(440, 0.1)); });
};

TEST_F(Templates, FieldsAreSetByNameWithReferencesIntoTheTreeAndToAssets) {
    const Ref<SceneObject> rig = Read(kRig);
    const auto camera = rig->FindComponent<Camera>();
    const auto source = rig->FindComponent<AudioSource>();
    ASSERT_TRUE(camera && source);

    EXPECT_EQ(rig->Name(), "Rig");
    EXPECT_EQ(camera->orthographicSize, 3);
    // The template names only the object "Overlay". The reader turns that into the Camera on it,
    // as the list holds cameras, and finds it although the object is inactive.
    EXPECT_THAT(camera->stack->Span(), ElementsAre(OverlayOf(*rig)));
    EXPECT_TRUE(OverlayOf(*rig)->isOverlay);
    EXPECT_EQ(source->Clip(), store->Load("beep", TypeOf<AudioClip>()));
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(rig->GetTransform()->Find("Overlay")->Owner()->Layer(), 5);

    // A reference to an object that is not in the tree and a field that the component lacks are
    // both errors, so a misspelt template is not accepted silently.
    EXPECT_THROW(Read(R"({"components": [{"type": "Engine.Camera", "stack": [{"object": "Nowhere"}]}]})"),
                 InvalidDataError);
    EXPECT_THROW(Read(R"({"components": [{"type": "Engine.Camera", "noSuchField": 1}]})"), InvalidDataError);
}

TEST_F(Templates, ACloneIsDeepAndItsInnerReferencesLeadToItsOwnParts) {
    const Ref<SceneObject> rig = Read(kRig);
    const Ref<SceneObject> copy = Template::Clone(*rig);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Rig(Clone)");
    EXPECT_EQ(copy->GetTransform()->GetChild(0)->Name(), "Overlay") << "only the root's name changes";

    const auto camera = copy->FindComponent<Camera>();
    const Ref<Camera> overlay = OverlayOf(*copy);
    ASSERT_TRUE(camera && overlay);
    EXPECT_NE(overlay, OverlayOf(*rig));
    // A shallow copy would fail here, with the clone's stack still holding the original rig's
    // overlay.
    EXPECT_THAT(camera->stack->Span(), ElementsAre(overlay));
    EXPECT_NE(camera->stack, rig->FindComponent<Camera>()->stack) << "the list is the copy's own";
    EXPECT_EQ(camera->orthographicSize, 3);
    EXPECT_EQ(copy->FindComponent<AudioSource>()->Clip(), rig->FindComponent<AudioSource>()->Clip())
        << "an asset is shared";

    // The copy's inactive part comes to life only when it is activated.
    const auto active = [] { return Camera::All(); };
    // The original rig has a base camera as well, and it is not in the list: the tree read from a
    // template stays out of the active cameras, and only its clone takes part.
    EXPECT_THAT(active(), ElementsAre(camera));
    overlay->Owner()->SetActive(true);
    EXPECT_THAT(active(), ElementsAre(camera, overlay));
}

}  // namespace
}  // namespace qv::engine
