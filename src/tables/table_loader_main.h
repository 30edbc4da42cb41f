#pragma once

#include <string>

#include "base/delegate_marks.h"
#include "base/dictionary.h"
#include "base/event.h"

namespace qv {

class CSResource;

/// Counts the tables that have been asked for and those that have loaded, and tells the scripts when they are equal.
///
/// A table of the pre-load set counts as asked for but not as loaded: the scripts even that out themselves.
class QV_SCRIPT TableLoaderMain final : public Object {
public:
    using OnLoadAllTable QV_DELEGATE = Action;

    /// Made on first use.
    QV_PROPERTY static Ref<TableLoaderMain> Instance();
    QV_PROPERTY static void Instance(const Ref<TableLoaderMain>& instance);

    // The tables asked for and loaded since `onLoadAllTable` was last raised.
    int mMaxLoadNum = 0;
    int mHasLoadedNum = 0;
    // The scripts' own steps, expected and done, which count like tables.
    int mMaxNum = 0;
    int mCurNum = 0;
    /// As of the last table or check.
    bool mIsLoadedAll = false;
    /// Arms `onLoadAllTable`, once all tables have been asked for.
    bool IsStartCalculate = false;
    /// The pre-load set, by file name; the values change nothing. Emptied once it is complete, and again once the
    /// handlers of `OnPreLoadTable` have run, so the tables that they name count as ordinary ones.
    Ref<Dictionary<std::string, std::string>> preLoadTables = New<Dictionary<std::string, std::string>>();
    int mPreLoadedNum = 0;

    // Only a table that completes raises these, and each then loses its handlers.
    QV_HANDLER(OnLoadAllTable) Event<> onLoadAllTable{this};
    /// With an empty pre-load set, any table raises it.
    QV_HANDLER(OnLoadAllTable) Event<> OnPreLoadTable{this};

    QV_PROPERTY int MaxLoadNum() const { return mMaxLoadNum; }
    QV_PROPERTY void MaxLoadNum(int count) { mMaxLoadNum = count; }
    QV_PROPERTY int MaxNum() const { return mMaxNum; }
    QV_PROPERTY void MaxNum(int count) { mMaxNum = count; }
    QV_PROPERTY int CurNum() const { return mCurNum; }
    QV_PROPERTY void CurNum(int count) { mCurNum = count; }
    QV_PROPERTY bool IsLoadedAll() const { return mIsLoadedAll; }
    QV_PROPERTY void IsLoadedAll(bool loaded) { mIsLoadedAll = loaded; }
    /// From 0 to 1; 1 while no table has been asked for, whatever the scripts' steps are.
    QV_PROPERTY float CurLoadProgress() const;

    void OnLoadedOneTable(const CSResource& res);
    /// Brings `IsLoadedAll` up to date, and raises nothing.
    void ChecLoadedkProgress() { mIsLoadedAll = StepsDone() == StepsExpected(); }
    void ClearEvent();

private:
    int StepsDone() const;
    int StepsExpected() const;
    void FinishPreLoad();
    void FinishLoad();
};

}  // namespace qv
