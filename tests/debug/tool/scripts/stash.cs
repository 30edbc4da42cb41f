using Engine;

// A class of the scripts' own, with collections, whose counts the collection page reads through the runtime.
class Stash {
    public int total = 3;
    public Engine.List<int> coins = new Engine.List<int>();
    public Engine.Dictionary<string, int> prices = new Engine.Dictionary<string, int>();
    public string label = "袋";
    public Stash inner;

    static object Make() {
        var stash = new Stash { inner = new Stash() };
        stash.coins.Add(5);
        stash.coins.Add(8);
        stash.prices.Add("剑", 100);
        stash.inner.coins.Add(1);
        return stash;
    }
}
