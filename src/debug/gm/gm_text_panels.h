#pragma once

#include <cstdint>
#include <string>

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

/// An editable text beside a slider, drawn over the game while it is attached; "Close" removes it.
class QV_SCRIPT GMTextPanel : public engine::Component {
public:
    /// The text area's content; edits change it.
    std::string text;
    engine::Vector2 scroll{};
    /// Read by nothing else.
    float slider = 0;

    /// The text area's width in pixels on a screen of that width.
    virtual int AreaWidth(int screenWidth) const = 0;

private:
    void OnCreated() override;
    void OnGui() override;
    void Draw();

    int mAreaId = 0;
};

/// A log of downloads, which nothing fills yet. The debug hub adds it to the game's object on F1 in test builds.
class QV_SCRIPT GM_DownLoadResLogPanel final : public GMTextPanel {
public:
    /// Nothing to show yet.
    void SetText() {}
    /// Half the screen, halved as a whole number.
    int AreaWidth(int screenWidth) const override { return screenWidth / 2; }
};

/// The pool counts of the two pool managers, taken once when it starts.
class QV_SCRIPT GM_ObjectPoolPanel final : public GMTextPanel {
public:
    /// Two lines: the entity pools, then the scene's pools.
    void SetText();
    /// Three quarters of the screen, also of any width that a script passes, which would overflow if tripled as an int.
    int AreaWidth(int screenWidth) const override { return static_cast<int>(std::int64_t{screenWidth} * 3 / 4); }

private:
    void OnStarted() override { SetText(); }
};

}  // namespace qv
