"""Writes the C++ of a schema file. Types are named from `qv`, because a field may be called `List` or `Value`."""

KEYWORDS = set("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char class compl concept const consteval
    constexpr constinit const_cast continue decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or
    or_eq private protected public register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned using
    virtual void volatile while xor xor_eq""".split())

INTEGERS = {"Int32": "int", "SInt32": "int", "UInt32": "std::uint32_t", "Int64": "std::int64_t"}
NARROW = ("Int32", "SInt32", "UInt32")


def header(file):
    includes = ["base/message/generated_message.h", *(f"{name}.h" for name in file.imports)]
    return text(file, ["#pragma once", "", *(f'#include "{name}"' for name in includes)], declaration)


def source(file):
    return text(file, [
        f'#include "{file.name}.h"',
        "",
        "#include <cstddef>",
        "",
        "// Both compilers define offsetof for every class without a virtual base.",
        '#pragma GCC diagnostic ignored "-Winvalid-offsetof"',
    ], definition)


def text(file, opening, message_lines):
    namespace = qualified(file.package)
    lines = [f"// Generated from {file.name}. Edit that file, not this one.", *opening, "", f"namespace {namespace} {{"]
    for message in file.messages:
        lines += ["", *message_lines(message)]
    return "\n".join([*lines, "", f"}}  // namespace {namespace}", ""])


def declaration(message):
    # Narrow members go last, which leaves no padding.
    stored = sorted(message.fields, key=lambda field: field.kind in NARROW)
    return [
        *doc(message.comment),
        f"class QV_SCRIPT {message.name} final : public qv::GeneratedMessage {{",
        "public:",
        f"    {message.name}();",
        f"    ~{message.name}() override;",
        "",
        "    QV_PROPERTY static qv::Ref<qv::MessageParser> Parser();",
        "",
        *(f"    {line}" for field in message.fields for line in accessors(field)),
        "",
        "    QV_NATIVE static const qv::MessageSchema kSchema;",
        "    QV_NATIVE const qv::MessageSchema& Schema() const override;",
        "",
        "private:",
        *(["    static const qv::MessageField kFields[];", ""] if message.fields else []),
        *(f"    {member_type(field)} {member(field)}{' = 0' if field.kind in INTEGERS else ''};" for field in stored),
        "};",
    ]


def accessors(field):
    name, stored, held = identifier(field.name), member(field), member_type(field)
    yield from doc(field.comment)
    if field.kind in INTEGERS:
        yield f"QV_PROPERTY {held} {name}() const {{ return {stored}; }}"
        yield f"QV_PROPERTY void {name}({held} value) {{ {stored} = value; }}"
    elif field.kind == "String":
        yield f"QV_PROPERTY const std::string& {name}() const {{ return {stored}.Get(); }}"
        yield f"QV_PROPERTY void {name}(std::optional<std::string> value) {{ {stored}.Set(std::move(value)); }}"
    elif field.kind == "Int32List":
        yield f"QV_PROPERTY const qv::Ref<qv::List<int>>& {name}() const {{ return {stored}.Shared(); }}"
    else:
        yield f"QV_PROPERTY const {held}& {name}() const {{ return {stored}; }}"
        if field.kind == "Message":
            yield f"QV_PROPERTY void {name}(const {held}& value) {{ {stored} = value; }}"
    for part in field.subfields:
        yield f"/// Bits {part.shift} to {part.shift + part.bits - 1} of `{field.name}`."
        yield (f"QV_PROPERTY int {identifier(part.name)}() const "
               f"{{ return SubField({stored}, {part.shift}, {part.bits}); }}")


def definition(message):
    name = message.name
    lists = ", ".join(f"{member(field)}(qv::New<{list_type(field)}>())"
                      for field in message.fields if field.kind == "MessageList")
    table = [f"constinit const qv::MessageField {name}::kFields[] = {{",
             *(f"    {{{', '.join(table_entry(message, field))}}}," for field in message.fields),
             "};"]
    return [
        *(table if message.fields else []),
        f"constinit const qv::MessageSchema {name}::kSchema{{{'kFields' if message.fields else '{}'}, "
        f"qv::CreateMessage<{name}>}};",
        f"{name}::{name}() : {lists} {{}}" if lists else f"{name}::{name}() = default;",
        f"{name}::~{name}() = default;",
        f"const qv::MessageSchema& {name}::Schema() const {{ return kSchema; }}",
        f"qv::Ref<qv::MessageParser> {name}::Parser() {{",
        "    static const auto parser = MakeParser(kSchema);",
        "    return parser;",
        "}",
    ]


def table_entry(message, field):
    yield f'"{field.name}", {field.number}, offsetof({message.name}, {member(field)}), qv::FieldKind::{field.kind}'
    if field.nested:
        yield f"&{qualified(field.nested)}::kSchema"
    if field.kind == "MessageList":
        yield f"&qv::kMessageListAccess<{qualified(field.nested)}>"


def member_type(field):
    return {
        **INTEGERS,
        "String": "qv::TextField",
        "Message": f"qv::Ref<{qualified(field.nested)}>",
        "Int32List": "qv::RepeatedInt32",
        "MessageList": f"qv::Ref<{list_type(field)}>",
    }[field.kind]


def list_type(field):
    return f"qv::List<qv::Ref<{qualified(field.nested)}>>"


def member(field):
    # Not `mName`, which a field may itself be called.
    return f"m_{field.name}"


def identifier(name):
    return f"{name}_" if name in KEYWORDS else name


def qualified(name):
    return "qv::" + name.replace(".", "::")


def doc(comment):
    return [f"/// {line}".rstrip() for line in comment]
