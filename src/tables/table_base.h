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
///
/// Scripts see only the members of the template, so what they call is declared there.
class TableBase : public IDisposable {
public:
    /// Indexes a file that has completed, counts the table as loaded and releases the file.
    void OnResourceLoaded(const Ref<CSResource>& res);

    /// The step after indexing, also after a failure that is counted.
    virtual void OnDealOver() = 0;

protected:
    ~TableBase() = default;

    /// Starts loading the table from the file "Table/<name in lower case>.bytes", and has `TableLoaderMain` expect it.
    void StartLoad(std::string_view name);

private:
    virtual BadTable OnBadTable() const { return BadTable::Count; }
    /// Before the file is parsed, so also for one that fails: for dropping what an earlier load made.
    virtual void ForgetLastLoad() {}
    virtual void IndexFile(const Ref<Bytes>& bytes) = 0;
};

}  // namespace qv
