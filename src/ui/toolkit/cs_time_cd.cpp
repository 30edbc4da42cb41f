#include "ui/toolkit/cs_time_cd.h"

#include <fmt/format.h>

#include "engine/world/routine.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "engine/world/wait.h"
#include "ui/toolkit/cs_label.h"
#include "ui/toolkit/qv_tools.h"

namespace qv {
namespace {

// Where a countdown that ends at once is put away.
constexpr engine::Vector3 kHiddenPosition{0, 50, 0};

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
        Cancel(mFormattedTick);
        mCdTime = time;
        mFormattedTick = StartRoutine(CountDownWithFormat());
    } else {
        GetTransform()->LocalPosition(kHiddenPosition);
        SetActive(Owner(), false);
        SetActive(mBook, false);
    }
}

void CSTimeCD::StopCountDown() {
    Cancel(mFormattedTick);
}

void CSTimeCD::Show(int time) {
    if (time > 0) {
        SetActive(Owner(), true);
        if (const auto label = CDLabel()) label->color(engine::Color::Red());
        Cancel(mPlainTick);
        mCdTime = time;
        mPlainTick = StartRoutine(CountDown());
    } else {
        SetActive(Owner(), false);
    }
}

engine::Routine CSTimeCD::CountDownWithFormat() {
    const Ref<CSTimeCD> self = this;
    while (Owner()) {
        const auto label = CDLabel();
        if (label) {
            label->text(FormatCountDown(mCdTime));
            --mCdTime;
            SetActive(mBook, true);
            SetActive(Owner(), true);
            if (mCdTime < 0) {
                SetActive(mBook, false);
                // Deactivating ends the repetition.
                SetActive(Owner(), false);
                co_return;
            }
        }
        co_await engine::Seconds{1};
    }
}

engine::Routine CSTimeCD::CountDown() {
    const Ref<CSTimeCD> self = this;
    while (Owner()) {
        if (const auto label = CDLabel()) {
            label->text(std::to_string(mCdTime));
            if (--mCdTime < 0) {
                SetActive(Owner(), false);
                co_return;
            }
        }
        co_await engine::Seconds{1};
    }
}

void CSTimeCD::Cancel(Ref<engine::RunningRoutine>& tick) {
    if (tick) StopRoutine(std::exchange(tick, nullptr));
}

void CSTimeCD::OnDeactivated() {
    Cancel(mFormattedTick);
    Cancel(mPlainTick);
}

void CSTimeCD::DropReferences() {
    mLabel = nullptr;
    mBook = nullptr;
    mFormattedTick = nullptr;
    mPlainTick = nullptr;
}

}  // namespace qv
