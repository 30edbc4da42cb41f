#pragma once

#include <array>
#include <deque>

#include "base/type.h"
#include "containers/cs_better_list.h"
#include "core/cs_game_mgr_base.h"

namespace qv {

class UITipsViewBase;

/// Makes the toast-tip views from the interface template "UITips", keeps the idle ones per kind and the shown ones
/// per kind, oldest first, and limits how many of a kind are shown.
class QV_EXTENSIBLE UITipsViewPool : public CSGameMgrBase<UITipsViewPool> {
public:
    /// The kinds of view; the value indexes the per-kind lists.
    enum class QV_SCRIPT TipsViewType {
        Center = 0,
        LeftDown = 1,
        Down = 2,
        MoveUp = 3,
        MoveUpLingShi = 4,
        SeekTreasure = 5,
        RightMoveUp = 6,
    };
    using ShownList = CSBetterList<Ref<UITipsViewBase>>;

    static constexpr int MAX_POOL_COUNT = 6;
    static constexpr int MAX_POOL_LINGSHI_COUNT_DOWN = 10;
    static constexpr std::string_view kTemplate = "UITips";

    UITipsViewPool() = default;

    /// A view of that class, shown in its layer; null when the kind is at its limit or no view can be made. The cycling
    /// kinds (Center, LeftDown, RightMoveUp) reuse their oldest view at the limit.
    QV_GENERIC Ref<UITipsViewBase> PopUITipPanel(const Type& viewClass, TipsViewType type);
    /// Back to its kind's idle views, parked under the manager.
    void PushUITipPanel(const Ref<UITipsViewBase>& view);
    /// Null before the kind is first used.
    Ref<ShownList> GetTipsList(TipsViewType type) const;
    static int GetMaxCountByType(TipsViewType type);
    /// Forgets the idle views, destroys the shown ones, and drops the template.
    void Dispose();
    void Destroy() override;

    template <class T>
    Ref<T> PopUITipPanel(TipsViewType type) {
        return As<T>(PopUITipPanel(TypeOf<T>(), type));
    }

protected:
    /// The loaded copy of the template, parked under the manager; null if it cannot be loaded.
    virtual Ref<engine::SceneObject> LoadTemplate();
    /// A copy of the template for a new view.
    virtual Ref<engine::SceneObject> CopyTemplate(engine::SceneObject& cached);

    void OnStarted() override;
    void OnDestroyed() override;

private:
    static constexpr int kKinds = 7;

    Ref<UITipsViewBase> LoadTips(const Type& viewClass, TipsViewType type);
    Ref<ShownList>& ShownOf(TipsViewType type);
    void Show(const Ref<UITipsViewBase>& view, ShownList& shown);

    std::array<std::deque<Ref<UITipsViewBase>>, kKinds> mPoolTipsList;
    std::array<Ref<ShownList>, kKinds> mShowTipsList;
    Ref<engine::SceneObject> mCacheObj;
};

}  // namespace qv
