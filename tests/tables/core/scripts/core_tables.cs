using System;
using Engine;
using TABLE;

// The map, NPC, instance, growth and boss tables as the scripts read them, by the names of their columns.
static class CoreTables {
    static void Maps() {
        var map = new MAPINFO();
        map.id = 3;
        map.guajiPos = "1_2#30_40";
        map.map_size = "640#480";
        MapInfoTableManager.Instance.AddTables(map.id, map);
        var cells = new MapInfoTableManager.Data().guajiPosList;
        MapInfoTableManager.AnalysisCell(cells, map.guajiPos);
        MAPINFO found;
        bool kept = MapInfoTableManager.Instance.TryGetValue(3, out found);
        Test.Report("map " + kept + " " + found.map_size + " " + cells.Count +
                    " rows " + MapInfoTableManager.Instance.Dic.Count);

        foreach (int mid in new[] { 5, 6, 5 }) {
            var mark = new MINIMAP();
            mark.id = MiniMapTableManager.Instance.Dic.Count + 1;
            mark.mid = mid;
            MiniMapTableManager.Instance.AddTables(mark.id, mark);
        }
        var marks = MiniMapTableManager.Instance.CurMapList(5);
        marks.Sort((a, b) => b.id.CompareTo(a.id));
        Test.Report("marks " + marks.Count + " " + marks[0].id + " " + marks[1].id + " none " +
                    MiniMapTableManager.Instance.CurMapList(7).Count);

        var transfer = new DELIVER();
        transfer.id12_mapId20 = unchecked((int)0x80000064u);  // 2048 and map 100
        transfer.x10_y10_safe7 = (7 << 17) | (9 << 7) | 3;
        transfer.level17_vip7 = (50 << 7) | 6;
        transfer.npcId = 10;
        transfer.toNpc = 20;
        DeliverTableManager.Instance.AddTables(transfer.id, transfer);
        DELIVER held;
        DeliverTableManager.Instance.TryGetValue(2048, out held);
        Test.Report("transfer " + held.id + " " + held.mapId + " " + held.x + " " + held.y + " " + held.vip + " by npc " +
                    DeliverTableManager.Instance.GetDeliverIDByNpcID(20) + " " +
                    (DeliverTableManager.Instance.GetDeliverIDByNpc(10) == held) + " " +
                    DeliverTableManager.Instance.GetDeliverIDByNpcID(10));

        var area = new BLOCKAREA();
        area.type = 4;
        area.coord = "1_2_3_4";
        BlockAreaTableManager.Instance.AddTables(area.type, area);
        var safe = new SAFEAREANEW();
        safe.id = 8;
        safe.effectid = 77;
        SafeAreaNewTableManager.Instance.AddTables(safe.id, safe);
        SAFEAREANEW border;
        SafeAreaNewTableManager.Instance.TryGetValue(8, out border);
        try {
            area.coord = null;
        } catch (ArgumentNullException) {
            Test.Report("no null text");
        }
        Test.Report("areas " + BlockAreaTableManager.Instance.Dic[4].coord + " " + border.effectid);
    }

    static void Npcs() {
        var npc = new NPC();
        npc.id = 1;
        npc.bornx10_borny10 = (1 << 20) | (1023 << 10) | 5;
        NpcTableManager.Instance.AddTables(npc.id, npc);
        var info = new NPCINFO();
        info.id = 1;
        info.models = new IntListJingHao();
        info.models.list.Add(5001);
        NpcInfoTableManager.Instance.AddTables(info.id, info);
        Test.Report("npc " + NpcTableManager.Instance[1].bornx + " " + NpcTableManager.Instance[1].borny +
                    " model " + NpcInfoTableManager.GetModelID(1, 0) + " " + NpcInfoTableManager.GetModelID(1, 1) + " " +
                    NpcInfoTableManager.GetModelID(1, -1));
    }

    static void Instances() {
        foreach (var pair in new[] { new[] { 1, 2 }, new[] { 3, 1 }, new[] { 4, 2 } }) {
            int id = pair[0], type = pair[1];
            var spot = new GUAJI();
            spot.id = id;
            spot.type = type;
            GuajiTableManager.Instance.AddTables(id, spot);
        }
        var byType = GuajiTableManager.Instance.GetGjDataByType();
        Test.Report("spots " + byType.Count + " " + string.Join(",", byType[2]) + " " + string.Join(",", byType[1]));

        var instance = new INSTANCE();
        instance.id = 200001;
        instance.recommendFightCap = 77;
        instance.limitTimes27_hero4 = 50;
        InstanceTableManager.Instance.AddTables(instance.id, instance);
        Test.Report("instance " + InstanceTableManager.Instance.GetNextRecommendFightCap(0) + " " +
                    InstanceTableManager.Instance.GetNextRecommendFightCap(1) + " limit " +
                    InstanceTableManager.Instance.Dic[200001].limitTimes);

        foreach (var pair in new[] { new[] { 1, 5 }, new[] { 2, 5 }, new[] { 1, 6 } }) {
            int id = pair[0], boss = pair[1];
            var quick = new GINSTANCEQUICK();
            quick.id = id;
            quick.bossID = boss;
            GInstanceQuickTableManager.Instance.AddTables(id, quick);
        }
        // The three indexes are of the file's rows alone.
        var quicks = GInstanceQuickTableManager.Instance;
        Test.Report("quick " + quicks.Dic.Count + " " + quicks.mMonsterById.Count + " " + quicks.mIdByType.ContainsKey(0) +
                    " " + quicks.mMapById.Count);
    }

    static void Growth() {
        foreach (var pair in new[] { new[] { 1, 2 }, new[] { 1, 3 }, new[] { 2, 2 } }) {
            int id = pair[0], type = pair[1];
            var floor = new HUNPOTA();
            floor.Id = id;
            floor.type = type;
            HunPoTaTableManager.Instance.AddTables(id, floor);
        }
        var tower = HunPoTaTableManager.Instance;
        Test.Report("tower " + tower.GetHuPoInfoByType(2).Count + " " + (tower.GetHuPoInfoByType(3) == null) + " " +
                    tower.GetTypeById(1) + " " + tower.GetTableById(2).Id + " types " + tower.Types.Count);

        foreach (var pair in new[] { new[] { 1, 5 }, new[] { 1, 6 } }) {
            int id = pair[0], type = pair[1];
            var formation = new ZHENFA();
            formation.id = id;
            formation.type = type;
            ZhenFaTableManager.Instance.AddTables(id, formation);
        }
        var formations = ZhenFaTableManager.Instance;
        // As are the kinds.
        Test.Report("formations " + formations.GetZhenFaByType(5).Count + " " + formations.GetZhenFaByType(6).Count +
                    " kinds " + formations.zhenFaTypes.Count);

        var door = new QIMEN();
        door.id = 3 | 2 << 16;
        door.name = "gate";
        QiMenTableManager.Instance.AddTables(door.id, door);
        QIMEN entity;
        bool hit = QiMenTableManager.Instance.GetEntityByLevelAndType(3, 2, out entity);
        QIMEN missed;
        bool miss = QiMenTableManager.Instance.GetEntityByLevelAndType(2, 3, out missed);
        Test.Report("qimen " + hit + " " + entity.name + " " + miss + " " + (missed == null));
    }

    static void Bosses() {
        foreach (var pair in new[] { Tuple.Create(0, "a"), Tuple.Create(0, "b"), Tuple.Create(4, "c") }) {
            int mid = pair.Item1;
            string name = pair.Item2;
            var boss = new BOSS();
            boss.mid = mid;
            boss.bossName = name;
            BossTableManager.Instance.AddTables(mid, boss);
        }
        // A test kept in a variable of the class library's own type, as a script keeps one to use again.
        Predicate<BOSS> hasMid = boss => boss.mid > 0;
        var named = BossTableManager.Instance.FindAll(hasMid);
        string walked = "";
        foreach (var entry in BossTableManager.Instance.Dic) walked += entry.Key + entry.Value.bossName;
        Test.Report("bosses " + walked + " " + named.Count + " " + named[0].bossName);

        var drops = new BOSSDROPSHOW();
        drops.id = 9;
        drops.min = 10;
        drops.max = 20;
        BossDropShowTableManager.Instance.AddTables(drops.id, drops);
        Test.Report("drops " + (CSMainBossInfo.GetBossDropShow(9, 10) == drops) + " " +
                    (CSMainBossInfo.GetBossDropShow(9, 20) == drops) + " " + (CSMainBossInfo.GetBossDropShow(9, 21) == null));
    }

    static void Main() {
        // The managers are kept for the process: start from empty ones, whatever ran before, and leave none behind
        // with the rows that were added here without a load.
        TableControl.Instance.DestroyOnLoadTable();
        Maps();
        Npcs();
        Instances();
        Growth();
        Bosses();
        Engine.NativeObject[] filled = {
            BlockAreaTableManager.Instance, BossDropShowTableManager.Instance, BossTableManager.Instance,
            DeliverTableManager.Instance, GInstanceQuickTableManager.Instance, GuajiTableManager.Instance,
            HunPoTaTableManager.Instance, InstanceTableManager.Instance, MapInfoTableManager.Instance,
            MiniMapTableManager.Instance, NpcInfoTableManager.Instance, NpcTableManager.Instance,
            QiMenTableManager.Instance, SafeAreaNewTableManager.Instance, ZhenFaTableManager.Instance,
        };
        foreach (Engine.NativeObject manager in filled) TableControl.Instance.Add(manager);
        TableControl.Instance.DestroyOnLoadTable();
    }
}
