#include "debug/messagelog/agreement_tools.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/date_time.h"
#include "base/format.h"
#include "base/message/coded_input_stream.h"
#include "base/message/generated_message.h"
#include "base/scope_exit.h"
#include "base/type.h"
#include "base/type_registry.h"
#include "debug/tool/inspected_fields.h"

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

// A script object that derives from no bound class is named by the field that holds it.
std::string TextOf(const Value& value, const std::string& declared = {}) {
    if (value.GetKind() != Value::Kind::Reference) return value.ToString();
    const Object& object = *value.GetObject();
    if (std::optional<std::string> member = ScriptEnumText(object)) return *std::move(member);
    return !declared.empty() && !TypeRegistry::Of(object) ? declared : InspectedClassName(object);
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
    AppendLine(out, InspectedClassName(*message) + " " + DateTime::Now().ToString() + std::string(kCrLf) + "{");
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
    // An object that holds itself, further up, is not walked again: its braces stay empty, as for an absent one. Nor is
    // one nested deeper than a message read from the wire can be, the message and the levels below it: each level
    // recurses and indents further, so a chain of thousands that a script built would exhaust the stack and the memory.
    constexpr std::size_t kDeepest = 1 + kMostNestedLevels;
    static std::vector<const Object*> walking;
    if (walking.size() >= kDeepest) return;
    if (std::any_of(walking.begin(), walking.end(), [&](const Object* outer) { return outer->Equals(value); })) return;
    walking.push_back(&value);
    const ScopeExit done([] { walking.pop_back(); });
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
        for (const InspectedField& field : InspectedFieldsOf(value)) PrintField(out, pad, field, indent);
    } catch (const std::exception&) {
    }
}

// A field of a bound class by its registered shape, one of a script class by its value and declared type.
void AgreementTools::PrintField(std::string& out, const std::string& pad, const InspectedField& field, int indent) {
    const Value& read = field.value;
    const Shape* shape = field.shape;
    const Ref<Object> object = read.GetKind() == Value::Kind::Reference ? read.GetObject() : nullptr;
    const std::optional<std::vector<Value>> items = object ? ItemsOf(*object) : std::nullopt;
    if (shape ? IsList(*shape) : items.has_value()) {
        const std::vector<Value> listed = items.value_or(std::vector<Value>());
        AppendCountLine(out, pad, field.name, listed.size());
        PrintList(out, listed, indent + 2, shape ? IsObject(*shape) : IsObjectType(ElementTypeOf(field.typeName)),
                  ElementTypeOf(field.typeName));
        AppendLine(out, pad + "}");
        return;
    }
    const std::optional<std::string> scriptEnum = !shape && object ? ScriptEnumText(*object) : std::nullopt;
    if ((shape && shape->kind == Shape::Kind::Enum) || scriptEnum) {
        AppendLine(out, pad + field.name + ":" + (scriptEnum ? *scriptEnum : read.ToString()));
        return;
    }
    AppendLine(out, pad + field.name + ":= " + TextOf(read, field.typeName));
    const bool nested =
        shape ? shape->kind == Shape::Kind::Reference : object || (read.IsNull() && IsObjectType(field.typeName));
    if (!nested) return;
    AppendLine(out, pad + "{");
    if (object) PrintProperties(out, *object, indent + 2);
    AppendLine(out, pad + "}");
}

void AgreementTools::PrintList(std::string& out, std::span<const Value> items, int indent, bool objectItems,
                               std::string_view elementType) {
    const std::string pad = Pad(3 * indent - 3);
    const std::string declared(elementType);
    int number = 0;
    for (const Value& item : items) {
        AppendLine(out, pad + "[" + std::to_string(++number) + "]" + TextOf(item, declared));
        if (objectItems && item.GetObject()) PrintProperties(out, *item.GetObject(), indent + 2);
    }
}

Node::Node(int type, int id, std::string_view messageName, std::string dump)
    : message(AgreementTools::GetLogString(type, id, messageName)), content(std::move(dump)) {}

}  // namespace qv::Message::Agreement
