using System.Collections.Generic;
using Engine;

// Walks the main player to a cell round what blocks the way: the path is searched here, over the cells' nodes, and
// the controller is fed one node at a time through the two hooks that it calls, when it wants the first target and
// each time it has stepped onto one.
public class Walker {
    // The eight neighbours, straight ones first so that ties go straight.
    static readonly int[] StepX = { 1, -1, 0, 0, 1, 1, -1, -1 };
    static readonly int[] StepY = { 0, 0, 1, -1, 1, -1, 1, -1 };

    readonly Avatar avatar;
    readonly Queue<Node> path = new Queue<Node>();

    public int Steps;

    public Walker(Avatar avatar) {
        this.avatar = avatar;
        MainPlayerController controller = (MainPlayerController)avatar.controller;
        controller.RegisterNextTarget(TakeNext);
        controller.RegisterUpdateAction(OnStepped);
    }

    public bool IsWalking { get { return avatar.controller.Moveing; } }

    /// Sets off towards the cell; false when there is no way there.
    public bool WalkTo(int x, int y) {
        CSCell from = avatar.controller.OldCell;
        if (from == null) return false;
        List<CSCell> cells = FindPath(from.x, from.y, x, y);
        if (cells == null) {
            Log.Info("sample: no way to " + x + "," + y);
            return false;
        }
        path.Clear();
        foreach (CSCell cell in cells) path.Enqueue(cell.node);
        Log.Info("sample: walking " + cells.Count + " cells to " + x + "," + y);
        if (!avatar.controller.Moveing) avatar.controller.MoveInit();
        return true;
    }

    void TakeNext() {
        Controller controller = avatar.controller;
        controller.mNextNode = path.Count > 0 ? path.Dequeue() : null;
        if (controller.mNextNode == null) {
            controller.Moveing = false;
            controller.SetAction(CSMotion.Stand, 0);
            avatar.Refresh();
            return;
        }
        avatar.model.setDirection(controller.mNextNode.position, controller.OldCell);
        controller.SetAction(CSMotion.Run, 0);
        controller.Moveing = true;
        avatar.Refresh();
    }

    void OnStepped() {
        Controller controller = avatar.controller;
        if (controller.mNextNode != null) controller.OldCell = controller.mNextNode.cell;
        ++Steps;
        TakeNext();
    }

    static bool IsOpen(int x, int y) {
        if (x < 0 || y < 0 || x >= CSTerrainData.CellColumns || y >= CSTerrainData.CellRows) return false;
        CSCell cell = UtilityMain.GetCell(x, y);
        return cell != null && cell.node != null && !cell.node.Obstacle;
    }

    /// The cells after (fromX, fromY) up to and with the goal, or null. A diagonal step never cuts a blocked corner.
    static List<CSCell> FindPath(int fromX, int fromY, int toX, int toY) {
        if (!IsOpen(toX, toY)) return null;
        int columns = CSTerrainData.CellColumns;
        int start = fromX + fromY * columns;
        int goal = toX + toY * columns;
        Dictionary<int, int> cameFrom = new Dictionary<int, int>();
        Dictionary<int, float> cost = new Dictionary<int, float>();
        SortedSet<long> open = new SortedSet<long>();
        cost[start] = 0;
        open.Add(start);
        while (open.Count > 0) {
            long first = open.Min;
            open.Remove(first);
            int current = (int)(first & 0xFFFFFFF);
            if (current == goal) return Unwind(cameFrom, start, goal, columns);
            int cx = current % columns;
            int cy = current / columns;
            for (int i = 0; i < StepX.Length; ++i) {
                int nx = cx + StepX[i];
                int ny = cy + StepY[i];
                if (!IsOpen(nx, ny)) continue;
                if (i >= 4 && (!IsOpen(cx + StepX[i], cy) || !IsOpen(cx, cy + StepY[i]))) continue;
                int next = nx + ny * columns;
                float stepCost = cost[current] + (i >= 4 ? 1.414f : 1f);
                float known;
                if (cost.TryGetValue(next, out known) && known <= stepCost) continue;
                cost[next] = stepCost;
                cameFrom[next] = current;
                float estimate = stepCost + Distance(nx, ny, toX, toY);
                // Ordered by the estimate in tenths, then by the cell.
                open.Add(((long)(estimate * 10) << 28) + next);
            }
        }
        return null;
    }

    static float Distance(int x, int y, int toX, int toY) {
        int dx = System.Math.Abs(x - toX);
        int dy = System.Math.Abs(y - toY);
        return System.Math.Max(dx, dy) + 0.414f * System.Math.Min(dx, dy);
    }

    static List<CSCell> Unwind(Dictionary<int, int> cameFrom, int start, int goal, int columns) {
        List<CSCell> cells = new List<CSCell>();
        for (int at = goal; at != start; at = cameFrom[at]) cells.Add(UtilityMain.GetCell(at % columns, at / columns));
        cells.Reverse();
        return cells;
    }
}
