/*
 * Builds the bytes of an item table for benchmarks. Columns are walked through the descriptor and
 * set by reflection, each with its own chance of a value, and the filled message is then
 * serialised.
 */
#include "item_file.h"

#include <random>

#include "tables/schema/items.pb.h"

namespace qv::bench {
namespace {

using google::protobuf::FieldDescriptor;

constexpr int kRows = 20'000;

void Fill(::TABLE::ITEM& row, const FieldDescriptor& column, std::mt19937& random) {
    const auto number = [&] { return static_cast<int>(1 + random() % (random() % 2 ? 50 : 50'000)); };
    const auto& reflection = *::TABLE::ITEM::GetReflection();
    if (column.type() == FieldDescriptor::TYPE_STRING) {
        const char* words = random() % 4 ? "icon_" : "使用后可获得大量经验，等级越高效果越好";
        reflection.SetString(&row, &column, words + std::to_string(number()));
    } else if (column.type() == FieldDescriptor::TYPE_MESSAGE) {
        // The cast holds only while each message column of an item is of this type; another list
        // type would need a case of its own.
        auto& list = static_cast<::TABLE::IntListJingHao&>(*reflection.MutableMessage(&row, &column));
        for (auto count = 1 + random() % 6; count > 0; --count) list.add_list(number());
    } else {
        reflection.SetInt32(&row, &column, number());
    }
}

}  // namespace

std::vector<std::uint8_t> MakeItemFile(int percentFilled) {
    const auto& columns = *::TABLE::ITEM::descriptor();
    std::mt19937 random(1);
    ::TABLE::ITEMARRAY file;
    for (int id = 1; id <= kRows; ++id) {
        ::TABLE::ITEM& row = *file.add_rows();
        for (int i = 0; i < columns.field_count(); ++i) {
            if (static_cast<int>(random() % 100) < percentFilled) Fill(row, *columns.field(i), random);
        }
        // Set last, since the loop treats the id as a column like the others and may have given it
        // a random number.
        row.set_id(id);
    }
    const std::string bytes = file.SerializeAsString();
    return {bytes.begin(), bytes.end()};
}

}  // namespace qv::bench
