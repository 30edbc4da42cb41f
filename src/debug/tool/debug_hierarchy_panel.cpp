/*
 * Draws each scene's object tree by recursion from its roots, in step with the live objects, so no
 * copy of the tree is kept. The only state is the set of expanded objects, which the +/- buttons
 * change and which decides whether DrawItem goes down to the children.
 */
#include "debug/tool/debug_hierarchy_panel.h"

#include <algorithm>

#include "engine/gui/gui.h"
#include "engine/world/scene_object.h"
#include "engine/world/scenes.h"
#include "engine/world/transform.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kIndent = 20;
constexpr float kExpandWidth = 30;
constexpr float kActiveWidth = 50;
const engine::Color kInactiveName{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// Compares by identity, so objects of the same name expand separately.
bool DebugHierarchyPanel::IsExpanded(const engine::SceneObject& go) const {
    return std::any_of(m_Expends.begin(), m_Expends.end(),
                       [&](const Ref<engine::SceneObject>& expanded) { return expanded.Get() == &go; });
}

void DebugHierarchyPanel::DrawContent() {
    // One scene is loaded at a time, beside the persistent one.
    DrawScene(*engine::Scenes::Current());
    DrawScene(*engine::Scenes::Persistent());
}

void DebugHierarchyPanel::DrawScene(const engine::Scene& scene) {
    Gui::Label("<b>Scene " + scene.Name() + "</b>");
    Gui::BeginBox();
    for (const Ref<engine::SceneObject>& root : scene.Roots()) DrawItem(root, 0);
    Gui::EndBox();
}

void DebugHierarchyPanel::DrawItem(const Ref<engine::SceneObject>& go, int deep) {
    // Read before drawing: a press collapses from the next drawing on.
    const bool expanded = IsExpanded(*go);
    const Ref<engine::Transform> transform = go->GetTransform();
    Gui::BeginHorizontal();
    Gui::Space(static_cast<float>(deep) * kIndent);
    // A leaf gets an empty label as wide as the button, so that names at one depth line up.
    if (transform->ChildCount() == 0) {
        Gui::Label("", kExpandWidth);
    } else if (Gui::Button(expanded ? "-" : "+", kExpandWidth)) {
        if (expanded) {
            // The find cannot miss, since `expanded` was read from this same set and nothing has
            // changed it since.
            m_Expends.erase(std::find(m_Expends.begin(), m_Expends.end(), go));
        } else {
            m_Expends.push_back(go);
        }
    }
    // Grey follows the state in the hierarchy, while the switch below shows the object's own flag:
    // a child can be grey and still show "√".
    Gui::color = go->ActiveInHierarchy() ? engine::Color::White() : kInactiveName;
    Gui::Label(go->Name(), std::max(Gui::AvailableWidth() - kActiveWidth - Gui::Spacing(), 1.0f));
    Gui::color = engine::Color::White();
    if (Gui::Button(go->ActiveSelf() ? "√" : "×", kActiveWidth)) go->SetActive(!go->ActiveSelf());
    Gui::EndHorizontal();
    if (!expanded) return;
    // Children are indented one step more; at depth 2 a row starts 40 units in.
    for (int i = 0; i < transform->ChildCount(); ++i) DrawItem(transform->GetChild(i)->Owner(), deep + 1);
}

}  // namespace qv
