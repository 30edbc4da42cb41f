/*
 * Shows short messages: each takes a view of its kind from the pool, gives it a text and a
 * duration, and, except for `Center`, moves the tips of that kind along. The public methods differ
 * in the kind of view, in where the text comes from (a string, or an id that `CSString` turns into
 * one) and in whether a colour code is added. When the pool gives no view the message is dropped
 * silently.
 */
#include "ui/tips/ui_tips.h"

#include <optional>

#include "tables/text/cs_string.h"
#include "tables/text/utility_color.h"
#include "ui/tips/ui_tips_view_base.h"
#include "ui/utility_obj.h"

namespace qv {
namespace {

using Kind = UITipsViewPool::TipsViewType;

constexpr float kRedSeconds = 1.5f;
constexpr float kCenterInfoSeconds = 1.5f;
constexpr float kGameInfoSeconds = 3;
constexpr int kMoveUpFont = 16;

std::string Colored(std::string_view content, ColorType type) {
    // This test has to come before the swap below. `NewNormalWhite` returns the text without a
    // code, while `NewQualityGreen` is written with the code of `NewNormalWhite`; in the other
    // order it would get no code at all.
    if (type == ColorType::NewNormalWhite) return std::string(content);
    if (type == ColorType::NewQualityGreen) type = ColorType::NewNormalWhite;
    return UtilityColor::BBCode(content, type);
}

std::string ClientText(int id, std::span<const Value> data) {
    return data.empty() ? CSString::Format(id) : CSString::Format(id, data);
}

template <class T>
Ref<T> Pop(Kind kind) {
    // Null when there is no pool or it hands out no view, so callers test the result before using
    // it.
    const Ref<UITipsViewPool> pool = UITipsViewPool::Instance();
    return pool ? pool->PopUITipPanel<T>(kind) : nullptr;
}

/// Moves the older tips of the kind up after a new one.
void Stack(Kind kind) {
    const Ref<UITipsViewPool> pool = UITipsViewPool::Instance();
    const Ref<UITipsViewPool::ShownList> shown = pool ? pool->GetTipsList(kind) : nullptr;
    if (!shown || kind == Kind::Center) return;
    const int count = shown->Count();
    // Down and SeekTreasure keep the newest where it was shown; the others move it one step too.
    const bool newestStays = kind == Kind::Down || kind == Kind::SeekTreasure;
    const int moved = newestStays ? count - 1 : count;
    for (int index = 0; index < moved; ++index) {
        // The newest tip is last, so the oldest moves furthest. Three `MoveUp` tips get `Move(3)`,
        // `Move(2)` and `Move(1)`; of three `Down` tips the first two get `Move(2)` and `Move(1)`,
        // and the last is left alone. A null entry is skipped but still counts as a step.
        if (const Ref<UITipsViewBase> view = (*shown)[index]) view->Move(moved - index);
    }
}

void ShowActive(UITipsViewBase& view, std::string_view text, float timer) {
    UtilityObj::SetActive(view.UIObject(), true);
    view.ShowTips(text, timer);
}

void ShowDown(const std::string& text, float timer, std::optional<int> fontSize = std::nullopt) {
    const auto view = Pop<UITipsViewDown>(Kind::Down);
    if (!view) return;
    view->ShowTips(text, timer);
    // Without a size the view keeps the one it has.
    if (fontSize) view->SetTipSize(*fontSize);
    Stack(Kind::Down);
}

void ShowMoveUp(std::string_view content, float timer, ColorType type, int fontsize) {
    const auto view = Pop<UITipsViewMoveUp>(Kind::MoveUp);
    if (!view) return;
    ShowActive(*view, Colored(content, type), timer);
    view->SetTipSize(fontsize);
    Stack(Kind::MoveUp);
}

}  // namespace

void UITips::ShowTips(std::string_view content, float timer, ColorType type) {
    ShowDown(Colored(content, type), timer);
}

void UITips::ShowTips(int id, float timer, ColorType type) {
    ShowDown(Colored(CSString::Format(id), type), timer);
}

void UITips::ShowTips(int id, float timer, ColorType type, std::span<const Value> data) {
    const std::string text = ClientText(id, data);
    // Calls `BBCode` directly, so `NewQualityGreen` keeps its own code here, unlike in the
    // overloads that go through `Colored`.
    ShowDown(type == ColorType::NewNormalWhite ? text : UtilityColor::BBCode(text, type), timer);
}

void UITips::ShowDownTips(std::string_view content, float timer, ColorType /*type*/) {
    // The colour type is ignored, so any colour has to be in the content already.
    ShowDown(std::string(content), timer);
}

void UITips::ShowDownTipsCustomFont(std::string_view content, float timer, ColorType type, int fontSize) {
    ShowDown(Colored(content, type), timer, fontSize);
}

void UITips::ShowRedTips(int id) {
    ShowRedTips(CSString::Format(id));
}

void UITips::ShowRedTips(std::string_view content) {
    // The other two overloads end here, so every red tip is a `Down` tip that lasts `kRedSeconds`.
    ShowDown(UtilityColor::BBCode(content, ColorType::NewQualityRed), kRedSeconds);
}

void UITips::ShowRedTips(int id, std::span<const Value> objs) {
    ShowRedTips(ClientText(id, objs));
}

void UITips::ShowSeekTreasureTips(std::string_view content, float timer, ColorType /*type*/) {
    const auto view = Pop<UITipsSeekTreasure>(Kind::SeekTreasure);
    if (!view) return;
    // The content is passed on as it is; the colour type has no effect.
    view->ShowTips(content, timer);
    Stack(Kind::SeekTreasure);
}

void UITips::ShowCenterTipsBig(std::string_view content, float timer, ColorType /*type*/) {
    const auto view = Pop<UITipsViewCenter>(Kind::Center);
    if (!view) return;
    view->ShowTips(content, timer);
    // The first number is the font size and the second the background height, as the named
    // arguments in `ShowInfoCustomPos` show. No `Stack` call follows, because it would return at
    // once for `Center`.
    view->SetTipSize(18, 32);
}

void UITips::ShowCenterInfo(int id, ColorType type, std::span<const Value> data) {
    ShowCenterInfo(ClientText(id, data), kCenterInfoSeconds, type);
}

void UITips::ShowCenterInfo(std::string_view content, float timer, ColorType type) {
    // Leaves the view's font and background alone, unlike the two other `Center` methods.
    if (const auto view = Pop<UITipsViewCenter>(Kind::Center)) view->ShowTips(Colored(content, type), timer);
}

void UITips::ShowInfoCustomPos(std::string_view content, const engine::Vector3& centerOffset, std::string_view bgName,
                               float timer, ColorType type, int fontsize, int bgHeight) {
    const auto view = Pop<UITipsViewCenter>(Kind::Center);
    if (!view) return;
    ShowActive(*view, Colored(content, type), timer);
    view->SetTipSize(fontsize, bgHeight);
    view->SetCustomTip(centerOffset, bgName);
}

void UITips::ShowGameInfo(int id, std::span<const Value> data) {
    ShowGameInfo(ClientText(id, data), kGameInfoSeconds);
}

void UITips::ShowGameInfo(std::string_view content, float timer) {
    const auto view = Pop<UITipsViewLeftDown>(Kind::LeftDown);
    if (!view) return;
    // This kind takes no colour type, so the content is shown uncoloured unless it carries its own
    // code.
    view->ShowTips(content, timer);
    Stack(Kind::LeftDown);
}

void UITips::ShowCenterMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize) {
    ShowMoveUp(content, timer, type, fontsize);
}

void UITips::ShowCenterMoveUpInfo(int curType, int id, ColorType type, std::span<const Value> data) {
    // Types 1 and 2 last 1 second, 3 and 4 last 1.5 seconds. The even ones format the text with
    // `data`, the odd ones ignore it: type 4 gives a formatted text for 1.5 seconds. Any other
    // type shows nothing.
    if (curType < 1 || curType > 4) return;
    const bool formatted = curType == 2 || curType == 4;
    const std::string text = formatted ? CSString::Format(id, data) : CSString::Format(id);
    ShowMoveUp(text, curType <= 2 ? 1.f : 1.5f, type, kMoveUpFont);
}

void UITips::ShowRightMiddleMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize) {
    // Takes the same steps as `ShowMoveUp`, but under its own kind, so a new tip moves only the
    // `RightMoveUp` list.
    const auto view = Pop<UITipRightMiddleMoveUp>(Kind::RightMoveUp);
    if (!view) return;
    ShowActive(*view, Colored(content, type), timer);
    view->SetTipSize(fontsize);
    Stack(Kind::RightMoveUp);
}

void UITips::ShowIncisionMoveUpInfo(std::string_view content, float timer, ColorType type, int fontsize) {
    // Again a separate kind with its own list; the view type asked for has to fit the kind, or
    // `Pop` cannot give a usable view.
    const auto view = Pop<UITipsViewMoveUpLingShi>(Kind::MoveUpLingShi);
    if (!view) return;
    ShowActive(*view, Colored(content, type), timer);
    view->SetTipSize(fontsize);
    Stack(Kind::MoveUpLingShi);
}

}  // namespace qv
