#include "debug/messagelog/agreement_tools.h"

#include <exception>
#include <vector>

#include "base/date_time.h"
#include "base/format.h"
#include "base/message/generated_message.h"
#include "base/type.h"
#include "base/type_registry.h"

namespace qv::Message::Agreement {

namespace {

constexpr std::string_view kCrLf = "\r\n";

void AppendLine(std::string& out, std::string_view text) {
    out += text;
    out += '\n';
}

std::string Pad(int count) {
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

std::string ClassNameOf(const Object& object) {
    return FullNameOf(typeid(object));
}

std::string TextOf(const Value& value) {
    if (value.GetKind() == Value::Kind::Reference) return ClassNameOf(*value.GetObject());
    return value.ToString();
}

void AppendCountLine(std::string& out, const std::string& pad, std::string_view name, std::size_t count) {
    AppendLine(out, pad + std::string(name) + ".Count=" + std::to_string(count) + ":" + std::string(kCrLf) + pad + "{");
}

}  // namespace

std::string AgreementTools::GetLogString(int type, int id, std::string_view messageName) {
    const std::string idText = std::to_string(id);
    const std::string name(messageName);
    switch (type) {
        case static_cast<int>(LogType::RECEIVED):
            return "<color=#FFFF00>Server :     id: " + idText + "      msg: " + name + "</color>";
        case static_cast<int>(LogType::SEND):
            return "<color=#00FF00>Client  :     id: " + idText + "      msg: " + name + "</color>";
        default: return "<color=#FF0000>id: " + idText + "      msg: " + name + "</color>";
    }
}

std::string AgreementTools::Print(int logType, const Ref<Object>& message) {
    if (!message) return {};
    std::string out;
    out.reserve(1024);
    out += logType != static_cast<int>(LogType::SEND) ? "Receive Msg: " : "Send Msg: ";
    AppendLine(out, ClassNameOf(*message) + " " + DateTime::Now().ToString() + std::string(kCrLf) + "{");
    PrintProperties(out, *message, 1);
    out += "}";
    return out;
}

bool AgreementTools::IsList(const Shape& shape) {
    return shape.kind == Shape::Kind::Sequence;
}

bool AgreementTools::IsObject(const Shape& shape) {
    return IsList(shape) && shape.element && shape.element->kind == Shape::Kind::Reference;
}

void AgreementTools::PrintProperties(std::string& out, const Object& value, int indent) {
    const std::string pad = Pad(3 * indent);
    // An error while reading ends this value's walk; what it printed stays.
    try {
        if (const auto* message = dynamic_cast<const GeneratedMessage*>(&value)) {
            for (const MessageField& field : message->Schema().fields) {
                const std::vector<Value> values = message->ValuesOf(field);
                if (field.IsRepeated()) {
                    AppendCountLine(out, pad, field.name, values.size());
                    PrintList(out, values, indent + 2, field.kind == FieldKind::MessageList);
                    AppendLine(out, pad + "}");
                    continue;
                }
                AppendLine(out, pad + field.name + ":= " + TextOf(values.front()));
                if (field.kind != FieldKind::Message) continue;
                AppendLine(out, pad + "{");
                // An absent message prints nothing between its braces, which also ends a message that nests itself.
                if (const Ref<Object>& nested = values.front().GetObject()) PrintProperties(out, *nested, indent + 2);
                AppendLine(out, pad + "}");
            }
            return;
        }
        const ClassInfo* info = TypeRegistry::Of(value);
        if (!info) return;
        for (const FieldInfo* field : info->Fields()) {
            const Value read = field->Get(value);
            const Shape& shape = *field->shape;
            if (IsList(shape)) {
                std::vector<Value> items;
                if (const auto list = read.As<Ref<List<Value>>>())
                    items.assign(list->Span().begin(), list->Span().end());
                AppendCountLine(out, pad, field->name, items.size());
                PrintList(out, items, indent + 2, IsObject(shape));
                AppendLine(out, pad + "}");
            } else if (shape.kind == Shape::Kind::Enum) {
                AppendLine(out, pad + field->name + ":" + read.ToString());
            } else {
                AppendLine(out, pad + field->name + ":= " + TextOf(read));
                if (shape.kind != Shape::Kind::Reference) continue;
                AppendLine(out, pad + "{");
                if (const Ref<Object>& nested = read.GetObject()) PrintProperties(out, *nested, indent + 2);
                AppendLine(out, pad + "}");
            }
        }
    } catch (const std::exception&) {
    }
}

void AgreementTools::PrintList(std::string& out, std::span<const Value> items, int indent, bool objectItems) {
    const std::string pad = Pad(3 * indent - 3);
    int number = 0;
    for (const Value& item : items) {
        AppendLine(out, pad + "[" + std::to_string(++number) + "]" + TextOf(item));
        if (objectItems && item.GetObject()) PrintProperties(out, *item.GetObject(), indent + 2);
    }
}

Node::Node(int type, int id, std::string_view messageName, std::string dump)
    : message(AgreementTools::GetLogString(type, id, messageName)), content(std::move(dump)) {}

}  // namespace qv::Message::Agreement
