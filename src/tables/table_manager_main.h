#pragma once

#include "base/callback.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "core/singleton.h"
#include "tables/table_base.h"

namespace qv {

/// Walks a table's keys and rows for a script's `foreach`.
template <class TRow>
class QV_SCRIPT TableEnumerator final : public Object {
public:
    QV_NATIVE explicit TableEnumerator(const Dictionary<int, Ref<TRow>>& rows) : mNext(rows.begin()) {}

    /// Raises the invalid-operation error if rows have been added or removed meanwhile.
    bool MoveNext() {
        if (std::exchange(mStarted, true) && mNext != std::default_sentinel) ++mNext;
        const bool found = mNext != std::default_sentinel;
        mCurrent = found ? *mNext : KeyValuePair<int, Ref<TRow>>{};
        return found;
    }
    QV_PROPERTY KeyValuePair<int, Ref<TRow>> Current() const { return mCurrent; }

private:
    typename Dictionary<int, Ref<TRow>>::Iterator mNext;
    KeyValuePair<int, Ref<TRow>> mCurrent;
    bool mStarted = false;
};

/// The base of the manager of one configuration table, which indexes the rows of its file by a number.
///
///     class QV_SCRIPT RankTableManager final
///         : public TableManager_Main<TABLE::RANKARRAY, TABLE::RANK, RankTableManager> {
///         int KeyOf(const Row& row) const override { return row.id(); }
///         BadTable OnBadTable() const override { return BadTable::Raise; }  // Unless it is `Count`.
///     };
///
/// Rows are shared, not copied: they may be changed, and outlive their manager. docs/tables.md has the rest.
template <class TFile, class TRow, class TManager>
class QV_SCRIPT TableManager_Main : public Singleton<TManager>, public TableBase {
public:
    /// The parsed file, while its rows are being indexed.
    Ref<TFile> array;
    /// The first row of each key, in file order.
    Ref<Dictionary<int, Ref<TRow>>> dic = New<Dictionary<int, Ref<TRow>>>();

    /// Starts loading the table from the file "Table/<name in lower case>.bytes", and has `TableLoaderMain` expect it.
    /// A second load adds only the keys that are new. For a file that does not exist, nothing follows.
    void OnLoad(std::string_view name) { StartLoad(name); }
    /// Whether the scripts should load it before the other tables.
    QV_PROPERTY virtual bool needPreload() const { return false; }
    /// Changes nothing; `Dispose` is what ends a manager.
    void Destroy() {}

    QV_PROPERTY Ref<Dictionary<int, Ref<TRow>>> Dic() const { return dic; }
    QV_PROPERTY void Dic(const Ref<Dictionary<int, Ref<TRow>>>& rows) { dic = rows; }

    /// Null for an absent key.
    QV_INDEXER Ref<TRow> Item(int key) const { return dic ? dic->GetOrDefault(key) : nullptr; }
    bool TryGetValue(int key, Out<Ref<TRow>> tbl) const {
        tbl = nullptr;
        return dic && dic->TryGetValue(key, tbl);
    }

    /// A new list of the rows that match, in file order. Scripts pass a `System.Predicate` of the row, which is also
    /// asked about a null row that a script put in the index.
    Ref<List<Ref<TRow>>> FindAll(const Predicate<Ref<TRow>>& match) const {
        if (!match) ThrowArgumentNull("match");
        auto found = New<List<Ref<TRow>>>();
        for (const auto& entry : dic) {
            Ref<TRow> row = entry.Value;
            if (match(row)) found->Add(std::move(row));
        }
        return found;
    }
    Ref<TableEnumerator<TRow>> GetEnumerator() const { return New<TableEnumerator<TRow>>(*dic); }

    // The scans for native callers, in file order. `test` takes a `const TRow&`, so a null row that a script put in the
    // index is passed over, as a missing row.

    template <class Test>
    Ref<List<Ref<TRow>>> RowsWhere(const Test& test) const {
        auto found = New<List<Ref<TRow>>>();
        for (const auto& entry : dic) {
            Ref<TRow> row = entry.Value;
            if (row && test(*row)) found->Add(std::move(row));
        }
        return found;
    }
    /// Null if there is none.
    template <class Test>
    Ref<TRow> FirstRowWhere(const Test& test) const {
        for (const auto& entry : dic) {
            if (entry.Value && test(*entry.Value)) return entry.Value;
        }
        return nullptr;
    }

    /// Enters the row unless the key is taken, and passes it to `PostProcess` either way.
    void AddTables(int key, const Ref<TRow>& table) {
        dic->TryAdd(key, table);
        PostProcess(table);
    }
    virtual void PostProcess(const Ref<TRow>& /*table*/) {}
    void OnDealOver() override { array = nullptr; }

    /// Empties the index, and has the next `Instance` make a new manager.
    void Dispose() override {
        const Ref<Object> self = this;
        if (dic) dic->Clear();
        Singleton<TManager>::Instance(nullptr);
    }

protected:
    using Row = TRow;

    TableManager_Main() = default;

    /// Override it to prepare for a file that has parsed, or to sum up after it.
    virtual void IndexRows(const List<Ref<TRow>>& rows) {
        dic->Reserve(rows.Count());
        for (const Ref<TRow>& row : rows) IndexRow(row);
    }
    /// Override it to leave rows out, or, calling the base, to keep an index of the file's rows alone: `PostProcess`
    /// also sees the rows that a script enters with `AddTables`.
    virtual void IndexRow(const Ref<TRow>& row) { AddTables(KeyOf(*row), row); }

private:
    virtual int KeyOf(const TRow& row) const = 0;

    void IndexFile(const Ref<Bytes>& bytes) final {
        array = Cast<TFile>(TFile::Parser()->ParseFrom(bytes));
        IndexRows(*array->rows());
    }
};

}  // namespace qv
