using System;
using System.Linq;
using TABLE;
using static Listing;

// The task, edict, payment, rank and nation tables as the scripts load and read them.
static class SocialTables {
    public static void Load() {
        TasksTableManager.Instance.OnLoad("TASKS");
        TaskGoalTableManager.Instance.OnLoad("TASKGOAL");
        TaskRewardsTableManager.Instance.OnLoad("TASKREWARDS");
        ZhaoShuRewardTableManager.Instance.OnLoad("ZHAOSHUREWARD");
        QinWangMiZhaoTableManager.Instance.OnLoad("QINWANGMIZHAO");
        TowerRewardTableManager.Instance.OnLoad("TOWERREWARD");
        SignInTableManager.Instance.OnLoad("SIGNIN");
        RechargeTableManager.Instance.OnLoad("RECHARGE");
        DayChargeTableManager.Instance.OnLoad("DAYCHARGE");
        VIPTableManager.Instance.OnLoad("VIP");
        PointsTableManager.Instance.OnLoad("POINTS");
        PrayTableManager.Instance.OnLoad("PRAY");
        RankAwardsTableManager.Instance.OnLoad("RANKAWARDS");
        MobaRankTableManager.Instance.OnLoad("MOBARANK");
        JunBeiDaSaiNewTableManager.Instance.OnLoad("JUNBEIDASAINEW");
        UnionTableManager.Instance.OnLoad("UNION");
        NationalDepositoryTableManager.Instance.OnLoad("NATIONALDEPOSITORY");
        NationPersonalRightsTableManager.Instance.OnLoad("NATIONPERSONALRIGHTS");
        GongXunOfficialTableManager.Instance.OnLoad("GONGXUNOFFICIAL");
        YaBiaoTableManager.Instance.OnLoad("YABIAO");
    }

    public static void Read() {
        TASKS task;
        TasksTableManager.Instance.TryGetValue(4, out task);
        task.toNPC = 12;
        TASKS again;
        TasksTableManager.Instance.TryGetValue(4, out again);
        TASKGOAL goal;
        TaskGoalTableManager.Instance.TryGetValue(5, out goal);
        TASKREWARDS reward;
        TaskRewardsTableManager.Instance.TryGetValue(1, out reward);
        Test.Report("tasks " + again.toNPC + " walk " + Ids(TasksTableManager.Instance.Dic.Select(pair => pair.Key)) +
                    " goal " + goal.id + " " + goal.type + " " + goal.goalCount + " " + Ids(goal.goalParam.list) +
                    " " + (goal.x == null) + " reward " + reward.career + " " + reward.count);

        var edicts = ZhaoShuRewardTableManager.Instance;
        TOWERREWARD floor;
        TowerRewardTableManager.Instance.TryGetValue(3, out floor);
        Test.Report("edicts " + edicts.GetSeasonMaxLevel(2) + " " + Ids(edicts.FindAll(row => row.level > 3).Select(row => row.id)) +
                    " days " + Ids(QinWangMiZhaoTableManager.Instance.Dic.Select(pair => pair.Value.day)) + " tower " +
                    floor.reward);

        var groups = DayChargeTableManager.Instance;
        var fallBack = groups.GetTableByOpenDay(5);
        fallBack.Sort((a, b) => b.id - a.id);
        RECHARGE topUp;
        RechargeTableManager.Instance.TryGetValue(3, out topUp);
        VIP vip;
        VIPTableManager.Instance.TryGetValue(2, out vip);
        Test.Report("payment february " + SignInTableManager.Instance.GetSignInList(2).Count + " march " +
                    Ids(SignInTableManager.Instance.GetSignInList(3).Select(day => day.sDate)) + " day " +
                    Ids(groups.GetTableByOpenDay(3).Select(row => row.id)) + " topup " + topUp.gold + " vip " +
                    vip.name + " " + VIPTableManager.Instance.Dic.Count);

        POINTS offer = PointsTableManager.Instance.Dic.First().Value;
        PRAY prayer;
        PrayTableManager.Instance.TryGetValue(12, out prayer);
        Test.Report("points " + offer.type + " " + offer.career + " " + offer.sex + " " + offer.showDay + " pray " +
                    prayer.goldCost + " " + prayer.presentCost + " " + prayer.presentGet);

        var awards = RankAwardsTableManager.Instance;
        string listed = Ids(awards._rankawardses.Select(row => row.rank));
        awards._rankawardses = new Engine.List<RANKAWARDS>();
        Test.Report("ranks " + listed + " replaced " + RankAwardsTableManager.Instance._rankawardses.Count + " tier " +
                    MobaRankTableManager.Instance.GetRankNameByRank(2, 3) + " order " +
                    JunBeiDaSaiNewTableManager.GetOrderIndex(5) + " " + JunBeiDaSaiNewTableManager.IsEndTask(2, 7) +
                    " " + JunBeiDaSaiNewTableManager.IsEndTask(2, 5));

        UNION guild;
        UnionTableManager.Instance.TryGetValue(3, out guild);
        var depository = NationalDepositoryTableManager.Instance;
        var rights = NationPersonalRightsTableManager.Instance.Dic;
        Test.Report("nations " + guild.id + " " + guild.size + " depository " + depository.Dic.ContainsKey(1) + " " +
                    depository.GetDataByItemId(8).id + " rights " + rights.Count + " " +
                    Ids(rights.Select(pair => pair.Value.post)));

        var ranks = GongXunOfficialTableManager.Instance;
        var escorts = YaBiaoTableManager.Instance.Dic.Select(pair => pair.Value);
        Test.Report("officials " + ranks.GetTableByLevel(4).ID + " " + ranks.GetTableByLevelAndStar(4, 1).ID + " " +
                    (ranks.GetTableByLevelAndStar(4, 3) == null) + " " + Ids(ranks.Dic.Keys) + " escorts " +
                    Ids(escorts.Select(row => row.level + "/" + row.biaoLv + "/" + row.time + "/" + row.type)));
    }
}
