#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/message/generated_message.h"
#include "base/message/message.h"
#include "support/game_fixture.h"
#include "support/protoc.h"

namespace qv::test {

/// Disposes every table manager that has started loading, and starts the load tracker's counts afresh: the managers
/// are kept for the process, so a test that loads tables starts without an earlier test's rows.
void ForgetLoadedTables();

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

public:
    /// A file of one row as protoc writes it, the row that was read of it, and a file of that row written again.
    struct RoundTrip {
        std::vector<std::uint8_t> wire;
        /// Null unless the file's one row was read, and a manager indexed it alone under its key.
        Ref<GeneratedMessage> row;
        std::vector<std::uint8_t> written;
    };

protected:
    /// Has a new manager load the file of the one row `row`, in protoc's text format.
    template <class Manager, class File>
    RoundTrip LoadThrough(std::string_view table, std::string_view row) {
        RoundTrip trip{ProtocWrites(table, row)};
        PutTableBytes(table, AsText(trip.wire));
        // Rows that a script added to the manager without loading a file would be counted too.
        Manager::Instance()->Dispose();
        const Ref<Manager> manager = Manager::Instance();
        manager->OnLoad(table);
        RunFrames();
        if (manager->Dic()->Count() != 1) return trip;
        const auto entry = *manager->Dic()->begin();
        if (manager->Item(entry.Key) != entry.Value) return trip;
        const auto again = New<File>();
        again->rows()->Add(entry.Value);
        trip.row = entry.Value;
        trip.written = Encode(*again);
        return trip;
    }

    /// The same for a table that has no manager, which scripts parse themselves.
    template <class File>
    static RoundTrip ParseThrough(std::string_view table, std::string_view row) {
        RoundTrip trip{ProtocWrites(table, row)};
        const auto file = Cast<File>(File::Parser()->ParseFrom(trip.wire));
        if (file->rows()->Count() == 1) trip.row = (*file->rows())[0];
        trip.written = Encode(*file);
        return trip;
    }

private:
    static std::vector<std::uint8_t> ProtocWrites(std::string_view table, std::string_view row);
};

}  // namespace qv::test
