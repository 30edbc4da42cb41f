#pragma once

#include <cstdint>

#include "containers/cs_better_dic.h"

namespace qv {

namespace move {
class ObjectMoveResponse;
}

class Controller;

/// Every avatar controller of the scene by avatar id, stepped once a frame in the order they were added.
class QV_SCRIPT ControllerManager {
public:
    ControllerManager() = delete;

    /// Null, and a second controller for an id, change nothing.
    static void AddController(std::int64_t id, const Ref<Controller>& ctl);
    static void RemoveController(std::int64_t id);
    /// Ends every controller, then forgets them.
    static void Clear();
    /// Added meanwhile: stepped from the next frame on.
    static void Update();
    /// A server move: the server cell, and for an avatar not shown its cell at once.
    static void ObjectMoveResponse(const Ref<move::ObjectMoveResponse>& info);
    /// A server teleport.
    static void ObjectChangePosition(const Ref<move::ObjectMoveResponse>& info);

    QV_NATIVE static Ref<Controller> Find(std::int64_t id);
    QV_NATIVE static int Count() { return mDic.Count(); }

private:
    static CSBetterDic<std::int64_t, Ref<Controller>> mDic;
};

}  // namespace qv
