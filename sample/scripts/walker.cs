using System.Collections.Generic;
using Engine;

// Walks the main player to a cell round what blocks the way. The path is searched here, over the cells' nodes, and
// walked here too, a node at a time: the controller steps an avatar only once it has an avatar state, which scripts
// cannot make yet, so the walker moves the avatar's object itself and tells the controller and the model each step.
public class Walker {
    // The eight neighbours, straight ones first so that ties go straight.
    static readonly int[] StepX = { 1, -1, 0, 0, 1, 1, -1, -1 };
    static readonly int[] StepY = { 0, 0, 1, -1, 1, -1, 1, -1 };
    /// Pixels of the map a second.
    const float Speed = 240;

    readonly Avatar avatar;
    readonly Queue<Node> path = new Queue<Node>();
    Node next;

    public int Steps;

    public Walker(Avatar avatar) {
        this.avatar = avatar;
    }

    public bool IsWalking { get { return next != null; } }

    /// Sets off towards the cell; false when there is no way there.
    public bool WalkTo(int x, int y) {
        CSCell from = avatar.controller.OldCell;
        if (from == null) return false;
        System.Collections.Generic.List<CSCell> cells = FindPath(from.x, from.y, x, y);
        if (cells == null) {
            Log.Info("sample: no way to " + x + "," + y);
            return false;
        }
        path.Clear();
        foreach (CSCell cell in cells) path.Enqueue(cell.node);
        Log.Info("sample: walking " + cells.Count + " cells to " + x + "," + y);
        if (next == null) TakeNext();
        return true;
    }

    /// Once a frame.
    public void Update() {
        if (next == null) return;
        Transform transform = avatar.root.GetTransform();
        Vector3 at = transform.LocalPosition;
        Vector3 target = next.position;
        float dx = target.x - at.x;
        float dy = target.y - at.y;
        float distance = (float)System.Math.Sqrt(dx * dx + dy * dy);
        float step = Speed * Time.Delta;
        if (distance > step) {
            transform.LocalPosition = new Vector3(at.x + dx / distance * step, at.y + dy / distance * step, at.z);
            return;
        }
        transform.LocalPosition = new Vector3(target.x, target.y, at.z);
        avatar.controller.OldCell = next.cell;
        ++Steps;
        TakeNext();
    }

    void TakeNext() {
        Controller controller = avatar.controller;
        next = path.Count > 0 ? path.Dequeue() : null;
        if (next == null) {
            avatar.model.setAction(CSMotion.Stand, 0);
            avatar.Refresh();
            return;
        }
        avatar.model.setDirection(next.position, controller.OldCell);
        avatar.model.setAction(CSMotion.Run, 0);
        avatar.Refresh();
    }

    static bool IsOpen(int x, int y) {
        if (x < 0 || y < 0 || x >= CSTerrainData.CellColumns || y >= CSTerrainData.CellRows) return false;
        CSCell cell = UtilityMain.GetCell(x, y);
        return cell != null && cell.node != null && !cell.node.Obstacle;
    }

    /// The cells after (fromX, fromY) up to and with the goal, or null. A diagonal step never cuts a blocked corner.
    static System.Collections.Generic.List<CSCell> FindPath(int fromX, int fromY, int toX, int toY) {
        if (!IsOpen(toX, toY)) return null;
        int columns = CSTerrainData.CellColumns;
        int start = fromX + fromY * columns;
        int goal = toX + toY * columns;
        System.Collections.Generic.Dictionary<int, int> cameFrom = new System.Collections.Generic.Dictionary<int, int>();
        System.Collections.Generic.Dictionary<int, float> cost = new System.Collections.Generic.Dictionary<int, float>();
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

    static System.Collections.Generic.List<CSCell> Unwind(System.Collections.Generic.Dictionary<int, int> cameFrom, int start, int goal, int columns) {
        System.Collections.Generic.List<CSCell> cells = new System.Collections.Generic.List<CSCell>();
        for (int at = goal; at != start; at = cameFrom[at]) cells.Add(UtilityMain.GetCell(at % columns, at / columns));
        cells.Reverse();
        return cells;
    }
}
