using System;
using Engine;

// Avatars as the scripts make and move them: a monster that follows the server and a main player that the script
// steps itself, each with its state machine and timed callbacks.
static class AvatarControl {
    const long MonsterId = 77;
    const long PlayerId = 1;

    static MonsterController monster;
    static MainPlayerController player;

    static string Where(Controller controller) {
        return controller.OldCell.x + " " + controller.OldCell.y;
    }

    static string Name(BehaviorState behaviour) { return behaviour == null ? "none" : behaviour.Behavior.ToString(); }

    static void Build() {
        var fsm = new FSMState();
        fsm.InitialAddBehavior(new BehaviorState(1, last => Test.Report("idle after " + Name(last)), own => own,
                                                 next => Test.Report("idle ends for " + Name(next))));
        fsm.InitialAddBehavior(new BehaviorState(2, last => Test.Report("chase after " + Name(last)),
                                                 own => monster.Moveing ? own : -1, null));
        fsm.Start(1);
        monster = Avatars.Make<MonsterController>(MonsterId, EAvatarType.Monster, 10, 10, fsm);
        monster.onTowardsTarget = cell => {
            monster.touchhCoord = cell;
            monster.MoveInit();
        };
        monster.onMoving = moving => {
            Test.Report("moving " + moving + " at " + Where(monster) + " indexed " +
                        NodeExtend.IsHaveAvatar(monster.OldCell.node, EAvatarType.Monster));
            if (moving) {
                fsm.Switch2(2, true);
            } else {
                monster.SetAction(CSMotion.Stand, 0);
            }
        };
        monster.AddTimeSchedule(5, Time.Now + 0.5f, () => Test.Report("timed at " + Where(monster)));
        ControllerManager.AddController(MonsterId, monster);
        ControllerManager.AddController(MonsterId, new MonsterController());
    }

    static void Tell(int x, int y) {
        ControllerManager.ObjectMoveResponse(new move.ObjectMoveResponse { id = MonsterId, newX = x, newY = y });
    }

    static void FiveRight() { Tell(15, 10); }
    static void TenRight() { Tell(20, 10); }
    static void Teleport() {
        ControllerManager.ObjectChangePosition(new move.ObjectMoveResponse { id = MonsterId, newX = 15, newY = 20 });
        Test.Report("teleported to " + Where(monster) + " moving " + monster.Moveing);
    }
    static void ElevenRight() { Tell(26, 20); }
    static void ThreeUp() { Tell(26, 17); }

    static void Report() {
        Test.Report("monster at " + Where(monster) + " moving " + monster.Moveing + " motion " +
                    monster.Model.Action.Motion + " facing " + monster.Model.Action.Direction);
    }

    // The main player: the script takes each node and finishes each step.
    static void BuildPlayer() {
        player = Avatars.Make<MainPlayerController>(PlayerId, EAvatarType.MainPlayer, 5, 5, new FSMState());
        player.RegisterNextTarget(() => {
            player.mNextNode = player.NextTarget();
            player.Model.setDirection(player.mNextNode.position, player.OldCell);
            player.Moveing = true;
        });
        player.RegisterUpdateAction(() => {
            player.OldCell = player.mNextNode.cell;
            Test.Report("player stepped to " + Where(player));
            player.mNextNode = player.NextTarget();
            if (player.mNextNode == null) player.Moveing = false;
        });
        player.onMoving = moving => Test.Report("player moving " + moving);
        player.ResetServerCell(9, 9);
        ControllerManager.AddController(PlayerId, player);
        player.touchhCoord = CSMesh.Instance.getCell(8, 5);
        player.PathData.PathArray = player.getPath();
        player.MoveInit();
    }

    // What else the scripts move and show by the avatars.
    static void Movers() {
        var item = new SceneObject("item");
        CSMoveToTargetPos.Begin(item, new Vector3(10, 0, 0), () => Test.Report("item at " + item.GetTransform().Position.x));
        var points = CSBezier.Instance.CaculateBezierLine(new Vector3(0, 0, 0), new Vector3(5, 10, 0),
                                                          new Vector3(10, 0, 0), 4);
        Test.Report("curve of " + points.Count + " ending at " + points[3].x);
        var trail = new GhostController(monster, monster.transform, 3);
        trail.ResetGhost(0.12f);
        trail.Run();
        monster.ghostController = trail;
        Test.Report("trail of " + trail.m_GhostList.Count + " armed " + trail.m_IsLoaded);
        Test.Report("skill without a row bound " + (CSSkillBehaviour.Binding(0, null, item, monster) != null));
    }

    // A thousand monsters whose callbacks hold them, registered and then ended as the scripts end them.
    static void MakeAndEndThousand() {
        var all = new System.Collections.Generic.List<MonsterController>();
        for (int i = 0; i < 1000; ++i) {
            var fsm = new FSMState();
            var monster =
                Avatars.Make<MonsterController>(1000 + i, EAvatarType.Monster, 1 + i % 38, 1 + i / 38 % 28, fsm);
            fsm.InitialAddBehavior(new BehaviorState(1, null, own => monster.Moveing ? own : -1, null));
            fsm.Start(1);
            monster.onTowardsTarget = cell => {
                monster.touchhCoord = cell;
                monster.MoveInit();
            };
            monster.onMoving = moving => monster.SetAction(CSMotion.Stand, 0);
            monster.AddTimeSchedule(1, Time.Now + 60, () => monster.Reset());
            ControllerManager.AddController(monster.ID, monster);
            all.Add(monster);
        }
        foreach (var monster in all) {
            ControllerManager.RemoveController(monster.ID);
            monster.OnDestroy();
            monster.Model.Release();
            monster.FSM.Release();
            EngineObject.Destroy(monster.transform.Owner);
        }
    }
}
