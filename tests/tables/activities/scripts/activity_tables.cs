using System;
using System.Collections.Generic;
using System.Linq;
using TABLE;
using static Listing;

// The guide, text, activity and event tables as the scripts load and read them.
static class ActivityTables {
    static string Failure(Action action) {
        try {
            action();
            return "none";
        } catch (Exception e) {
            var missing = e as ArgumentNullException;
            return e.GetType().Name + (missing != null ? " " + missing.ParamName : ": " + e.Message);
        }
    }

    public static void Load() {
        GuideGroupTableManager.Instance.OnLoad("GUIDEGROUP");
        GuideStepTableManager.Instance.OnLoad("GUIDESTEP");
        FuncOpenTableManager.Instance.OnLoad("FUNCOPEN");
        BianQiangTableManager.Instance.OnLoad("BIANQIANG");
        GetWayTableManager.Instance.OnLoad("GETWAY");
        MailTableManager.Instance.OnLoad("MAIL");
        TipTableManager.Instance.OnLoad("TIP");
        DescriptionTableManager.Instance.OnLoad("DESCRIPTION");
        ReferenceTableManager.Instance.OnLoad("REFERENCE");
        GMTableManager.Instance.OnLoad("GM");
        SundryTableManager.Instance.OnLoad("SUNDRY");
        ActiveTableManager.Instance.OnLoad("ACTIVE");
        ActiveRewardTableManager.Instance.OnLoad("ACTIVEREWARD");
        OpenActivityTableManager.Instance.OnLoad("OPENACTIVITY");
        CombineActivityTableManager.Instance.OnLoad("COMBINEACTIVITY");
        ForeverActivityTableManger.Instance.OnLoad("FOREVERACTIVITY");
        SpecialActivityTableManager.Instance.OnLoad("SPECIALACTIVITY");
        EventTableTableManager.Instance.OnLoad("EVENTTABLE");
        FirstServerKillBossTableManager.Instance.OnLoad("FIRSTSERVERKILLBOSS");
        AnswerTableManager.Instance.OnLoad("ANSWER");
    }

    public static void ReadGuides() {
        GUIDEGROUP group;
        Test.Report("groups " + GuideGroupTableManager.Instance.TryGetValue(3, out group) + " " + group.step + " " +
                    Ids(GuideGroupTableManager.Instance.Dic.Select(pair => pair.Key)) + " " +
                    (GuideGroupTableManager.Instance[4] == null));

        var own = new GUIDESTEP();
        own.id7_direction4_width10_pattern4 = 5 << 18 | 2 << 14 | 300 << 4 | 1;
        GUIDESTEP step;
        GuideStepTableManager.Instance.TryGetValue(5, out step);
        Test.Report("steps " + own.id + " " + own.direction + " " + own.width + " " + own.pattern + " " + step.uiName +
                    " " + step.width2 + " " + (GuideStepTableManager.Instance[6] == null));

        var functions = FuncOpenTableManager.Instance;
        FUNCOPEN first;
        functions.TryGetValue(1, out first);
        Test.Report("functions " + Ids(functions.GetOpenModeList().Select(row => row.id)) + " tips " +
                    first.tips.Replace("\n", "|") + " tab " + functions.GetMainDataByFunctionIdTab(7, 0u).id + " " +
                    (functions.GetMainDataByFunctionIdTab(7, uint.MaxValue) == null) + " high " +
                    Ids(functions.FindAll(row => row.level >= 10).Select(row => row.id)) + " all " +
                    functions.Dic.Count);

        var guides = BianQiangTableManager.Instance;
        var groups = guides.GetDic(3, 4, 10, 0, true).Select(pair => pair.Key + ":" + Ids(pair.Value.Select(row => row.id)));
        Test.Report("growth " + guides.Match(196613, 3) + " " + Ids(groups) + " list " +
                    Ids(guides.GetList(3, 4, 10, 0).Select(row => row.id)) + " " + guides.Enable(3, 4, 10, 0) + " " +
                    guides.Enable(5, 4, 10, 0) + " " + Failure(() => guides.GetList(3, 6, 0, 0)));

        var ways = GetWayTableManager.Instance;
        GETWAY way;
        ways.TryGetValue(2, out way);
        Test.Report("ways " + way.name + " " + Ids(ways.Dic.Select(pair => pair.Key)) + " missions " +
                    Ids(ways.GetMissionWays().Select(row => row.id)));
    }

    public static void ReadTexts() {
        MAIL mail;
        TIP tip;
        MailTableManager.Instance.TryGetValue(7, out mail);
        TipTableManager.Instance.TryGetValue(1, out tip);
        Test.Report("texts " + mail.items + " " + tip.context + " " + DescriptionTableManager.Instance[2].Section +
                    " " + ReferenceTableManager.GetContent(1).Replace("\n", "|") + " '" +
                    ReferenceTableManager.GetContent(9) + "' " + Failure(() => mail.items = null) + " kept " +
                    mail.items);
        Test.Report("gm " + Ids(GMTableManager.Instance.Dic.Select(pair => pair.Value.gm)));

        Test.Report("sundry " + SundryTableManager.GetSundryValue(1) + " " +
                    Ids(SundryTableManager.GetArrayValue(2)) + " " + Ids(SundryTableManager.GetFloatArrayValue(3)) +
                    " " + Ids(SundryTableManager.GetListValue(2, '#')) + " " +
                    Ids(SundryTableManager.GetIntStringDic(4, '|', ':').Select(pair => pair.Key + "=" + pair.Value)) +
                    " " + Ids(SundryTableManager.GetIntIntDic(4, '|', ':').Select(pair => pair.Key + "=" + pair.Value)) +
                    " " + Ids(SundryTableManager.SplitToHashSetInt(2, '#').OrderBy(value => value)) + " " +
                    (SundryTableManager.GetArrayValue(9) == null) + " " +
                    Failure(() => SundryTableManager.GetIntIntDic(5, '|', ':')).Split(':')[0]);
        // Copies of the results, which the collection types make through the faces' CopyTo.
        Test.Report("copies " + new List<int>(SundryTableManager.GetListValue(2, '#')).Count + " " +
                    SundryTableManager.GetArrayValue(2).ToArray().Length + " " +
                    SundryTableManager.GetIntIntDic(4, '|', ':').ToList().Count + " " +
                    new HashSet<int>(SundryTableManager.SplitToHashSetInt(2, '#')).Count);
    }

    public static void ReadActivities() {
        ACTIVE active;
        ActiveTableManager.Instance.TryGetValue(1, out active);
        Test.Report("active " + active.type + " " + ActiveTableManager.Instance.Dic.Count);

        var tiers = ActiveRewardTableManager.Instance;
        Test.Report("tiers " + tiers.GetActRewardTblByActNum(45).id + " " + tiers.GetActRewardTblByActNum(70).id + " " +
                    (tiers.GetActRewardTblByActNum(10).id) + " " + ActiveRewardTableManager.activeRewardBonus + " " +
                    ActiveRewardTableManager.activeRewardType);

        var opening = OpenActivityTableManager.Instance;
        Test.Report("opening " + opening.GetEntityByEventIdAndSmallId(3, 4).id + " " +
                    opening.GetEntityByEventIdAndSmallId(3, 5).order + " " + opening.GetTableValue(3).id + " " +
                    opening.GetTableValueById(2).order + " " + Failure(() => opening.GetEntityByEventIdAndSmallId(-1, 40)));

        var merged = CombineActivityTableManager.Instance;
        var bySort = merged.FindAll(row => row.type == 2);
        bySort.Sort((a, b) => b.sort - a.sort);
        Test.Report("merged " + merged.GetTypeNameByType(2) + " '" + merged.GetTypeNameByType(9) + "' " +
                    merged.GetTableByTypeAndSubType(2, 3).id + " " + (merged.GetTableByTypeAndSubType(1, 3) == null) +
                    " sorted " + Ids(bySort.Select(row => row.id)));

        var seasons = ForeverActivityTableManger.Instance;
        var missions = seasons.GetMissionListByTypeSeason(1, 2);
        missions.Sort((a, b) => b.id - a.id);
        Test.Report("seasons " + Ids(missions.Select(row => row.id)) + " " +
                    Ids(seasons.GetMissionListByTypeSeason(1, 2).Select(row => row.id)) + " " +
                    seasons.GetQianByOrder(1, 2, 1) + " " + seasons.GetQianByOrder(1, 2, 9) + " " + seasons.GetBoxId(1));

        SPECIALACTIVITY special;
        SpecialActivityTableManager.Instance.TryGetValue(8, out special);
        Test.Report("special " + special.eventId + " " + special.smallId + " " + special.eventType);
    }

    public static void ReadEvents() {
        var events = EventTableTableManager.Instance;
        var onMap = events.GetEVENTTABLE(1001);
        onMap.startTime = 1230;
        EVENTTABLE again;
        events.TryGetValue(4001, out again);
        Test.Report("events " + onMap.id + " " + (events.GetEVENTTABLE(100) == null) + " start " + again.startTime +
                    " " + events[4001].startTime + " days " + events.GetCombineDay(4001) + " " +
                    events.GetCombineDay(6001) + " " + events.GetCombineDay(1));

        var bosses = FirstServerKillBossTableManager.Instance;
        var found = bosses.GetTableByCombineTimes(2, 4);
        string before = Ids(found.Select(row => row.id));
        bool same = ReferenceEquals(found, bosses.GetTableByCombineTimes(2, 9));
        Test.Report("bosses " + before + " then " + Ids(found.Select(row => row.id)) + " same " + same + " " +
                    ReferenceEquals(found, bosses.bossInfo) + " maps " + Ids(bosses.GetMapTypes(4)));

        ANSWER answer;
        Test.Report("answer " + AnswerTableManager.Instance.TryGetValue(1, out answer) + " " + answer.right + " " +
                    AnswerTableManager.Instance.TryGetValue(2, out answer) + " " + (answer == null));
    }
}
