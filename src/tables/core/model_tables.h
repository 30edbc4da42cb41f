#pragma once

#include <string_view>

#include "base/numbers.h"
#include "tables/schema/models.proto.h"
#include "tables/table_manager_main.h"

namespace qv {

/// The numbers of the interface panels.
class QV_SCRIPT GameModelsTableManager final
    : public TableManager_Main<TABLE::GAMEMODELSARRAY, TABLE::GAMEMODELS, GameModelsTableManager> {
public:
    /// The `ID` of the first row with that `Model` and that `Layer`, where -1 stands for any; -1 if there is none.
    int GetIdByModleName(std::string_view panelName, int subType = -1) const;

private:
    int KeyOf(const Row& row) const override { return row.ID(); }
};

class QV_SCRIPT ModelTableManager final : public TableManager_Main<TABLE::MODELARRAY, TABLE::MODEL, ModelTableManager> {
public:
    /// Whether the body model takes the hair modification; false for an unknown one.
    bool IsHairBearingModify(int id) const;

private:
    int KeyOf(const Row& row) const override { return row.modelID(); }
};

/// Sounds by `id` + `action` × 10,000,000, a key that the caller forms.
class QV_SCRIPT AudioTableManager final : public TableManager_Main<TABLE::AUDIOARRAY, TABLE::AUDIO, AudioTableManager> {
    int KeyOf(const Row& row) const override {
        return WrappingAdd(row.id(), WrappingMultiply(row.action(), 10'000'000));
    }
};

class QV_SCRIPT EffectTableManager final
    : public TableManager_Main<TABLE::EFFECTARRAY, TABLE::EFFECT, EffectTableManager> {
    int KeyOf(const Row& row) const override { return row.id(); }
};

}  // namespace qv
