/*
 * Answers two questions from the loaded rows: a panel's number, by a scan over name and layer, and
 * a body model's hair rule, by its key.
 */
#include "tables/core/model_tables.h"

namespace qv {

int GameModelsTableManager::GetIdByModleName(std::string_view panelName, int subType) const {
    constexpr int kAnyLayer = -1;
    const Ref<Row> panel = FirstRowWhere(
        [&](const Row& row) { return row.Model() == panelName && (subType == kAnyLayer || row.Layer() == subType); });
    // With `subType` -1 the layer is not compared, so rows whose own `Layer` is -1 cannot be
    // singled out.
    return panel ? panel->ID() : -1;
}

bool ModelTableManager::IsHairBearingModify(int id) const {
    constexpr int kHairBearing = 5;
    const Ref<Row> model = Item(id);
    return model && model->resType2() == kHairBearing;
}

}  // namespace qv
