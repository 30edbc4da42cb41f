/*
 * Checks how a screen panel is bound to its scene object: laying out, showing, concealing,
 * destroying, disposing, closing by click and finding children by path. The fixture gives a
 * counting subclass of the panel an object named "Bag" that carries a widget panel, and the tests
 * then drive the panel and look at that object. Object destruction takes effect when frames run,
 * so the tests call RunFrames before asking whether the object is gone.
 */
#include "ui/screen/ui_base_main.h"

#include <gmock/gmock.h>

#include "engine/input/box_collider.h"
#include "support/world_fixture.h"
#include "ui/screen/script_binder.h"
#include "ui/utility_obj.h"
#include "widgets/button.h"
#include "widgets/label.h"
#include "widgets/panel.h"

namespace qv {
namespace {

using engine::SceneObject;

// The overrides count and do not call the base, so a close here destroys nothing and the tests can
// tell a hook's call from its effects.
class CountingPanel final : public UIBaseMain {
public:
    int closes = 0;
    int destroys = 0;
    int binderReads = 0;

    void Close() override { ++closes; }
    void OnPanelDestroy() override { ++destroys; }
    void _InitScriptBinder() override { ++binderReads; }
};

class UIBaseMainTest : public test::WorldFixture {
protected:
    UIBaseMainTest() {
        panel->UIObject(object);
        object->AttachComponent<widgets::Panel>();
    }

    Ref<SceneObject> object = MakeObject("Bag");
    Ref<CountingPanel> panel = New<CountingPanel>();
};

TEST_F(UIBaseMainTest, ItIsLaidOutHiddenThenShownAndConcealedByItsPanelsAlpha) {
    EXPECT_EQ(panel->name(), "CountingPanel");
    EXPECT_EQ(panel->PanelLayerType(), UILayerType::Window);
    panel->Init();
    // Init leaves the object active but transparent; Show and Conceal then switch the alpha
    // between 1 and 0.
    EXPECT_FLOAT_EQ(panel->Panel()->Alpha(), 0);
    EXPECT_EQ(panel->binderReads, 1);
    panel->Show();
    EXPECT_FLOAT_EQ(panel->Panel()->Alpha(), 1);
    panel->Conceal();
    EXPECT_FLOAT_EQ(panel->Panel()->Alpha(), 0);
    // SetVisible works on the object's active flag, which alpha 0 alone does not touch.
    panel->SetVisible(false);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(UIBaseMainTest, DestroyRunsOnceTearingItsBinderDownWithItsObject) {
    const auto button = MakeObject("ok", object)->AttachComponent<widgets::Button>();
    button->onClick += [] {};
    const Ref<ScriptBinder> binder = panel->ScriptBinder();
    ASSERT_EQ(binder, object->FindComponent<ScriptBinder>());
    // The button has to be listed in the binder for the teardown to reach its onClick, whose count
    // goes from 1 to 0.
    binder->scriptItems = {{button, "ok"}};
    panel->panelGUID = 7;

    panel->Destroy();
    // The repeated call must find the panel disposed already and leave the hook's count at 1.
    panel->Destroy();
    EXPECT_EQ(panel->destroys, 1);
    EXPECT_TRUE(panel->Disposed());
    EXPECT_EQ(panel->panelGUID, 0);
    EXPECT_TRUE(binder->IsTornDown());
    EXPECT_EQ(button->onClick.Count(), 0);
    RunFrames();
    EXPECT_FALSE(object);
    EXPECT_EQ(panel->UIObject(), nullptr);
}

TEST_F(UIBaseMainTest, DisposeForgetsTheObjectButLeavesIt) {
    panel->panelGUID = 3;
    panel->Dispose();
    EXPECT_EQ(panel->UIObject(), nullptr);
    EXPECT_EQ(panel->panelGUID, 0);
    RunFrames();
    EXPECT_TRUE(object);
}

TEST_F(UIBaseMainTest, ACollidersClickClosesThePanel) {
    panel->AddCollider();
    const auto box = object->FindComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->center, engine::Vector3(0, 0, 10));
    EXPECT_EQ(box->size, engine::Vector3(2000, 1000, 0));
    // The message is sent by name to the object, and the component that AddCollider left there
    // passes it on to Close.
    object->SendMessage("OnClick");
    EXPECT_EQ(panel->closes, 1);
}

TEST_F(UIBaseMainTest, LookUpsGoBelowThePanelsObjectByPath) {
    const auto bag = MakeObject("bag", object);
    const auto grid = MakeObject("grid", bag);
    const auto label = MakeObject("title", grid)->AttachComponent<widgets::Label>();
    // Paths start below the panel's own object, so "Bag" is not part of them.
    EXPECT_EQ(panel->Get("bag/grid"), grid->GetTransform());
    EXPECT_EQ(panel->Get<widgets::Label>("bag/grid/title"), label);
    EXPECT_EQ(panel->Get<SceneObject>("bag"), bag);
    EXPECT_EQ(panel->Get<widgets::Label>("bag/none"), nullptr);
    EXPECT_EQ(UtilityObj::GetOrAdd<widgets::Panel>(bag->GetTransform(), "grid")->Owner(), grid);
    Ref<widgets::Label> slot;
    EXPECT_EQ(UtilityObj::Get<widgets::Label>(grid->GetTransform(), "title", slot), label);
    EXPECT_EQ(slot, label);
    const auto other = MakeObject("spare")->AttachComponent<widgets::Label>();
    slot = other;
    EXPECT_EQ(UtilityObj::Get<widgets::Label>(grid->GetTransform(), "title", slot), other);  // a filled slot stays
    EXPECT_EQ(UtilityObj::GetOrAdd<widgets::Panel>(nullptr, "grid"), nullptr);

    // Depth first, each child's name before its subtree.
    MakeObject("title", MakeObject("other", object));
    // Two objects are called "title": bag/grid/title, three levels down, and other/title, two
    // levels down. A breadth-first search would give the second one.
    EXPECT_EQ(UtilityObj::FindChildren(object->GetTransform(), "title"), label->GetTransform());
}

}  // namespace
}  // namespace qv
