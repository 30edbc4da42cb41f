#pragma once

#include <string>
#include <string_view>

#include "tables/schema/texts.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// Tips and messages, which `CSString` formats.
class QV_SCRIPT ClientTipsTableManager final
    : public TableManager_Main<TABLE::CLIENTTIPSARRAY, TABLE::CLIENTTIPS, ClientTipsTableManager> {
public:
    /// Empty if there is no such tip.
    static std::string GetContext(int id);
    /// The same for a number that is the whole text, or else its second part: "105" or "tip#105".
    std::string GetContext(std::string_view id) const;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The texts of the dialogs.
class QV_SCRIPT PromptWordTableManager final
    : public TableManager_Main<TABLE::PROMPTWORDARRAY, TABLE::PROMPTWORD, PromptWordTableManager> {
public:
    bool needPreload() const override { return true; }

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Colour tags such as "[EEE5C7]", by `ColorType`.
class QV_SCRIPT ColorTypeTableManager final
    : public TableManager_Main<TABLE::COLORTYPEARRAY, TABLE::COLORTYPE, ColorTypeTableManager> {
public:
    /// The row that `GetColorTypeValue` found last; null after a miss.
    static inline Ref<TABLE::COLORTYPE> table;

    /// Empty if there is no such colour.
    static std::string GetColorTypeValue(int id);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The kinds of floating combat text. A load hands them to `AtlasLabelUtil`, which keeps them for good.
class QV_SCRIPT ThrowTextTableManager final
    : public TableManager_Main<TABLE::THROWTEXTARRAY, TABLE::THROWTEXT, ThrowTextTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    /// A step of the load, not of `AddTables`: a row that a script adds is not handed over.
    void IndexRow(const Ref<Row>& row) override;
};

}  // namespace qv
