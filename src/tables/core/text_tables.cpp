/*
 * Looks up texts by number, with an empty string standing for a missing row, and passes the
 * floating text kinds on while they load. Both `GetContext` forms end in `ContextOf`, the textual
 * one after `TipNumberIn` has read its number.
 */
#include "tables/core/text_tables.h"

#include "base/numbers.h"
#include "base/text.h"
#include "tables/core/atlas_label_util.h"

namespace qv {
namespace {

std::optional<int> TipNumberIn(std::string_view text) {
    const auto parts = Split(text, '#');
    // "105" has one part, which is read; "tip#105" gives 105, and "tip#105#3" also gives 105, as
    // later parts are ignored.
    return TryParse<int>(parts[parts.size() > 1 ? 1 : 0]);
}

std::string ContextOf(const Ref<TABLE::CLIENTTIPS>& tip) {
    return tip ? tip->context() : "";
}

}  // namespace

std::string ClientTipsTableManager::GetContext(int id) {
    return ContextOf(Instance()->Item(id));
}

std::string ClientTipsTableManager::GetContext(std::string_view id) const {
    const std::optional<int> number = TipNumberIn(id);
    return number ? ContextOf(Item(*number)) : "";
}

std::string ColorTypeTableManager::GetColorTypeValue(int id) {
    table = Instance()->Item(id);
    return table ? table->content() : "";
}

void ThrowTextTableManager::IndexRow(const Ref<Row>& row) {
    TableManager_Main::IndexRow(row);
    AtlasLabelUtil::AddTextType(row->id(), row->num(), row->name(), row->operatorType());
}

}  // namespace qv
