using Engine;

// Walks the main player to a cell round what blocks the way. The client searches the way (CSAStar.FindPath) and its
// controller moves the avatar; the controller asks the scripts, through two callbacks, to take the first node and to
// take the next one after each step, which is where a game tells its server. After each step the controller has the
// terrain stream the blocks around the view.
public class Walker {
    /// Milliseconds a cell when running.
    const int StepMilliseconds = 200;

    readonly Avatar avatar;
    readonly MainPlayerController controller;
    readonly System.Action<CSCell, CSCell> onStep;

    public int Steps;
    /// Raised when a walk has ended, on the cell where it ended.
    public System.Action<CSCell> onArrived;

    /// `onStep` is told each cell stepped into, and the one left.
    public Walker(Avatar avatar, System.Action<CSCell, CSCell> onStep) {
        this.avatar = avatar;
        this.onStep = onStep;
        controller = (MainPlayerController)avatar.controller;
        controller.InitStepTime(StepMilliseconds);
        controller.UpdateStepTime(CSMotion.Run);
        controller.RegisterNextTarget(TakeFirst);
        controller.RegisterUpdateAction(TakeNext);
    }

    public bool IsWalking { get { return controller.Moveing; } }

    /// Sets off towards the cell; false when there is no way there. During a walk the new way starts from the cell
    /// that the player is stepping into.
    public bool WalkTo(int x, int y) {
        CSCell from = controller.NewCell;
        CSCell to = UtilityMain.GetCell(x, y);
        if (from == null || to == null) return false;
        CSBetterList<Node> path = CSAStar.FindPath(from.node, to.node, true);
        if (path == null || path.Count < 2) {
            Log.Info("sample: no way to " + x + "," + y);
            return false;
        }
        Log.Info("sample: walking " + (path.Count - 1) + " cells to " + x + "," + y);
        controller.touchhCoord = to;
        controller.PathData.PathArray = path;
        controller.MoveInit();
        return true;
    }

    // The walk begins: the first node of the path.
    void TakeFirst() {
        Node next = controller.NextTarget();
        controller.mNextNode = next;
        if (next == null) return;
        Head(next);
        controller.Moveing = true;
    }

    // A step has ended on the next node: the player stands there, and goes on to the node after it, if any.
    void TakeNext() {
        Node reached = controller.mNextNode;
        if (reached == null) return;
        CSCell left = controller.OldCell;
        controller.OldCell = reached.cell;
        ++Steps;
        if (onStep != null) onStep(reached.cell, left);
        Node next = controller.NextTarget();
        controller.mNextNode = next;
        if (next == null) {
            controller.Moveing = false;
            controller.NewCell = controller.OldCell;
            avatar.model.setAction(CSMotion.Stand, 0);
            if (onArrived != null) onArrived(controller.OldCell);
            return;
        }
        Head(next);
    }

    void Head(Node next) {
        avatar.model.setDirection(next.position, controller.OldCell);
        avatar.model.setAction(CSMotion.Run, 0);
    }
}
