/*
 * Draws the store's snapshot as grid rows and turns clicks into folds and selections. `DrawGC`
 * asks the store for display lines counted from 1 and stamps each row it fills with an index
 * counted from 0, so a click handler adds 1 to find its line again. That stamp is right only until
 * the snapshot or a fold changes, so either has to be followed by a redraw. Selection and folding
 * live in the store's groups and lines, not in the rows. The two settings views at the end copy a
 * slider and an input into the store's static fields.
 */
#include "debug/messagelog/ui_debug_views.h"

#include <span>
#include <vector>

#include "debug/messagelog/ui_debug_info.h"
#include "engine/input/box_collider.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "ui/lists/ui_grid_container.h"
#include "ui/toolkit/qv_tools.h"
#include "widgets/event_listener.h"
#include "widgets/label.h"
#include "widgets/scroll_view.h"
#include "widgets/slider.h"
#include "widgets/sprite.h"
#include "widgets/text_input.h"

namespace qv {

namespace {

// Gives null for a line that shows a log entry as well as for one with no data, so callers try
// this first and `LineAt` second.
Ref<UIDebugGroup> GroupAt(int line) {
    const Value data = UIDebugInfo::GetData(line);
    return data.Is<Ref<UIDebugGroup>>() ? data.As<Ref<UIDebugGroup>>() : nullptr;
}

Ref<UIDebugGroupData> LineAt(int line) {
    const Value data = UIDebugInfo::GetData(line);
    return data.Is<Ref<UIDebugGroupData>>() ? data.As<Ref<UIDebugGroupData>>() : nullptr;
}

// Accepts null, and leaves an object that is already in the wanted state alone, so redrawing an
// unchanged row switches nothing and runs no handlers.
void SetActive(const Ref<engine::SceneObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

// Without new data the rows show the old snapshot again, and lines recorded since then stay out.
// With it, the snapshot comes before the mark, because the mark reports what was added after the
// snapshot.
void UIDebugScrollBase::RefreshScroll(bool withNewData) {
    if (withNewData) {
        UpdateData();
        UpdateNeedUpdate();
    }
    DrawGC();
}

// The returned list is dropped on purpose: drawing reads the same snapshot back through `GetData`
// and `copyGroupDataList`.
void UIDebugScrollBase::UpdateData() {
    UIDebugInfo::GetGroupList();
}

void UIDebugScrollBase::UpdateNeedUpdate() {
    SetActive(mark, UIDebugInfo::dataNeedUpdate);
}

void UIDebugScrollBase::DrawGC() {
    if (!gc) return;
    if (UIDebugInfo::copyGroupDataList()->Count() == 0) {
        gc->MaxCount(0);
        return;
    }
    const int lines = UIDebugInfo::GetMaxLine();
    // Set before the rows are copied below, so that the copy has the row count of this draw.
    gc->MaxCount(lines);
    // Holds this list for the whole loop, since a handler run by a row may drop the last other
    // reference to it.
    const Ref<UIDebugScrollBase> self(this);
    // Counts captions, not rows. An unfolded group of two lines followed by another group takes
    // rows 0 to 3, and the captions are numbered 0 and 1.
    int group = 0;
    // The rows as they are now: switching a row's parts runs their handlers, and one that redraws or clears this
    // list rebuilds the grid's cells under this loop.
    const std::span<const Ref<engine::SceneObject>> live = gc->controlList->Span();
    const std::vector<Ref<engine::SceneObject>> rows(live.begin(), live.end());
    // Bounded by both counts, as the grid may hold fewer rows than there are lines.
    for (int i = 0; i < lines && i < static_cast<int>(rows.size()); ++i) {
        const Ref<engine::SceneObject>& row = rows[i];
        const Ref<engine::Transform>& at = row->GetTransform();
        const Ref<UIDebugGCItem> item = QVTools::GetEnsure<UIDebugGCItem>(at);
        // The parts are looked up by their names in the template. The code below allows for a
        // missing one.
        item->labNum = QVTools::GetObject<widgets::Label>(at, "labNum");
        item->labContent = QVTools::GetObject<widgets::Label>(at, "labContent");
        item->folder = QVTools::GetObject<engine::SceneObject>(at, "folder");
        item->spFolder = QVTools::GetObject<widgets::Sprite>(at, "folder");
        item->spSelect = QVTools::GetObject<widgets::Sprite>(at, "spSelect");
        item->gcIndex = i;

        bool selected = false;
        if (const Ref<UIDebugGroup> shown = GroupAt(i + 1)) {
            // A group with a single entry gets no lines of its own from `GetMaxLine`, so there is
            // nothing to unfold and the button is hidden.
            SetActive(item->folder, shown->list->Count() > 1);
            if (item->spFolder) item->spFolder->SpriteName(shown->isFolder ? kFolded : kUnfolded);
            if (item->folder) {
                // Assigned, not added, so repeated draws leave one handler on the button.
                widgets::EventListener::Get(*item->folder)->onClick = BindWeak(self, &UIDebugScrollBase::OnClickFolder);
            }
            shown->groupIndex = group;
            shown->gcIndex = i;
            if (item->labNum) item->labNum->Text(std::to_string(group));
            if (item->labContent) {
                item->labContent->Text(shown->groupName);
                item->labContent->Color(shown->color);
            }
            selected = shown->selected;
            ++group;
        } else if (const Ref<UIDebugGroupData> line = LineAt(i + 1)) {
            line->gcIndex = i;
            // The row may have shown a group in an earlier draw, so its button and number are
            // taken away.
            SetActive(item->folder, false);
            if (item->labNum) item->labNum->Text("");
            if (item->labContent) {
                item->labContent->Text(line->log);
                item->labContent->Color(line->color);
            }
            selected = line->selected;
        }
        if (item->spSelect) SetActive(item->spSelect->Owner(), selected);
        widgets::EventListener::Get(*row)->onClick = BindWeak(self, &UIDebugScrollBase::OnClickGCItem);
    }
}

int UIDebugScrollBase::Search(const std::string& text) {
    const int found = UIDebugInfo::Search(text);
    DrawGC();
    return found;
}

// The store is emptied first, so the mark reads the new state and `DrawGC` finds an empty snapshot
// and takes the grid down to no rows.
void UIDebugScrollBase::Clear() {
    UIDebugInfo::Clear();
    UpdateNeedUpdate();
    if (scroll) scroll->ResetPosition();
    DrawGC();
}

void UIDebugScrollBase::SetBoxColliderEnable(bool on) {
    if (!scroll || !scroll->Owner()) return;
    for (const Ref<engine::BoxCollider>& collider :
         scroll->Owner()->FindComponentsInChildren<engine::BoxCollider>(true)) {
        // Matched by object name, the same "folder" that `DrawGC` looks up, so a rename in the
        // template has to reach both places.
        if (collider->Owner() && collider->Owner()->Name() == "folder") continue;
        collider->Enabled(on);
    }
}

void UIDebugScrollBase::OnClickGCItem(const Ref<engine::SceneObject>& row) {
    if (!row) return;
    const Ref<UIDebugGCItem> item = row->FindComponent<UIDebugGCItem>();
    if (!item) return;
    bool selected = false;
    if (const Ref<UIDebugGroup> group = GroupAt(item->gcIndex + 1)) {
        // Flips the stored flag and keeps the new value. No line moves, so switching this row's
        // mark is enough and the grid is not redrawn.
        selected = group->selected = !group->selected;
    } else if (const Ref<UIDebugGroupData> line = LineAt(item->gcIndex + 1)) {
        selected = line->selected = !line->selected;
    } else {
        return;
    }
    if (item->spSelect) SetActive(item->spSelect->Owner(), selected);
}

void UIDebugScrollBase::OnClickFolder(const Ref<engine::SceneObject>& folderButton) {
    if (!folderButton) return;
    // The button must be a direct child of its row, because the row's item is searched for on the
    // parent alone.
    const Ref<engine::Transform>& parent = folderButton->GetTransform()->Parent();
    if (!parent) return;
    const Ref<UIDebugGCItem> item = parent->Owner()->FindComponent<UIDebugGCItem>();
    if (!item) return;
    if (const Ref<UIDebugGroup> group = GroupAt(item->gcIndex + 1)) {
        group->isFolder = !group->isFolder;
        // Folding shifts the lines below, so all rows are drawn again: unfolding a group of three
        // turns one display line into four.
        DrawGC();
    }
}

void UIDebug_AdjustBgAlpha::Show() {
    // Once, however often it is shown.
    slider->onChange -= BindWeak(Ref<UIDebug_AdjustBgAlpha>(this), &UIDebug_AdjustBgAlpha::OnSliderMoved);
    slider->onChange += BindWeak(Ref<UIDebug_AdjustBgAlpha>(this), &UIDebug_AdjustBgAlpha::OnSliderMoved);
    slider->Value(UIDebugInfo::bgAlpha);
    // Called directly, so the sprites get their alpha even if setting the slider raised no change.
    // The default 0.45 gives 0.55.
    OnSliderChange(nullptr, UIDebugInfo::bgAlpha);
}

void UIDebug_AdjustBgAlpha::OnSliderChange(const Ref<engine::SceneObject>& /*go*/, float value) {
    UIDebugInfo::bgAlpha = value;
    for (const Ref<widgets::Sprite>& sprite : {bg, bg2}) {
        if (sprite) sprite->Alpha(1 - value);
    }
}

void UIDebug_AdjustBgAlpha::OnSliderMoved() {
    OnSliderChange(nullptr, slider->Value());
}

void UIDebug_FilterMsg::Show() {
    input->onChange -= BindWeak(Ref<UIDebug_FilterMsg>(this), &UIDebug_FilterMsg::OnInputChanged);
    input->onChange += BindWeak(Ref<UIDebug_FilterMsg>(this), &UIDebug_FilterMsg::OnInputChanged);
    input->Value(UIDebugInfo::FilterMsg);
    OnSliderChange(nullptr, UIDebugInfo::FilterMsg);
}

// Stores the text and nothing more: it neither takes a snapshot nor redraws the list.
void UIDebug_FilterMsg::OnSliderChange(const Ref<engine::SceneObject>& /*go*/, const std::string& text) {
    UIDebugInfo::FilterMsg = text;
}

void UIDebug_FilterMsg::OnInputChanged() {
    OnSliderChange(nullptr, input->Value());
}

}  // namespace qv
