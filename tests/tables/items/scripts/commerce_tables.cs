using System;
using System.Linq;
using TABLE;
using static Listing;

// The recipe, shop, appearance, mount, title and collection tables as the scripts load and read them.
static class CommerceTables {
    public static void Load() {
        ItemTableManager.Instance.OnLoad("ITEM");
        CombineNewTableManager.Instance.OnLoad("COMBINENEW");
        ShopTableManager.Instance.OnLoad("SHOP");
        ShenLuTableManager.Instance.OnLoad("SHENLU");
        WardrobeTableManager.Instance.OnLoad("WARDROBE");
        FengWuZhiTableManager.Instance.OnLoad("FENGWUZHI");
        Mount2TableManager.Instance.OnLoad("MOUNT2");
        MountEffectTableManager.Instance.OnLoad("MOUNTEFFECT");
        TitleTableManager.Instance.OnLoad("TITLE");
        QiZhenCangPinTableManager.Instance.OnLoad("QIZHENCANGPIN");
        QiZhenCangPinBoxTableManager.Instance.OnLoad("QIZHENCANGPINBOX");
        QiZhenCangPinLinkTableManager.Instance.OnLoad("QIZHENCANGPINLINK");
        QiZhenCeExhibitionTableManager.Instance.OnLoad("QIZHENCEEXHIBITION");
    }

    public static void Read() {
        var recipes = CombineNewTableManager.Instance;
        COMBINENEW made, none;
        bool found = recipes.GetTableByItemId(70, out made);
        bool missing = recipes.GetTableByItemId(71, out none);
        var diYuan = recipes.GetDiYuanCombineList(1, 1, 30L);
        Test.Report("recipes " + found + made.id + " " + missing + (none == null) + " lists " + diYuan.Count +
                    recipes.GetShenShiCombineList(1, 1, 30L, 30, 2).Count + " " +
                    ReferenceEquals(diYuan, recipes.GetDiYuanCombineList(1, 1, 30L)) + " split " +
                    Ids(recipes.SplitStringToIntList("3#x#5", '#')));

        var shop = ShopTableManager.Instance;
        var bag = shop.bagShopList;
        Test.Report("shop pair " + shop.GetEntityByTypeAndItemID(5, 100).id + " item " + shop.GetShopItem(100).id +
                    " shown " + Ids(shop.GetItemListByType(5, 4, 0, 20, 1, 0).Select(row => row.id)) + " low " +
                    Ids(shop.GetItemListByType(5, 4, 0, 5, 1, 0).Select(row => row.id)) + " npc " +
                    Ids(shop.GetItemListNpcByCareer(5, 1, 0).Select(row => row.id)) + " bag " +
                    Ids(bag.Select(row => row.id)) + " " + ReferenceEquals(bag, shop.bagShopList) + " tb " +
                    shop.GetItemTb(shop[8]).id + " limit " + shop.GetShopFrequencyBuyItemId(300) + " books " +
                    Ids(shop.GetBookShop(0, 1, 8).Select(row => row.id)) + " " +
                    Math.Sign(shop.BookSkillSort(shop[7], shop[6])));

        var forge = ShenLuTableManager.Instance;
        string stars = Ids(forge.ShenLuDic[4]);
        var mine = new Engine.Dictionary<int, Engine.List<int>>();
        mine[9] = new Engine.List<int>(new[] { 1, 2 });
        forge.ShenLuDic = mine;
        Test.Report("forge " + stars + " replaced " + ReferenceEquals(forge.ShenLuDic, mine) +
                    Ids(forge.ShenLuDic[9]) + " shown " +
                    Ids(forge.GetUnlockedFashionId(4, 0)) + " ward " + forge.HasUnlockedWard(4, 1, 8, 12) +
                    forge.HasUnlockedWard(4, 1, 8, 11) + forge.HasUnlockedWard(4, 2, 8, 12));

        var wardrobe = WardrobeTableManager.Instance;
        FENGWUZHI entry;
        FengWuZhiTableManager.Instance.TryGetValue(4, out entry);
        Test.Report("wardrobe " + Ids(wardrobe.GetWardrobesByType(3, 1, 0, 1).Select(row => row.id)) + " ids " +
                    Ids(wardrobe.GetWardrobesIdsByType(3, 1, 0, 1)) + " model " + wardrobe.GetModelID(1, 1) + "," +
                    wardrobe.GetModelID(1, 2) + " walk " + Ids(wardrobe.Dic.Select(pair => pair.Key)) +
                    " chronicle " + entry.name + entry.suitId);

        var mounts = Mount2TableManager.Instance;
        var bySort = new Engine.List<MOUNT2>();
        foreach (var pair in mounts.Dic) bySort.Add(pair.Value);
        bySort.Sort((a, b) => a.sort - b.sort);
        var effects = MountEffectTableManager.Instance;
        var offset = effects.GetTaWenPosition(3, 8);
        offset.x = 5;
        var again = effects.GetTaWenPosition(3, 8);
        var absent = effects.GetTaWenPosition(3, 9);
        Test.Report("mounts " + Ids(mounts.GetAllMountId()) + " sorted " + Ids(bySort.Select(row => row.id)) +
                    " walk " + Ids(mounts.Dic.Select(pair => pair.Value.model)) + " offset " + again.id + "," +
                    again.x + "," + again.y + " absent " + absent.id + absent.x + absent.y + " effect " +
                    effects[2].name);

        var titles = TitleTableManager.Instance;
        TITLE title;
        titles.TryGetValue(2, out title);
        var held = new Engine.List<TITLE>(titles.Dic.Keys.Select(key => titles[key]));
        var shelves = new Engine.List<Engine.List<TITLE>> { held };
        QIZHENCANGPINBOX box;
        QiZhenCangPinBoxTableManager.Instance.TryGetValue(1, out box);
        var link = QiZhenCangPinLinkTableManager.Instance.Dic.First().Value;
        Test.Report("title " + title.name + title.hp + " " + title.critDamage + " held " + shelves[0].Contains(title) +
                    held.Contains(new TITLE()) + " pieces " +
                    QiZhenCangPinTableManager.Instance[4].ySize + " box " + box.needLV + " " +
                    Ids(box.hp.list) + " link " + link.linkItem + link.subType + " exhibition " +
                    QiZhenCeExhibitionTableManager.Instance.Dic.Count);
    }
}
