/*
 * Draws a scrollable, editable text with a slider, its width chosen by the derived panel through
 * AreaWidth. OnCreated obtains the area's id that OnGui needs, and Draw keeps the state of the
 * controls in the fields. The pool panel fills the text through the shared string builder.
 */
#include "debug/gm/gm_text_panels.h"

#include "core/pools/cs_object_pool_mgr.h"
#include "core/utility/cs_string_builder.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

namespace qv {

using engine::Gui;

namespace {

constexpr float kButtonHeight = 50;
constexpr float kGap = 20;

template <class Manager>
void AppendCount(const Ref<Manager>& manager) {
    CSStringBuilder::Append("===========================", "  count = ", std::to_string(manager->PoolDic()->Count()));
    CSStringBuilder::Append("\n");
}

}  // namespace

void GMTextPanel::OnCreated() {
    Gui::Start();
    mAreaId = Gui::NewAreaId();
}

void GMTextPanel::OnGui() {
    Gui::Area(mAreaId, {}, [this] { Draw(); });
}

void GMTextPanel::Draw() {
    const auto height = static_cast<float>(engine::Screen::Height());
    // Read again on each pass, so the layout follows the screen: 1921 pixels give 960 at half and
    // 1440 at three quarters.
    const auto width = static_cast<float>(AreaWidth(engine::Screen::Width()));
    Gui::BeginHorizontal();
    slider = Gui::VerticalSlider(slider, 1, 0, height);
    scroll = Gui::BeginScrollView(scroll, height, false, width);
    // The control returns the edited text; without storing it the next pass would draw the old
    // one.
    text = Gui::TextArea("", text, Gui::kFill, height);
    Gui::EndScrollView();
    Gui::Space(kGap);
    if (Gui::Button("Close", 0, kButtonHeight)) Destroy(Ref<GMTextPanel>(this));
    Gui::EndHorizontal();
}

void GM_ObjectPoolPanel::SetText() {
    CSStringBuilder::Clear();
    AppendCount(CSObjectPoolMgr_Entity::Instance());
    AppendCount(CSObjectPoolMgr::Instance());
    text = CSStringBuilder::ToString();
}

}  // namespace qv
