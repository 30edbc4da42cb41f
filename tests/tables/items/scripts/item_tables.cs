using System;
using System.Collections.Generic;
using System.Linq;
using TABLE;
using static Listing;

// The item-side tables as the scripts load and read them.
static class ItemTables {
    public static void Load() {
        ItemTableManager.Instance.OnLoad("ITEM");
        ItemOperateTableManager.Instance.OnLoad("ITEMOPERATE");
        MDropItemsShowTableManager.Instance.OnLoad("MDROPITEMSSHOW");
        EquipSuitTabManager.Instance.OnLoad("EQUIPSUIT");
        GemTableManager.Instance.OnLoad("GEM");
        ShenZhuAwakeTableManager.Instance.OnLoad("SHENZHUAWAKE");
        FirstRcoveryEquipTableManager.Instance.OnLoad("FIRSTRECOVERYEQUIP");
        FirstServerEquipTableManager.Instance.OnLoad("FIRSTSERVEREQUIP");
    }

    public static void Read() {
        var items = ItemTableManager.Instance;
        ITEM sword;
        items.TryGetValue(1, out sword);
        sword.linghunEnhance = 7;
        ITEM again;
        items.TryGetValue(1, out again);
        var rich = items.FindAll(row => row.quality > 2);
        rich.Sort((a, b) => b.id - a.id);
        Test.Report("items " + items.GetItemName(1) + " '" + items.GetItemName(9) + "' picked " +
                    Ids(items.GetItemListByPickUpType(4)) + " " + Ids(items.GetItemListByPickUpType(6)) +
                    " soul " + again.linghunEnhance + " rich " + Ids(rich.Select(row => row.id)) +
                    " walk " + Ids(items.Dic.Select(pair => pair.Key)));

        var operate = ItemOperateTableManager.GetItemOperate(4, 7);
        Test.Report("operate " + operate.leftOperate + " " + operate.rightOperate + " " + operate.batchUse + " " +
                    ItemOperateTableManager.Instance.GetKey(operate));

        var drops = MDropItemsShowTableManager.Instance;
        Test.Report("drops " + Ids(drops.GetDropItemID(3)) + " boss " + (drops.GetBossDropShow(7) == null));

        var suits = EquipSuitTabManager.Instance;
        Test.Report("suits " + suits.m_suitTypeDic.ContainsKey(2) + " " + suits.m_suitTypeDic[2].suitName + " " +
                    suits.m_suitTypeDic.ContainsKey(3));

        Test.Report("gems " + GemTableManager.Getfirst() + " " + GemTableManager.maxStoneLv + " " +
                    GemTableManager.GetNextStone(2, 1).name + " " + GemTableManager.GetByItemId(500).id + " " +
                    GemTableManager.GetCount(2));

        var awake = new List<string>();
        foreach (var pair in ShenZhuAwakeTableManager.Instance.Dic)
            awake.Add(pair.Key + pair.Value.typeName + (pair.Value.hp == null ? "-" : pair.Value.hp.list.Count.ToString()));
        Test.Report("awake " + Ids(awake));

        var recovery = FirstRcoveryEquipTableManager.Instance;
        var equips = recovery.GetEquips(10, 3);
        Test.Report("recovery " + Ids(equips.Select(row => row.id)) + " same " +
                    ReferenceEquals(equips, recovery.GetEquips(10, 3)) + " pieces " +
                    Ids(recovery.GetItemIdDataList(equips[0]).Select(piece => Ids(piece))) + " items " +
                    Ids(recovery.GetItemIdList(equips[0])));

        var firsts = FirstServerEquipTableManager.Instance;
        Test.Report("first " + Ids(firsts.GetEquips(1, 10, 3, 0).Select(row => row.id)) + " " +
                    Ids(firsts.GetEquips(2, 10, 3, 0).Select(row => row.id)) + " " +
                    (firsts.GetEquips(3, 10, 3, 0) == null));
    }
}
