/*
 * Makes a benchmark's table file for whichever table message the caller passes in. The row type,
 * its columns and its id are looked up by descriptor and values go in through reflection, so no
 * table's generated class is named here.
 */
#include "table_file.h"

#include <random>

#include <google/protobuf/message.h>

namespace qv::bench {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void Fill(Message& row, const FieldDescriptor& column, std::mt19937& random) {
    // About half of the numbers lie in 1 to 50 and take one byte as a varint; the others spread up
    // to 50,000 and take up to three.
    const auto number = [&] { return static_cast<int>(1 + random() % (random() % 2 ? 50 : 50'000)); };
    const auto& reflection = *row.GetReflection();
    if (column.type() == FieldDescriptor::TYPE_STRING) {
        const char* words = random() % 4 ? "icon_" : "使用后可获得大量经验，等级越高效果越好";
        reflection.SetString(&row, &column, words + std::to_string(number()));
    } else if (column.type() == FieldDescriptor::TYPE_MESSAGE) {
        // Every list column is an IntList or an IntListJingHao: one repeated int32.
        Message& list = *reflection.MutableMessage(&row, &column);
        const FieldDescriptor& entries = *list.GetDescriptor()->field(0);
        for (auto count = 1 + random() % 6; count > 0; --count) {
            list.GetReflection()->AddInt32(&list, &entries, number());
        }
    } else if (column.type() == FieldDescriptor::TYPE_INT64) {
        // Reflection checks the field's type, so a 64-bit column needs its own setter.
        reflection.SetInt64(&row, &column, number());
    } else {
        reflection.SetInt32(&row, &column, number());
    }
}

}  // namespace

std::vector<std::uint8_t> MakeTableFile(Message& file, int percentFilled) {
    const FieldDescriptor& rows = *file.GetDescriptor()->FindFieldByName("rows");
    const auto& columns = *rows.message_type();
    const FieldDescriptor& id = *columns.FindFieldByName("id");
    std::mt19937 random(1);
    for (int key = 1; key <= kTableRows; ++key) {
        Message& row = *file.GetReflection()->AddMessage(&file, &rows);
        for (int i = 0; i < columns.field_count(); ++i) {
            // With 10, the remainders 0 to 9 pass and 10 to 99 leave the column unset; 100 fills
            // every column.
            if (static_cast<int>(random() % 100) < percentFilled) Fill(row, *columns.field(i), random);
        }
        row.GetReflection()->SetInt32(&row, &id, key);
    }
    const std::string bytes = file.SerializeAsString();
    return {bytes.begin(), bytes.end()};
}

}  // namespace qv::bench
