using System;
using Engine;

class Inventory {
    static int shared = 3;
    public int gold = 7;
    public string owner = "li";
    public Engine.List<int> bag;
    public Inventory next;
    public float Weight { get; set; }

    public static int Shared() { return shared; }
}

class Chest : Inventory {
    bool locked = true;

    public bool Locked() { return locked; }
}

class Counter : Component {
    int ticks;

    void OnCreated() { ticks = 5 + Inventory.Shared(); }

    public int Ticks() { return ticks; }
}

// Script objects whose fields the debug pages list.
static class ScriptFields {
    static object Chest() {
        var chest = new Chest();
        chest.bag = new Engine.List<int>();
        chest.bag.Add(4);
        chest.next = new Inventory();
        chest.Weight = 2.5f;
        return chest;
    }

    static Component Counter(SceneObject holder) { return holder.AttachComponent<Counter>(); }
}
