#include "support/table_fixture.h"

#include "base/text.h"
#include "tables/table_control.h"
#include "tables/table_loader_main.h"

namespace qv::test {

void ForgetLoadedTables() {
    TableControl::Instance()->DestroyOnLoadTable();
    TableLoaderMain::Instance(nullptr);
}

TableFixture::TableFixture() {
    ForgetLoadedTables();
}

void TableFixture::PutTable(std::string_view table, std::string_view rows) {
    PutTableBytes(table, AsText(ProtocEncode("TABLE." + std::string(table) + "ARRAY", rows)));
}

std::vector<std::uint8_t> TableFixture::ProtocWrites(std::string_view table, std::string_view row) {
    return ProtocEncode("TABLE." + std::string(table) + "ARRAY", "rows { " + std::string(row) + " }");
}

void TableFixture::PutTableBytes(std::string_view table, std::string_view bytes) {
    PutFile("Table/" + ToLower(table) + ".bytes", bytes);
}

}  // namespace qv::test
