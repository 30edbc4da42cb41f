#pragma once

#include <string_view>

#include "base/array.h"
#include "base/disposable.h"

namespace qv {

class CSResource;

/// What a manager does, after logging it, about a file that it cannot parse or index.
enum class BadTable {
    /// Goes on: the table counts as loaded, with the rows that were indexed before the failure.
    Count,
    /// Raises the error again: the table never counts as loaded, and its file is kept.
    Raise,
};

/// All of a table manager that does not depend on its rows, so that it is compiled once. See `TableManager_Main`.
class TableBase : public IDisposable {
public:
    /// Starts loading the table from the file "Table/<name in lower case>.bytes", and has `TableLoaderMain` expect it.
    /// A second load adds only the keys that are new. For a file that does not exist, nothing follows.
    void OnLoad(std::string_view name);
    /// Indexes a file that has completed, counts the table as loaded and releases the file.
    void OnResourceLoaded(const Ref<CSResource>& res);

    /// Whether the scripts should load it before the other tables.
    QV_PROPERTY virtual bool needPreload() const { return false; }
    /// The step after indexing, also after a failure that is counted.
    virtual void OnDealOver() = 0;
    /// Does nothing; `Dispose` is what ends a manager.
    void Destroy() {}

protected:
    ~TableBase() = default;

private:
    virtual BadTable OnBadTable() const { return BadTable::Count; }
    /// Before the file is parsed, so also for one that fails: for dropping what an earlier load made.
    virtual void ForgetLastLoad() {}
    virtual void IndexFile(const Ref<Bytes>& bytes) = 0;
};

}  // namespace qv
