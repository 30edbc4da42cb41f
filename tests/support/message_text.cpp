#include "support/message_text.h"

#include <cstdint>

#include <fmt/format.h>

#include "base/message/generated_message.h"
#include "base/value.h"

namespace qv::test {

std::string DistinctText(const MessageSchema& schema, int& serial, std::string_view leftOut) {
    const auto value = [&](const MessageField& field) {
        ++serial;
        if (field.nested) return fmt::format("{{ {}}}", DistinctText(*field.nested, serial, leftOut));
        if (field.kind == FieldKind::String) return fmt::format("'文{}'", serial);
        if (field.kind == FieldKind::UInt32) return std::to_string(UINT32_MAX - serial);
        return std::to_string(field.kind == FieldKind::Int64 ? INT64_MIN + serial : INT32_MIN + serial);
    };
    std::string text;
    for (const MessageField& field : schema.fields) {
        if (!leftOut.empty() && field.name == leftOut) continue;
        for (int i = field.IsRepeated() ? 2 : 1; i > 0; --i) text += fmt::format("{}: {} ", field.name, value(field));
    }
    return text;
}

std::string TextOf(const GeneratedMessage& message) {
    std::string text;
    for (const MessageField& field : message.Schema().fields) {
        for (const Value& value : message.ValuesOf(field)) {
            std::string shown = value.ToString();
            if (field.kind == FieldKind::String) shown = fmt::format("'{}'", shown);
            if (field.nested) shown = fmt::format("{{ {}}}", TextOf(*value.As<Ref<GeneratedMessage>>()));
            if (shown != "0") text += fmt::format("{}: {} ", field.name, shown);
        }
    }
    return text;
}

}  // namespace qv::test
