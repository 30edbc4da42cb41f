/*
 * Builds one object per layer, places panels under them and assigns the panels' depths.
 * `LayerInit` has to run first, since placing by layer type throws without it. Each placement
 * records a depth under the object's name in `parentPanelDepth`. The `SetLayer` overload that
 * takes a parent starts counting from such a record, so a panel should be placed before the panels
 * that are numbered from it.
 */
#include "ui/screen/ui_layer_mgr.h"

#include <array>

#include <fmt/format.h>

#include "base/error.h"
#include "base/numbers.h"
#include "ui/utility_obj.h"
#include "widgets/panel.h"

namespace qv {

using engine::SceneObject;
using engine::Transform;

namespace {

struct LayerName {
    UILayerType type;
    std::string_view name;
};

constexpr std::array<LayerName, 11> kLayers = {{{UILayerType::Base, "Base"},
                                                {UILayerType::Resident, "Resident"},
                                                {UILayerType::Panel, "Panel"},
                                                {UILayerType::Window, "Window"},
                                                {UILayerType::HighWindow, "HighWindow"},
                                                {UILayerType::Tips, "Tips"},
                                                {UILayerType::Guide, "Guide"},
                                                {UILayerType::TopWindow, "TopWindow"},
                                                {UILayerType::Connect, "Connect"},
                                                {UILayerType::Hint, "Hint"},
                                                {UILayerType::LoadingPanel, "LoadingPanel"}}};

void PutUnder(SceneObject& object, SceneObject& layer) {
    UtilityObj::SetParent(object.GetTransform(), layer.GetTransform(), true);
}

}  // namespace

void UILayerMgr::LayerInit() {
    mParent = SceneObject::Find("UI Root");
    if (mParent) mParent->KeepAcrossScenes();
    for (const LayerName& layer : kLayers)
        mLayerDic[static_cast<int>(layer.type)] = CreateLayerObject(layer.name, layer.type);
}

Ref<SceneObject> UILayerMgr::CreateLayerObject(std::string_view name, UILayerType type) {
    auto object = New<SceneObject>(name);
    const Ref<Transform>& transform = object->GetTransform();
    // Without a root the object stays unparented but still gets its position and scale.
    if (mParent) {
        transform->SetParent(mParent->GetTransform(), false);
        object->Layer(mParent->Layer());
    }
    // Set after parenting, so the values are relative to the root. `Base`, at -30, lands at z 30,
    // and `Window`, at 90, at z -90.
    transform->LocalPosition({0, 0, -static_cast<float>(type)});
    transform->LocalScale({1, 1, 1});
    return object;
}

Ref<SceneObject> UILayerMgr::GetLayerObject(UILayerType type) const {
    const auto found = mLayerDic.find(static_cast<int>(type));
    return found == mLayerDic.end() ? nullptr : found->second;
}

SceneObject& UILayerMgr::LayerOf(UILayerType type) const {
    const Ref<SceneObject> layer = GetLayerObject(type);
    if (!layer) {
        throw InvalidOperationError(
            fmt::format("There is no layer {}: LayerInit has not run.", static_cast<int>(type)));
    }
    return *layer;
}

void UILayerMgr::SetLayer(const Ref<SceneObject>& current, UILayerType type) {
    // Looked up before the null test, so a missing layer throws even when there is nothing to
    // place.
    SceneObject& layer = LayerOf(type);
    if (!current) return;
    // Has to come before the numbering, which covers what is under the layer by then, this object
    // included.
    PutUnder(*current, layer);
    parentPanelDepth[current->Name()] = UtilityObj::SetPanelDepth(&layer, static_cast<int>(type));
}

void UILayerMgr::SetLayer(const Ref<Transform>& parent, const Ref<SceneObject>& current) {
    if (!parent || !current) return;
    int base = 0;
    // A record under the parent's own name is taken as it is, without a look at its panel's
    // present depth.
    if (const auto recorded = RecordedDepth(parent->Name())) {
        base = *recorded;
    } else {
        // Otherwise the nearest ancestor with a record gives the base, or 0 if there is none.
        for (Ref<Transform> ancestor = parent->Parent(); ancestor; ancestor = ancestor->Parent()) {
            if (const auto found = RecordedDepth(ancestor->Name())) {
                base = *found;
                break;
            }
        }
        // The parent's own panel can only raise the base: with 95 from an ancestor and a panel at
        // 100 the base is 100, and with a panel at 80 it stays 95. The result is recorded, so the
        // next call for this parent skips the search.
        if (const auto panel = parent->Owner()->FindComponent<widgets::Panel>()) base = std::max(base, panel->Depth());
        parentPanelDepth[parent->Name()] = base;
    }
    // Depths are the scripts' to choose, the largest too: the numbering wraps as their own sums do.
    int depth = base;
    // From a base of 100, three panels get 101, 102 and 103, and 103 is recorded for `current`, so
    // panels numbered from it begin at 104. The parent's record stays at 100, so a sibling with
    // another name begins at 101 too.
    for (const Ref<widgets::Panel>& panel : current->FindComponentsInChildren<widgets::Panel>(true)) {
        depth = WrappingAdd(depth, 1);
        panel->Depth(depth);
    }
    parentPanelDepth[current->Name()] = depth;
}

void UILayerMgr::SetLayerDown(const Ref<SceneObject>& current, UILayerType type) {
    PlaceBeside(current, type, true, 1);
}

void UILayerMgr::SetLayerMaxDown(const Ref<SceneObject>& current, UILayerType type, int num) {
    PlaceBeside(current, type, false, num);
}

void UILayerMgr::PlaceBeside(const Ref<SceneObject>& current, UILayerType type, bool below, int num) {
    SceneObject& layer = LayerOf(type);
    if (!current) return;
    // Measured before the object moves in; otherwise a newcomer's own panels would count towards
    // the edge.
    const int edge = below ? UtilityObj::GetMinDepth(&layer) : UtilityObj::GetMaxDepth(&layer);
    PutUnder(*current, layer);
    // Any num that a script passes, and any depth that it gave the layer's panels, wraps as its own sums do.
    const int depth = WrappingSubtract(edge, num);
    // Only a panel on the object itself gets the depth; panels further down keep theirs.
    if (const auto panel = current->FindComponent<widgets::Panel>()) panel->Depth(depth);
    current->GetTransform()->LocalPosition({0, 0, static_cast<float>(depth)});
    // Records the edge, not the panel's own depth. With a lowest depth of 90 and a `num` of 1 the
    // panel gets 89, while panels numbered from its record begin at 91.
    parentPanelDepth[current->Name()] = edge;
}

std::optional<int> UILayerMgr::RecordedDepth(std::string_view name) const {
    // The map is keyed by `std::string` without transparent look-up, so the view has to be copied.
    const auto found = parentPanelDepth.find(std::string(name));
    if (found == parentPanelDepth.end()) return std::nullopt;
    return found->second;
}

}  // namespace qv
