#include "tables/table_loader_main.h"

#include "base/numbers.h"
#include "resources/cs_resource.h"

namespace qv {
namespace {

Ref<TableLoaderMain> gInstance;

}  // namespace

Ref<TableLoaderMain> TableLoaderMain::Instance() {
    if (!gInstance) gInstance = New<TableLoaderMain>();
    return gInstance;
}

void TableLoaderMain::Instance(const Ref<TableLoaderMain>& instance) {
    gInstance = instance;
}

float TableLoaderMain::CurLoadProgress() const {
    return mMaxLoadNum == 0 ? 1 : static_cast<float>(StepsDone()) / static_cast<float>(StepsExpected());
}

void TableLoaderMain::OnLoadedOneTable(const CSResource& res) {
    const Ref<TableLoaderMain> self = this;
    // A script may set the pre-load set to null: it is then an empty one, where every table that completed raised
    // here and was never counted, nor its file released.
    const bool preLoaded = preLoadTables && preLoadTables->ContainsKey(res.FileName);
    int& counter = preLoaded ? mPreLoadedNum : mHasLoadedNum;
    counter = WrappingAdd(counter, 1);

    if (mPreLoadedNum == (preLoadTables ? preLoadTables->Count() : 0)) FinishPreLoad();
    ChecLoadedkProgress();
    if (mIsLoadedAll && IsStartCalculate) FinishLoad();
}

void TableLoaderMain::ClearEvent() {
    onLoadAllTable.Clear();
    OnPreLoadTable.Clear();
}

int TableLoaderMain::StepsDone() const {
    return WrappingAdd(mHasLoadedNum, mCurNum);
}

int TableLoaderMain::StepsExpected() const {
    return WrappingAdd(mMaxLoadNum, mMaxNum);
}

void TableLoaderMain::FinishPreLoad() {
    if (preLoadTables) preLoadTables->Clear();
    mPreLoadedNum = 0;
    if (!OnPreLoadTable) return;

    // Taken out first: a handler that asks for the table which has just loaded would come straight back here.
    const Event<> handlers = OnPreLoadTable;
    OnPreLoadTable.Clear();
    handlers();
    OnPreLoadTable.Clear();
    // Emptied again once they have run, so the tables that a handler names count as ordinary ones. The count goes
    // with the set: a table of the handler's that completed at once would otherwise count against every later set,
    // which then would never be complete.
    if (preLoadTables) preLoadTables->Clear();
    mPreLoadedNum = 0;
}

void TableLoaderMain::FinishLoad() {
    mMaxLoadNum = 0;
    mHasLoadedNum = 0;
    IsStartCalculate = false;
    // Taken out first, as in `FinishPreLoad`: a handler that counts again and asks for the table which has just loaded
    // would come straight back here, and round again until the stack ran out.
    const Event<> handlers = onLoadAllTable;
    onLoadAllTable.Clear();
    handlers();
    onLoadAllTable.Clear();
}

}  // namespace qv
