/*
 * Shows the log store's display lines in an on-screen window where the user can filter, search,
 * fold, select and clear them. The host component prepares the stage and registers two callbacks:
 * the stage's first GUI event builds the panel, and the close button's event destroys the host.
 * After that, OnGui draws the tree and then handles the pointer, and the click handlers change
 * UIDebugInfo and redraw the rows. UIDebugInfo is the shared state: it supplies the lines and
 * keeps the user's settings, which the panel copies into its controls when built. Rows count from
 * 0, the store's lines from 1.
 */
#include "debug/messagelog/cs_debug_ui_debug.h"

#include <algorithm>
#include <string>

#include "core/log_facades.h"
#include "core/timers/routine_manager.h"
#include "debug/messagelog/ui_debug_info.h"
#include "debug/messagelog/uidebug/event_target.h"
#include "debug/messagelog/uidebug/layouts.h"
#include "engine/gui/gui.h"
#include "engine/image/image.h"
#include "engine/render/texture.h"
#include "engine/world/wait.h"

namespace qv {

using namespace UIDebug;

namespace {

// The panel emits this name and the host listens for it, so the close button needs no reference to
// the host.
constexpr std::string_view kDestroyEvent = "Destroy";
const engine::Color kNeedUpdateColor{1, 0.92156863f, 0.015686275f, 1};
constexpr int kRowHeight = 35;
constexpr int kSmallButton = 28;

Ref<Button> MakeButton(int width, int height, std::string_view text) {
    Ref<Button> button = Make<Button>(width, height);
    button->label(text);
    return button;
}

Ref<Label> MakeLabel(std::string_view text) {
    Ref<Label> label = Make<Label>();
    label->text(text);
    return label;
}

}  // namespace

// --- MsgItem

Ref<MsgItem> MsgItem::Create(int width, int height) {
    Ref<MsgItem> item = New<MsgItem>();
    item->name = "MsgItem";
    item->explictWidth = width;
    item->explictHeight = height;
    item->Setup();
    // Set after Setup, whose OnInitStyle puts the stage's default texture here and would overwrite
    // the white one.
    item->backgroud = engine::Texture2D::White();
    item->backgroudScaleMode = engine::ScaleMode::ScaleAndCrop;
    item->backgroundAlpha = 0.3f;
    // The background doubles as the selection highlight, so a new row starts without it.
    item->backgroundVisible = false;
    const auto row = New<HorizontalLayout>();
    row->padding = 2;
    row->hGap = 2;
    row->align = Align::Mid;
    // A hidden fold button keeps its place, so the texts line up: the number spans 2 to 32, the
    // button 34 to 62, and the text starts at 64.
    row->ignoreUnvisible = false;
    item->layout(row);
    item->lineLabel = Make<Label>();
    item->lineLabel->width(30);
    item->btn = MakeButton(kSmallButton, kSmallButton, "+");
    // Bound weakly because the item owns the button; a strong binding would make the two keep each
    // other alive.
    item->btn->EventClick = BindWeak(item, &MsgItem::OnBtnClick);
    item->contentLabel = Make<Label>();
    item->AddChild(item->lineLabel);
    item->AddChild(item->btn);
    item->AddChild(item->contentLabel);
    return item;
}

// Passes on the row's index as it is now. DrawMsg rewrites the index when it reuses a row, so the
// click refers to the line currently shown.
void MsgItem::OnBtnClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    if (OnFolderClick) OnFolderClick(gcIndex);
}

void MsgItem::OnDestroy() {
    OnFolderClick = nullptr;
    DisplayObjectContainer::OnDestroy();
}

// --- DebugPanel

void DebugPanel::Init() {
    CreateChildren();
    CreationComplate();
    UpdateContent();
}

// Children are centred in the 35 pixels, so a 28-pixel button sits at y 3, the half pixel being
// dropped.
Ref<DisplayObjectContainer> DebugPanel::Row(int gap) {
    Ref<DisplayObjectContainer> row = Make<DisplayObjectContainer>();
    row->height(kRowHeight);
    const auto layout = New<HorizontalLayout>();
    layout->padding = 0;
    layout->hGap = gap;
    layout->align = Align::Mid;
    row->layout(layout);
    return row;
}

void DebugPanel::CreateChildren() {
    // Read once, so the positions below fit the screen as it was when the window was built.
    const int panelHeight = height();
    unvisiblePart = Make<Group>();
    AddChild(unvisiblePart);
    visiblePart = Make<Group>();
    visiblePart->name = "visiblePart";
    AddChild(visiblePart);

    const Ref<DisplayObjectContainer> bottom = Row(10);
    bottom->name = "bottomGroup";
    bottom->x = 10;
    // The row is 35 high, which leaves 10 pixels free below it.
    bottom->y = panelHeight - 45;
    visiblePart->AddChild(bottom);
    hideFrequencyToggle = Make<ToggleButton>(0, 0);
    hideFrequencyToggle->label("屏蔽频繁消息");
    bottom->AddChild(hideFrequencyToggle);
    autoRefreshToggle = Make<ToggleButton>(0, 0);
    autoRefreshToggle->label("自动刷新");
    bottom->AddChild(autoRefreshToggle);
    alphaSlider = Make<Slider>();
    // Covers the caption and the bar together; SliderLayout gives the bar what the caption and the
    // gap leave.
    alphaSlider->width(340);
    alphaSlider->text("透明度");
    bottom->AddChild(alphaSlider);
    // The keys are the hub's.
    bottom->AddChild(MakeLabel("复制: Ctrl + C    复制代码: Ctrl + D    取消选择: Ctrl + Q"));

    const Ref<DisplayObjectContainer> top = Row(10);
    top->x = 10;
    top->y = 30;
    visiblePart->AddChild(top);
    // A nested row keeps a caption 2 pixels from its field while the outer row spaces its members
    // by 10.
    const Ref<DisplayObjectContainer> filterBox = Row(2);
    top->AddChild(filterBox);
    filterBox->AddChild(MakeLabel("过滤"));
    filterText = Make<TextInput>();
    filterText->width(150);
    filterBox->AddChild(filterText);
    const Ref<DisplayObjectContainer> searchBox = Row(2);
    top->AddChild(searchBox);
    searchBox->AddChild(MakeLabel("搜索"));
    searchText = Make<TextInput>();
    searchText->width(150);
    searchBox->AddChild(searchText);
    searchBtn = MakeButton(kSmallButton, kSmallButton, "▶");
    searchBox->AddChild(searchBtn);
    searchResultLabel = Make<Label>();
    searchBox->AddChild(searchResultLabel);
    refreshBtn = MakeButton(100, kRowHeight, "刷新");
    top->AddChild(refreshBtn);
    clearBtn = MakeButton(100, kRowHeight, "清空");
    clearBtn->name = "clearBtn";
    top->AddChild(clearBtn);

    msgScrollView = Make<ScrollView>();
    msgScrollView->width(1116);
    // Ends above the bottom row on a screen shorter than the 720 pixels that the window was laid out for.
    msgScrollView->height(std::clamp(panelHeight - 120, 100, 600));
    msgScrollView->alwaysShowVertical = true;
    msgScrollView->backgroundVisible = true;
    msgScrollView->x = 12;
    msgScrollView->y = 75;
    const auto column = New<GridLayout>();
    column->padding = 0;
    column->vGap = 10;
    // One item to a line: rows 32 high with a gap of 10 come 42 pixels apart.
    column->dimension = 1;
    msgScrollView->layout(column);
    visiblePart->AddChild(msgScrollView);

    closeBtn = MakeButton(kSmallButton, kSmallButton, "╳");
    closeBtn->x = 1100;
    closeBtn->y = 4;
    visiblePart->AddChild(closeBtn);
    hideBtn = MakeButton(kSmallButton, kSmallButton, "─");
    hideBtn->x = 965;
    hideBtn->y = 4;
    visiblePart->AddChild(hideBtn);
    // On a panel 720 high the button sits at y 673; on one 600 high it moves up to 564, which is
    // 600 - 28 - 8.
    showBtn = MakeButton(kSmallButton, kSmallButton, "+");
    showBtn->x = 8;
    // Kept on a screen shorter than the window was laid out for.
    showBtn->y = std::max(std::min(673, panelHeight - kSmallButton - 8), 0);
    unvisiblePart->AddChild(showBtn);
}

// Loads the stored settings into the controls and binds the handlers. The bindings are weak, since
// the panel owns the controls that hold them.
void DebugPanel::CreationComplate() {
    const Ref<DebugPanel> self(this);
    searchBtn->EventClick = BindWeak(self, &DebugPanel::OnSearchClick);
    refreshBtn->EventClick = BindWeak(self, &DebugPanel::OnRefreshClick);
    clearBtn->EventClick = BindWeak(self, &DebugPanel::OnClearClick);
    filterText->onChange = BindWeak(self, &DebugPanel::OnFilterChange);
    // Setting the text from code does not raise onChange, which comes from an edit made while the
    // field is drawn.
    filterText->text(UIDebugInfo::FilterMsg);
    msgScrollView->mouseChildren = UIDebugInfo::isCheckDisableBoxCollider;
    autoRefreshToggle->selected = UIDebugInfo::autoRefresh;
    autoRefreshToggle->EventClick = BindWeak(self, &DebugPanel::OnAutoRefreshClick);
    hideFrequencyToggle->selected = UIDebugInfo::applyMsgHide;
    hideFrequencyToggle->EventClick = BindWeak(self, &DebugPanel::OnHideFrequencyClick);
    alphaSlider->value = UIDebugInfo::bgAlpha;
    alphaSlider->onChange = BindWeak(self, &DebugPanel::UpdateBgAlhpa);
    // Assigning the slider's value raises no event, so the stored transparency is applied to the
    // panel and the list by hand.
    UpdateBgAlhpa(*alphaSlider);
    closeBtn->EventClick = BindWeak(self, &DebugPanel::OnCloseClick);
    hideBtn->EventClick = BindWeak(self, &DebugPanel::OnHideClick);
    showBtn->EventClick = BindWeak(self, &DebugPanel::OnShowClick);
    // Started after the controls exist, because the routine reads visiblePart. The handle is kept
    // for OnDestroy to stop it.
    refreshRoutine = RoutineManager::StartRoutine(AutoRefresh());
    // The store opens groups only while `QNDebug` is on.
    QNDebug::developerConsoleVisible = true;
    RefreshMsgScrollView(true);
}

// The panel's own background lies outside both groups, so minimising must also set its alpha to 0,
// at which nothing is drawn for it.
void DebugPanel::UpdateContent() {
    visiblePart->visible(isShow);
    unvisiblePart->visible(!isShow);
    backgroundAlpha = isShow ? UIDebugInfo::bgAlpha : 0;
}

void DebugPanel::Show() {
    isShow = true;
    UpdateContent();
}

void DebugPanel::Hide() {
    isShow = false;
    UpdateContent();
}

void DebugPanel::Toggle() {
    isShow = !isShow;
    UpdateContent();
}

// Without new data the rows are redrawn from the lines that the store already has. With it the
// store regroups first, and the button's colour is set afterwards from the flag as the store
// leaves it.
void DebugPanel::RefreshMsgScrollView(bool withNewData) {
    if (withNewData) {
        UpdateData();
        UpdateNeedUpdate();
    }
    DrawMsg();
}

void DebugPanel::UpdateData() {
    UIDebugInfo::GetGroupList();
}

// With no stage to give a default colour, the button keeps the one it has. Hover and active take
// the same colour, so pointing at the button does not hide the signal.
void DebugPanel::UpdateNeedUpdate() {
    const Ref<Stage> stage = Stage::instance();
    const engine::Color color = UIDebugInfo::dataNeedUpdate ? kNeedUpdateColor
                                : stage                     ? stage->defaultTextColor
                                                            : refreshBtn->style.normalText;
    refreshBtn->style.normalText = color;
    refreshBtn->style.hoverText = color;
    refreshBtn->style.activeText = color;
}

// Binds pooled rows to the store's current lines. Call it after anything that changes the number
// of lines or their state, such as folding.
void DebugPanel::DrawMsg() {
    const int lines = UIDebugInfo::GetMaxLine();
    // Rows are made up to the most lines seen, and then reused.
    while (static_cast<int>(msgItemList.size()) < lines) {
        const Ref<MsgItem> item = MsgItem::Create(1295, 32);
        msgScrollView->AddChild(item);
        msgItemList.push_back(item);
    }
    int group = 0;
    const Ref<DebugPanel> self(this);
    for (std::size_t i = 0; i < msgItemList.size(); ++i) {
        MsgItem& item = *msgItemList[i];
        const int index = static_cast<int>(i);
        // Surplus rows are hidden and kept: with 40 rows and 25 lines, rows 25 to 39 disappear
        // until they are needed again.
        if (index >= lines) {
            item.visible(false);
            continue;
        }
        item.visible(true);
        item.gcIndex = index;
        const Value data = UIDebugInfo::GetData(index + 1);
        if (const auto shown = data.Is<Ref<UIDebugGroup>>() ? data.As<Ref<UIDebugGroup>>() : nullptr) {
            // Counts groups, not rows: if group 0 is followed by two lines of its own, the next
            // group is on row 3 but is numbered 1.
            shown->groupIndex = group;
            shown->gcIndex = index;
            // A group with a single entry has nothing to unfold.
            item.btn->visible(shown->list->Count() > 1);
            item.btn->label(shown->isFolder ? "+" : "-");
            item.OnFolderClick = BindWeak(self, &DebugPanel::OnClickFolder);
            item.lineLabel->text(std::to_string(group));
            item.contentLabel->text(shown->groupName);
            item.contentLabel->color(shown->color);
            // Selection is stored with the line, not the row, so it follows the line when rows are
            // reused.
            item.backgroundVisible = shown->selected;
            ++group;
        } else if (const auto line = data.Is<Ref<UIDebugGroupData>>() ? data.As<Ref<UIDebugGroupData>>() : nullptr) {
            line->gcIndex = index;
            item.btn->visible(false);
            item.lineLabel->text("");
            item.contentLabel->text(line->log);
            item.contentLabel->color(line->color);
            item.backgroundVisible = line->selected;
        }
        // Assignment replaces the handler from the last draw, so repeated draws do not stack up
        // calls.
        item.EventClick = BindWeak(self, &DebugPanel::OnItemClick);
    }
}

// Also stores the value, which UpdateContent reads back when the window is shown again after being
// minimised.
void DebugPanel::UpdateBgAlhpa(Slider& slider) {
    backgroundAlpha = slider.value;
    msgScrollView->backgroundAlpha = slider.value;
    UIDebugInfo::bgAlpha = slider.value;
}

// AutoRefresh holds a strong reference to the panel, so unless it is stopped it would keep a
// destroyed panel alive and go on refreshing it.
void DebugPanel::OnDestroy() {
    if (refreshRoutine) RoutineManager::StopRoutine(refreshRoutine);
    refreshRoutine = nullptr;
    Panel::OnDestroy();
}

// Redraws the rows after the search without having the store regroup.
void DebugPanel::OnSearchClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    const int found = UIDebugInfo::Search(searchText->text());
    searchResultLabel->text("搜到" + std::to_string(found) + "条");
    DrawMsg();
}

void DebugPanel::OnRefreshClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    RefreshMsgScrollView(true);
}

void DebugPanel::OnClearClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    UIDebugInfo::Clear();
    RefreshMsgScrollView(true);
}

void DebugPanel::OnCloseClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    // The host's handler destroys the host, and this panel with it.
    EventTarget::instance()->Emit(kDestroyEvent, {});
}

void DebugPanel::OnHideClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    Hide();
}

void DebugPanel::OnShowClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    Show();
}

// The toggle has flipped itself by the time its click arrives.
void DebugPanel::OnAutoRefreshClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    UIDebugInfo::autoRefresh = autoRefreshToggle->selected;
}

// The stored flag decides: it is flipped here and copied to the toggle, so the two agree whatever
// the toggle did while it was drawn.
void DebugPanel::OnHideFrequencyClick(DisplayObject& /*owner*/, DisplayObject& /*target*/) {
    UIDebugInfo::applyMsgHide = !UIDebugInfo::applyMsgHide;
    hideFrequencyToggle->selected = UIDebugInfo::applyMsgHide;
}

// Stores the text at each edit; the rows stay as they are until a refresh.
void DebugPanel::OnFilterChange(TextInput& input) {
    UIDebugInfo::FilterMsg = input.text();
}

void DebugPanel::OnItemClick(DisplayObject& owner, DisplayObject& target) {
    auto* item = dynamic_cast<MsgItem*>(&owner);
    // A click also reaches the ancestors of the object hit, so one on the fold button arrives here
    // too and must not change the selection.
    if (!item || &target == item->btn.Get()) return;
    const Value data = UIDebugInfo::GetData(item->gcIndex + 1);
    if (data.Is<Ref<UIDebugGroup>>()) {
        const auto group = data.As<Ref<UIDebugGroup>>();
        group->selected = !group->selected;
        item->backgroundVisible = group->selected;
    } else if (data.Is<Ref<UIDebugGroupData>>()) {
        const auto line = data.As<Ref<UIDebugGroupData>>();
        line->selected = !line->selected;
        item->backgroundVisible = line->selected;
    }
}

void DebugPanel::OnClickFolder(int index) {
    const Value data = UIDebugInfo::GetData(index + 1);
    // The line is looked up again at the click, and one that is not a group has nothing to fold.
    if (!data.Is<Ref<UIDebugGroup>>()) return;
    const auto group = data.As<Ref<UIDebugGroup>>();
    group->isFolder = !group->isFolder;
    DrawMsg();
}

engine::Routine DebugPanel::AutoRefresh() {
    const Ref<DebugPanel> self(this);
    while (true) {
        // A minimised window is left alone; its waiting lines are picked up within about half a
        // second of being shown.
        if (UIDebugInfo::dataNeedUpdate && UIDebugInfo::autoRefresh && visiblePart->visible()) {
            RefreshMsgScrollView(true);
        }
        // Waits outside the condition, so that a pass with nothing to do also yields instead of
        // spinning.
        co_await engine::Seconds{0.5f};
    }
}

// --- CSDebug_UIDebug

void CSDebug_UIDebug::OnCreated() {
    // Text measures as zero before the GUI is started, so this comes before any control is built.
    engine::Gui::Start();
    mStage = UIDebug::Stage::instance();
    if (!mStage) {
        mBlack = New<engine::Texture2D>(engine::Image(1, 1, engine::Color32(engine::Color(0, 0, 0, 0.6f))));
        const Ref<UIDebug::Stage> made = UIDebug::Stage::Create();
        made->name = "Stage";
        // The defaults are set before the first GUI event, because controls copy them once, in
        // Setup.
        made->defaultBackgroudTexture = mBlack;
        made->defaultTextColor = {0.9098f, 1, 0.9333f, 1};
        made->defaultTextSize = 20;
        mStage = made;
    }
    mStage->OnStageInit = BindWeak(Ref<CSDebug_UIDebug>(this), &CSDebug_UIDebug::BuildPanel);
    EventTarget::instance()->On(kDestroyEvent, BindWeak(Ref<CSDebug_UIDebug>(this), &CSDebug_UIDebug::OnDestroyEvent));
}

void CSDebug_UIDebug::BuildPanel() {
    const Ref<DebugPanel> panel = Make<DebugPanel>();
    // The size comes before Init, which places the bottom row and the list by the height.
    panel->width(mStage->width());
    panel->height(mStage->height());
    panel->modal = true;
    panel->backgroundVisible = true;
    mStage->AddChild(panel);
    mDebugPanel = panel;
    panel->Init();
}

// The pointer step follows the drawing, so that a toggle has flipped before its click handler runs.
void CSDebug_UIDebug::OnGui() {
    // Holds the stage for the whole pass: a click on the close button inside newFrame makes the
    // host drop mStage while the stage is still running.
    const Ref<UIDebug::Stage> stage = mStage;
    if (!stage) return;
    stage->RenderStage();
    stage->newFrame();
}

void CSDebug_UIDebug::OpenDebugPanel() {
    if (mDebugPanel) mDebugPanel->Show();
}

void CSDebug_UIDebug::ToggleDebugPanel() {
    if (mDebugPanel) mDebugPanel->Toggle();
}

void CSDebug_UIDebug::CloseDebugPanel() {
    DestroyImmediately(Ref<CSDebug_UIDebug>(this));
}

// Recolours the refresh button and leaves the rows as they are.
void CSDebug_UIDebug::MarkMsgDirty() {
    if (mDebugPanel) mDebugPanel->UpdateNeedUpdate();
}

void CSDebug_UIDebug::UpdateMsg() {
    if (mDebugPanel) mDebugPanel->DrawMsg();
}

void CSDebug_UIDebug::OnDestroyEvent(const Value& /*argument*/) {
    CloseDebugPanel();
}

void CSDebug_UIDebug::DropReferences() {
    // Set only when this host made the stage, so an adopted stage's texture is not touched.
    if (mBlack) DestroyImmediately(mBlack);
    mBlack = nullptr;
    // Works because a second binding of the same object and method compares equal to the one
    // registered in OnCreated.
    EventTarget::instance()->Off(kDestroyEvent, BindWeak(Ref<CSDebug_UIDebug>(this), &CSDebug_UIDebug::OnDestroyEvent));
    if (mStage) {
        mStage->OnStageInit = nullptr;
        mStage->Destroy();
        // OnCreated adopts whatever stage the instance gives, so a destroyed one must not stay
        // there for the next host.
        UIDebug::Stage::ClearInstance();
    }
    mStage = nullptr;
    mDebugPanel = nullptr;
}

}  // namespace qv
