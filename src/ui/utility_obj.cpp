/*
 * Helpers that find, copy, place, resize and order interface objects. Lookups by path go through
 * the first Get, so a null parent or a missing child gives null instead of failing. Place is the
 * shared reset for a newly loaded panel and for SetParent with IsReset. The depth functions work
 * on the panels found under a group, and SetPanelDepth returns the number at which a following
 * group can start.
 */
#include "ui/utility_obj.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/assets/template.h"
#include "resources/asset_bundle_load.h"
#include "resources/asset_bundle_manager.h"
#include "widgets/panel.h"
#include "widgets/widget.h"

namespace qv {

using engine::SceneObject;
using engine::Transform;

namespace {

// Both depth queries return this for a null group or one without panels. A panel really at -100
// gives the same answer.
constexpr int kNoPanelDepth = -100;
// Panels at or above this depth stay where they were put.
constexpr int kPinnedDepth = 1000;

std::vector<Ref<widgets::Panel>> PanelsUnder(const Ref<SceneObject>& group) {
    if (!group) return {};
    return group->FindComponentsInChildren<widgets::Panel>(true);
}

// Position and scale are set after the parent, since they are relative to it. The local rotation
// is not reset here.
void Place(Transform& transform, const Ref<Transform>& parent) {
    transform.SetParent(parent, false);
    transform.LocalPosition({0, 0, 0});
    transform.LocalScale({1, 1, 1});
}

}  // namespace

Ref<Transform> UtilityObj::Get(std::string_view path, const Ref<Transform>& parent) {
    return parent ? parent->Find(path) : nullptr;
}

Ref<engine::Component> UtilityObj::Get(const Type& type, const Ref<Transform>& parent, std::string_view path) {
    const Ref<Transform> child = Get(path, parent);
    return child ? child->Owner()->FindComponent(type) : nullptr;
}

Ref<Object> UtilityObj::GetObject(const Type& type, const Ref<Transform>& parent, std::string_view path) {
    const Ref<Transform> child = Get(path, parent);
    if (!child) return nullptr;
    // The transform and its object are tried before the components, so one call serves all three
    // kinds of type: asking for Transform gives the child itself, and asking for SceneObject gives
    // its owner.
    if (type.IsInstance(*child)) return child;
    if (type.IsInstance(*child->Owner())) return child->Owner();
    return child->Owner()->FindComponent(type);
}

Ref<Object> UtilityObj::Get(const Type& type, const Ref<Transform>& parent, std::string_view name,
                            InOut<Ref<Object>> slot) {
    // A filled slot is returned without comparing it to the type, parent or name. A failed lookup
    // leaves the slot null, so the next call searches again.
    if (*slot) return *slot;
    slot = GetObject(type, parent, name);
    return *slot;
}

Ref<engine::Component> UtilityObj::GetOrAdd(const Type& type, const Ref<Transform>& parent, std::string_view path) {
    const Ref<Transform> child = Get(path, parent);
    if (!child) return nullptr;
    // An existing component is reused, so repeated calls do not pile up copies. A missing child is
    // not created.
    if (Ref<engine::Component> found = child->Owner()->FindComponent(type)) return found;
    return child->Owner()->AttachComponent(type);
}

Ref<SceneObject> UtilityObj::GetInstantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
    if (!original || !parent) return nullptr;
    Ref<SceneObject> copy = engine::Template::Clone(*original, parent);
    // This sets Position, not LocalPosition as Place does, so the copy goes to the world origin
    // wherever its parent stands.
    copy->GetTransform()->Position({0, 0, 0});
    copy->GetTransform()->Rotation(engine::kNoRotation);
    return copy;
}

Ref<SceneObject> UtilityObj::Instantiate(const Ref<SceneObject>& original) {
    return original ? engine::Template::Clone(*original) : nullptr;
}

// Searches depth first and does not test the parent itself. A child's whole subtree comes before
// its next sibling, so with children B and x, where B also holds an x, the one inside B is
// returned.
Ref<Transform> UtilityObj::FindChildren(const Ref<Transform>& parent, std::string_view name) {
    if (!parent) return nullptr;
    const std::vector<Ref<Transform>> children(parent->Children().begin(), parent->Children().end());
    for (const Ref<Transform>& child : children) {
        if (child->Name() == name) return child;
        if (Ref<Transform> found = FindChildren(child, name)) return found;
    }
    return nullptr;
}

int UtilityObj::GetMaxDepth(const Ref<SceneObject>& group) {
    const auto panels = PanelsUnder(group);
    if (panels.empty()) return kNoPanelDepth;
    // Starting from a real depth, not 0, keeps negative groups right: -5 and -3 give -3.
    int depth = panels.front()->Depth();
    for (const Ref<widgets::Panel>& panel : panels) depth = std::max(depth, panel->Depth());
    return depth;
}

int UtilityObj::GetMinDepth(const Ref<SceneObject>& group) {
    const auto panels = PanelsUnder(group);
    if (panels.empty()) return kNoPanelDepth;
    int depth = panels.front()->Depth();
    for (const Ref<widgets::Panel>& panel : panels) depth = std::min(depth, panel->Depth());
    return depth;
}

// Numbers the panels by their place in the list. A pinned panel keeps its depth but still uses up
// a number: from 10, panels at 0, 1000 and 3 become 10, 1000 and 12, and the result is 13.
int UtilityObj::SetPanelDepth(const Ref<SceneObject>& group, int depth) {
    // A script may start anywhere, up to the largest depth: the numbers wrap as the scripts' own sums do.
    const auto panels = PanelsUnder(group);
    for (std::size_t index = 0; index < panels.size(); ++index) {
        if (panels[index]->Depth() < kPinnedDepth) panels[index]->Depth(WrappingAdd(depth, static_cast<int>(index)));
    }
    return WrappingAdd(depth, static_cast<int>(panels.size()));
}

Ref<SceneObject> UtilityObj::loadUIPanel(const std::string& name, const Ref<Transform>& parent) {
    const Ref<SceneObject> loaded = AssetBundles::AssetBundleLoad::LoadUIAsset(name);
    if (!loaded) {
        // A failed load still gives up the template's bundle; after a successful one nothing is
        // unloaded here.
        AssetBundles::AssetBundleManager::UnloadAssetBundle(AssetBundles::AssetBundleManager::BundleOfTemplate(name));
        return nullptr;
    }
    Ref<SceneObject> copy = engine::Template::Clone(*loaded);
    // Set explicitly, so that a template stored inactive still gives a visible panel.
    copy->SetActive(true);
    Place(*copy->GetTransform(), parent);
    return copy;
}

void UtilityObj::SetUISpriteHeight(const Ref<widgets::Widget>& sprite, int height) {
    if (sprite) sprite->Height(height);
}

void UtilityObj::SetUISpriteWidth(const Ref<widgets::Widget>& sprite, int width) {
    if (sprite) sprite->Width(width);
}

// Height comes before width, and as both are plain integers, swapped arguments would compile
// unnoticed.
void UtilityObj::SetUISpriteSize(const Ref<widgets::Widget>& sprite, int height, int width) {
    if (!sprite) return;
    sprite->Height(height);
    sprite->Width(width);
}

void UtilityObj::SetLocalPosition(const Ref<Transform>& transform, const engine::Vector3& position) {
    if (transform) transform->LocalPosition(position);
}

void UtilityObj::SetParent(const Ref<Transform>& self, const Ref<Transform>& parent, bool IsReset) {
    // A null parent changes nothing, so this cannot detach an object from its parent.
    if (!self || !parent) return;
    if (IsReset) {
        Place(*self, parent);
    } else {
        self->SetParent(parent);
    }
}

void UtilityObj::SetActive(const Ref<SceneObject>& object, bool state) {
    // The comparison uses the object's own flag, so one that is hidden only by an inactive parent
    // counts as active.
    if (object && object->ActiveSelf() != state) object->SetActive(state);
}

}  // namespace qv
