using System;
using Engine;

class OwnPooled {}

// Lists of nested classes, types as arguments and text constants with escapes.
static class MemberShapes {
    static void NestedLists() {
        Engine.List<SortHelper.FixedCompare> keys = SortHelper.GetComparersList(2);
        SortHelper.AddCompare(keys, SortHelper.IntLess, 1);
        SortHelper.AddCompare(keys, SortHelper.IntGreat, 0);
        Engine.List<SortHelper.SortHandle> rows = SortHelper.GetSortHandle(4);
        int[,] values = {{2, 5}, {2, 1}, {3, 9}, {0, 1}};
        for (int row = 0; row < rows.Count; ++row) {
            rows[row].intValue[0] = values[row, 0];
            rows[row].intValue[1] = values[row, 1];
            rows[row].handle = "r" + row;
        }
        SortHelper.Sort(rows, keys);
        string order = "";
        foreach (SortHelper.SortHandle row in rows) order += row.handle;
        Test.Report("sorted " + order + " keys " + keys.Count + " " + keys[0].CompareType + " " + keys[1].idx);
    }

    static void Types() {
        Test.Report("named " + UtilityMainObjectPool.GetTypeName(typeof(CSResource)) + " "
                    + UtilityMainObjectPool.GetTypeName(typeof(OwnPooled)));
        try {
            UtilityMainObjectPool.GetTypeName(null);
        } catch (ArgumentNullException error) {
            Test.Report("null refused " + error.ParamName);
        }
    }

    static void Texts() {
        Test.Report("spaces " + (UIChatConstent.replaceSpace == "\u3000  ") + " " + ((int)UIChatConstent.rpCharSpace1[0])
                    + " pattern " + UIChatConstent.pattern);
    }

    // A static member named like one that every object has hides it, and reaches the native one.
    static void StaticToString() {
        CSStringBuilder.Clear();
        CSStringBuilder.Append("ab", "cd");
        Test.Report("shared " + CSStringBuilder.ToString() + " " + CSStringBuilder.SB.Length);
    }
}

// The avatar's own state, which native code keeps in its own containers, and a tip view's look.
static class AvatarMembers {
    static void Read() {
        var state = new AvatarState();
        state.Set(AvatarState.MA_BI, true);
        state.m_Control = 1 << AvatarState.DEAD;
        Test.Report("bits " + state.m_State + " dead " + state.IsControlState(AvatarState.DEAD) + " controlled "
                    + state.IsControl);

        Test.Report("ghost slots " + GhostModel.ghostOpenFlagDic.Count + " body " + GhostModel.ghostOpenFlagDic[2]);

        var monster = new MonsterController();
        Test.Report("no timers " + (monster.timeDic == null));
        monster.AddTimeSchedule(3, 1.5f, () => {});
        Test.Report("timer " + monster.timeDic.Count + " at " + monster.timeDic[3].time);
        monster.ClearTimeSchedule();
        Test.Report("cleared " + monster.timeDic.Count);

        UITipsViewBase.Look look = new UITipsViewMoveUp().GetLook();
        Test.Report("tip " + look.kind + " " + look.layer + " " + look.bgWidth + " " + look.childAt.y + " "
                    + look.childRises);

        var ghost = new Ghost();
        ghost.noumenonAvatar = monster;
        Test.Report("follows " + ReferenceEquals(ghost.noumenonAvatar, monster));
    }
}
