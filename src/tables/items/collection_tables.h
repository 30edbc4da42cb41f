/*
 * Declares the managers of the titles and of the rare collection, which add no queries of their
 * own to the shared table manager. They differ in the column that `KeyOf` takes as the key and in
 * what `OnBadTable` answers for a file that cannot be read.
 */
#pragma once

#include "tables/schema/collections.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

// Titles by `id`. It does not override `OnBadTable`, so the base class decides what a bad file
// does.
class QV_SCRIPT TitleTableManager final : public TableManager_Main<TABLE::TITLEARRAY, TABLE::TITLE, TitleTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

// The rare collection. A file that fails is raised again, and never counts as loaded.

/// The pieces, by item.
class QV_SCRIPT QiZhenCangPinTableManager final
    : public TableManager_Main<TABLE::QIZHENCANGPINARRAY, TABLE::QIZHENCANGPIN, QiZhenCangPinTableManager> {
    // The key is the item's number, not a row id, so `Item` must be called with an `itemId` here,
    // unlike in the other managers below.
    int KeyOf(const Row& row) const override { return row.itemId(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

// Keyed by its own `id`, so an `itemId` from the pieces' table is no key here.
class QV_SCRIPT QiZhenCangPinBoxTableManager final
    : public TableManager_Main<TABLE::QIZHENCANGPINBOXARRAY, TABLE::QIZHENCANGPINBOX, QiZhenCangPinBoxTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT QiZhenCangPinLinkTableManager final
    : public TableManager_Main<TABLE::QIZHENCANGPINLINKARRAY, TABLE::QIZHENCANGPINLINK, QiZhenCangPinLinkTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

class QV_SCRIPT QiZhenCeExhibitionTableManager final
    : public TableManager_Main<TABLE::QIZHENCEEXHIBITIONARRAY, TABLE::QIZHENCEEXHIBITION,
                               QiZhenCeExhibitionTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    BadTable OnBadTable() const override { return BadTable::Raise; }
};

}  // namespace qv
