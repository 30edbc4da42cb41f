#pragma once

#include <cstdint>
#include <vector>

#include "core/events/main_base_event.h"

namespace qv {

/// One owner's registrations on one of the four shared dispatchers, so that it can drop them all at once.
class QV_SCRIPT MainEventHanlderManager final : public Object {
public:
    enum class QV_SCRIPT MainDispatchType { Socket = 0, Event = 1, RedPoint = 2, CombineRedPoint = 3 };

    /// On the `Event` dispatcher.
    MainEventHanlderManager();
    explicit MainEventHanlderManager(MainDispatchType dt);

    /// A handle on the `Event` dispatcher, for whoever has none of its own.
    QV_PROPERTY static Ref<MainEventHanlderManager> Instance();

    /// Earlier registrations stay on the old dispatcher. An unknown type changes nothing.
    void SetEventType(MainDispatchType dt);

    void Reg(std::uint32_t msgId, const MainBaseEvent::Handler& cb);
    void AddEvent(std::uint32_t uiEvtID, const MainBaseEvent::Handler& callback) { Reg(uiEvtID, callback); }

    /// Removes the callback even if another handle registered it.
    void UnReg(std::uint32_t msgId, const MainBaseEvent::Handler& cb);
    /// Removes this handle's callbacks of the id.
    void UnRegMsg(std::uint32_t msgId);
    /// Removes every callback of the id, those of other handles too.
    void UnReg(std::uint32_t msgId);
    void RemoveEvent(std::uint32_t uiEvitID) { UnReg(uiEvitID); }
    /// Removes all of this handle's callbacks.
    void UnRegAll();

    void ProcEvent(std::uint32_t uiEvtID, const Value& objData = {}) const { mDispatcher->ProcEvent(uiEvtID, objData); }
    void SendEvent(std::uint32_t uiEvtID, const Value& objData = {}) const { ProcEvent(uiEvtID, objData); }

private:
    struct MsgCBPair {
        std::uint32_t msgId;
        MainBaseEvent::Handler cb;

        bool operator==(const MsgCBPair&) const = default;
    };

    void Withdraw(const std::vector<MsgCBPair>& pairs);

    std::vector<MsgCBPair> mCBPairs;
    Ref<MainBaseEvent> mDispatcher;
};

}  // namespace qv
