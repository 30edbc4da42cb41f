#include "ui/toolkit/cs_time_cd.h"

#include <fmt/format.h>

#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "ui/toolkit/cs_label.h"
#include "ui/toolkit/qv_tools.h"

namespace qv {
namespace {

// Where a countdown that ends at once is put away.
constexpr engine::Vector3 kHiddenPosition{0, 50, 0};
// The names of the repeating ticks.
constexpr std::string_view kFormattedTick = "CountDownWithFormat";
constexpr std::string_view kPlainTick = "CountDown";

std::string FormatCountDown(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return fmt::format("{}{}:{}{}", seconds >= 600 ? "" : "0", minutes, rest > 9 ? "" : "0", rest);
}

void SetActive(const Ref<engine::SceneObject>& object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

Ref<CSLabel> CSTimeCD::CDLabel() {
    if (!mLabel) mLabel = QVTools::GetEnsure<CSLabel>(GetTransform());
    return mLabel;
}

void CSTimeCD::ShowTimeWithFormat(int time, const Ref<engine::SceneObject>& book) {
    const auto label = CDLabel();
    if (!label) return;
    label->color(engine::Color::White());
    mBook = book;
    if (time > 0) {
        CancelCalls(kFormattedTick);
        mCdTime = time;
        Repeat(kFormattedTick);
    } else {
        GetTransform()->LocalPosition(kHiddenPosition);
        SetActive(Owner(), false);
        SetActive(mBook, false);
    }
}

void CSTimeCD::StopCountDown() {
    CancelCalls(kFormattedTick);
}

void CSTimeCD::Show(int time) {
    if (time > 0) {
        SetActive(Owner(), true);
        if (const auto label = CDLabel()) label->color(engine::Color::Red());
        CancelCalls(kPlainTick);
        mCdTime = time;
        Repeat(kPlainTick);
    } else {
        SetActive(Owner(), false);
    }
}

void CSTimeCD::Repeat(std::string_view name) {
    // A repeating call rather than a routine: the tick shows the object, and a routine cannot start on one that is
    // inactive, nor go on under an inactive parent. It is pending before the first tick runs, so a handler that the
    // tick's showing runs can stop it.
    CallRepeatedly(name, 1, 1, [this, name = std::string(name)] {
        if (!Tick(name)) CancelCalls(name);
    });
    if (!Tick(name)) CancelCalls(name);
}

bool CSTimeCD::Tick(std::string_view name) {
    return name == kFormattedTick ? CountDownWithFormat() : CountDown();
}

bool CSTimeCD::CountDownWithFormat() {
    if (!Owner()) return false;
    const auto label = CDLabel();
    if (!label) return true;
    label->text(FormatCountDown(mCdTime));
    --mCdTime;
    SetActive(mBook, true);
    SetActive(Owner(), true);
    if (mCdTime >= 0) return true;
    SetActive(mBook, false);
    SetActive(Owner(), false);
    return false;
}

bool CSTimeCD::CountDown() {
    if (!Owner()) return false;
    const auto label = CDLabel();
    if (!label) return true;
    label->text(std::to_string(mCdTime));
    if (--mCdTime >= 0) return true;
    SetActive(Owner(), false);
    return false;
}

void CSTimeCD::OnDeactivated() {
    CancelCalls(kFormattedTick);
    CancelCalls(kPlainTick);
}

void CSTimeCD::DropReferences() {
    mLabel = nullptr;
    mBook = nullptr;
}

}  // namespace qv
