#pragma once

#include "base/event.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class ScrollView;

/// Brings the child of its object that is nearest the middle of the scroll view's clip region to the middle with a
/// spring whenever a drag of the view ends, and at the start.
class QV_EXTENSIBLE CenterOnChild : public engine::Component {
public:
    CenterOnChild() = default;

    float springStrength = 8;
    /// Pixels of drag along the view's axis past which a drag moves on to the next child even if the nearest is
    /// the one already centred; 0 for never.
    float nextPageThreshold = 0;
    /// Raised when the spring arrives.
    Event<> onFinished{this};

    QV_PROPERTY Ref<engine::SceneObject> CenteredObject() const { return mCentered; }
    /// Centres the nearest child.
    virtual void Recenter();
    /// Centres that child.
    virtual void CenterOn(engine::Transform& target);

protected:
    void OnStarted() override;
    void DropReferences() override;

private:
    Ref<ScrollView> FindScrollView() const;
    void SpringArrived() { onFinished(); }

    Ref<ScrollView> mScrollView;
    Ref<engine::SceneObject> mCentered;
};

}  // namespace qv::widgets
