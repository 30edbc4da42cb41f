#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/event.h"
#include "base/value.h"

namespace qv {

/// The event ids that the host itself defines.
class QV_SCRIPT MainEvent {
public:
    MainEvent() = delete;

    static constexpr std::uint32_t NONE = 0;
    static constexpr std::uint32_t OBJECT_MOVE = 1;
};

/// A dispatcher: callbacks by event id, each held once. Owners register through a `MainEventHanlderManager`.
class QV_SCRIPT MainBaseEvent final : public Object {
public:
    /// Takes the id and the data.
    using Handler = Callback<void(std::uint32_t, const Value&)>;

    void Reg(std::uint32_t uiEvtID, const Handler& callBack);
    void UnReg(std::uint32_t uiEvtID, const Handler& callBack);
    /// Removes all of the id's callbacks, whoever registered them.
    void UnReg(std::uint32_t uiEvtID);
    bool IsExistKeyAndCallBack(std::uint32_t uiEvtID, const Handler& callBack) const;

    /// Calls the id's callbacks in the order of registration. What they add or remove counts from the next raise.
    void ProcEvent(std::uint32_t uiEvtID, const Value& objData = {}) const;

private:
    std::unordered_map<std::uint32_t, Event<std::uint32_t, const Value&>> mEvents;
};

}  // namespace qv
