#pragma once

#include <string>

#include "base/array.h"
#include "base/set.h"
#include "tables/schema/texts.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

class QV_SCRIPT MailTableManager final : public TableManager_Main<TABLE::MAILARRAY, TABLE::MAIL, MailTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT TipTableManager final : public TableManager_Main<TABLE::TIPARRAY, TABLE::TIP, TipTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

class QV_SCRIPT DescriptionTableManager final
    : public TableManager_Main<TABLE::DESCRIPTIONARRAY, TABLE::DESCRIPTION, DescriptionTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// Texts whose "\n" become line feeds as they load.
class QV_SCRIPT ReferenceTableManager final
    : public TableManager_Main<TABLE::REFERENCEARRAY, TABLE::REFERENCE, ReferenceTableManager> {
public:
    /// Empty if there is no such text.
    static std::string GetContent(int id);

    void PostProcess(const Ref<Row>& row) override;

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

/// The GM commands that are shown: a row whose `Show` is not 0 is left out as it loads.
class QV_SCRIPT GMTableManager final : public TableManager_Main<TABLE::GMARRAY, TABLE::GM, GMTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
    void IndexRow(const Ref<Row>& row) override;
};

/// Loose values, each one text that is read on demand as a number, a list, a set or a dictionary.
///
/// Pieces split at a separator keep the empty ones. A piece is a number with blanks around it and one sign allowed;
/// one that is not counts as 0 or is left out, as each look-up says. Each gives a new object.
class QV_SCRIPT SundryTableManager final
    : public TableManager_Main<TABLE::SUNDRYARRAY, TABLE::SUNDRY, SundryTableManager> {
public:
    /// 0 for no such value, or one that is not a number.
    static int GetSundryValue(int id);
    /// The pieces between "#", each 0 if it is not a number. Null for no such value.
    static Ref<Array<int>> GetArrayValue(int id);
    static Ref<Array<float>> GetFloatArrayValue(int id);
    /// The pieces that are numbers. Null for no such value.
    static Ref<List<int>> GetListValue(int id, char16_t separator);
    /// A piece of two parts of which the first is a number becomes an entry; a key met twice raises the argument
    /// error. Null for no such value.
    static Ref<Dictionary<int, std::string>> GetIntStringDic(int id, char16_t outer, char16_t inner);
    /// The same for pieces whose two parts are numbers.
    static Ref<Dictionary<int, int>> GetIntIntDic(int id, char16_t outer, char16_t inner);
    /// The pieces that are numbers. Null for no such value, or an empty one.
    static Ref<Set<int>> SplitToHashSetInt(int id, char16_t separator);

private:
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
