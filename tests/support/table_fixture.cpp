#include "support/table_fixture.h"

#include "base/bytes.h"
#include "base/text.h"
#include "support/protoc.h"
#include "tables/table_control.h"
#include "tables/table_loader_main.h"

namespace qv::test {

TableFixture::TableFixture() {
    TableControl::Instance()->DestroyOnLoadTable();
    TableLoaderMain::Instance(nullptr);
}

void TableFixture::PutTable(std::string_view table, std::string_view rows) {
    PutTableBytes(table, AsText(ProtocEncode("TABLE." + std::string(table) + "ARRAY", rows)));
}

void TableFixture::PutTableBytes(std::string_view table, std::string_view bytes) {
    PutFile("Table/" + ToLower(table) + ".bytes", bytes);
}

}  // namespace qv::test
