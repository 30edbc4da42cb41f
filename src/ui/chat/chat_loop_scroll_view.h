#pragma once

#include "base/dictionary.h"
#include "ui/lists/loop_scroll_view.h"

namespace qv {

/// Where a chat channel's list stood.
class QV_SCRIPT ChatLoopItemPos : public Object {
public:
    ChatLoopItemPos() = default;

    int index = -1;
    engine::Vector3 pos{0, 0, 0};
};

/// A looping list of chat messages of varying height, laid edge to edge. A short history starts at the oldest message
/// and fills downwards; a long one starts at the newest, one clip height down, and fills upwards. It remembers a
/// position per channel.
class QV_SCRIPT ChatLoopScrollView : public LoopScrollView {
public:
    ChatLoopScrollView() = default;

    /// Not read by the list.
    int chatMaxCount = 50;
    /// From this many messages on, the list starts at the newest.
    int reverseForNum = 20;
    Ref<Dictionary<int, Ref<ChatLoopItemPos>>> chattypes = New<Dictionary<int, Ref<ChatLoopItemPos>>>(10);
    int curChatType = 0;
    engine::Vector3 tempFirstItempos{0, 0, 0};
    bool isResetPos = false;

    /// Fills the first screen at once. The parent is not sized.
    void Init(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback) override;
    void Validate() override;
    void ResetToBegining(bool resetPosition) override;
    /// Remembers the present channel's place, counted back from the newest message.
    void SaveChatScrollViewType();
    /// Switches to the channel, starting from its remembered place unless the position is reset.
    void ResetChatScrollView(int channel, bool resetPosition);

protected:
    void InitItemDontReset(LoopItemObject& item, int index) override;
    engine::Vector3 PlaceBeside(const LoopItemObject& prior, const LoopItemObject& item, bool before) const override;

private:
    void FirstFill();
    float ClipHeight() const;
};

}  // namespace qv
