#pragma once

#include <string_view>

#include "engine/world/component.h"

namespace qv {

class CSLabel;

/// A countdown on a world-space label, ticking once a second.
class QV_SCRIPT CSTimeCD final : public engine::Component {
public:
    CSTimeCD() = default;

    /// The label of the same object, added when it has none.
    QV_PROPERTY Ref<CSLabel> CDLabel();
    /// The seconds left.
    QV_PROPERTY int cdTime() const { return mCdTime; }

    /// Counts down from `time` as minutes and seconds ("01:15"), showing `book` meanwhile; the object hides when the
    /// count has passed 0. A time of 0 or less hides both at once.
    void ShowTimeWithFormat(int time, const Ref<engine::SceneObject>& book);
    void StopCountDown();
    /// Counts down from `time` in red, as whole seconds.
    void Show(int time);

private:
    void OnDeactivated() override;
    void DropReferences() override;

    /// Runs the tick of that name now and then once a second, for as long as it says that the count goes on.
    void Repeat(std::string_view name);
    bool Tick(std::string_view name);
    bool CountDownWithFormat();
    bool CountDown();

    Ref<CSLabel> mLabel;
    int mCdTime = 0;
    Ref<engine::SceneObject> mBook;
};

}  // namespace qv
