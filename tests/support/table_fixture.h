#pragma once

#include <string>
#include <string_view>

#include "support/game_fixture.h"

namespace qv::test {

/// Loads tables the way scripts do, from files that stock protoc has written.
///
///     const auto effects = LoadTable<EffectTableManager>("EFFECT", R"(rows { id: 5 name: "fire" } rows { id: 2 })");
class TableFixture : public GameFixture {
protected:
    /// The table managers and the load tracker are kept for the process: an earlier test's rows and counts are dropped.
    TableFixture();

    /// `table` is the name of the row message, and `rows` the file in protoc's text format.
    static void PutTable(std::string_view table, std::string_view rows);
    /// Writes the table's file with exactly these bytes.
    static void PutTableBytes(std::string_view table, std::string_view bytes);

    template <class Manager>
    Ref<Manager> LoadTable(std::string_view table, std::string_view rows) {
        PutTable(table, rows);
        Ref<Manager> manager = Manager::Instance();
        manager->OnLoad(table);
        RunFrames();
        return manager;
    }
};

}  // namespace qv::test
