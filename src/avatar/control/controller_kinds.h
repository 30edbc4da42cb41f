#pragma once

#include "avatar/control/controller.h"
#include "engine/world/component.h"

namespace qv {

/// How the player is steering.
class QV_SCRIPT ControlState {
public:
    ControlState() = delete;

    static constexpr int Idle = 0;
    static constexpr int JoyStick = 1;
    static constexpr int Mouse = 2;
    static constexpr int Key = 3;
};

/// The player's own character. Scripts step its walk through two callbacks; the server never pulls it.
class QV_SCRIPT MainPlayerController final : public Controller {
public:
    MainPlayerController() = default;

    /// Takes the first node and starts the walk.
    Action onNextTarget;
    /// Finishes a step.
    Action onUpdateAction;

    void RegisterNextTarget(const Action& call) { onNextTarget = call; }
    void RegisterUpdateAction(const Action& call) { onUpdateAction = call; }

    QV_PROPERTY Ref<CSCell> ServerCell() const override { return Controller::ServerCell(); }
    /// Leaves `moveMotion` as it is.
    QV_PROPERTY void ServerCell(const Ref<CSCell>& value) override;
    void UpdateAdjusetClientAndServerPos() override {}
    void UpdatePosition() override;
    void UpdateAction() override;
    void MoveInit() override;
    /// Changes the speed of the walk under way too.
    void UpdateStepTime(int motion) override;

protected:
    void DropCallbacks() override;
};

/// Another player, which runs or walks after the server by how far behind it is.
class QV_SCRIPT PlayerController final : public Controller {
public:
    PlayerController() = default;

    void MoaveInItAction() override;
    void UpdateAction() override;
};

class QV_SCRIPT MonsterController final : public Controller {
public:
    MonsterController() = default;
};

class QV_SCRIPT NpcController final : public Controller {
public:
    NpcController() = default;
};

class QV_SCRIPT PetController final : public Controller {
public:
    PetController() = default;
};

/// Marks the object that takes the player's input.
class QV_SCRIPT CSInputController final : public engine::Component {};

}  // namespace qv
