"""What a header's marked declarations become: internal calls and registry tables in C++, wrapper classes in C#."""
import re
from pathlib import Path

import clang.cindex as ci

import faces
import generics
import interfaces
import registered
import thunks
from adaptors import bind_adaptor, constructor_body
from bases import bind_generic_bases, resolve_generic_bases, substituted, substituted_crossing, substituted_spelling
from crossings import (Crossing, Pending, TypeMapper, Unbindable, cpp_name, cs_name, is_marked_delegate, marked_names,
                       qualified, script_member_name)
from shapes import (CONSTANT_TYPES, add_record, array_constant, base_classes, constant_expression, derives_from_object, is_bound_type,
                    is_nested, keeps_own_hash, named_constant, operator_symbol, operator_text, record_field, record_shape,
                    runtime_name, shares_layout, text_constant)

C = ci.CursorKind
ROOT = Path(__file__).resolve().parents[2] / "src"
MAPPER = TypeMapper(marked_names(ROOT), [ROOT])

KEYWORDS = set("""abstract as base bool break byte case catch char checked class const continue decimal default delegate do
double else enum event explicit extern false finally fixed float for foreach goto if implicit in int interface internal is
lock long namespace new null object operator out override params private protected public readonly ref return sbyte
sealed short sizeof stackalloc static string struct switch this throw true try typeof uint ulong unchecked unsafe ushort
using virtual void volatile while value""".split())

# Members that every wrapper has already, through Engine.NativeObject. A static member of one of these names is no
# override: it is bound, and hides the inherited one (`CSStringBuilder.ToString()`).
INHERITED = {"Equals", "GetHashCode", "ToString", "IsDestroyed"}


def marks(cursor):
    return {child.spelling for child in cursor.get_children() if child.kind == C.ANNOTATE_ATTR}


def where(cursor):
    path = Path(cursor.location.file.name).resolve()
    shown = f"src/{path.relative_to(ROOT)}" if path.is_relative_to(ROOT) else str(path)
    return f"{shown}:{cursor.location.line}"


def tokens(cursor):
    return [token.spelling for token in cursor.get_tokens()]


def is_deleted(cursor):
    spelled = tokens(cursor)
    return "delete" in spelled and "=" in spelled


def is_override(cursor):
    return any(child.kind in (C.CXX_OVERRIDE_ATTR, C.CXX_FINAL_ATTR) for child in cursor.get_children())


def documentation(cursor, indent):
    comment = cursor.raw_comment
    if not comment:
        return ""
    lines = [re.sub(r"^\s*///?\s?", "", line) for line in comment.splitlines()]
    text = " ".join(line for line in lines if line).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    text = re.sub(r"`([^`]*)`", r"<c>\1</c>", text)
    return f"{indent}/// <summary>{text}</summary>\n"


def default_value(parameter):
    """The C# spelling of a parameter's default, or None if it has none."""
    spelled = tokens(parameter)
    if "=" not in spelled:
        return None
    value = spelled[spelled.index("=") + 1:]
    text = "".join(value)
    if text in ("{}", "nullptr"):
        return "default" if text == "{}" else "null"
    if text in ("true", "false") or re.fullmatch(r'"[^"\\]*"', text):
        return text
    number = re.fullmatch(r"(-?[0-9.]+(?:e-?[0-9]+)?)([fFuUlL]*)", text)
    if number:
        suffix = number.group(2).lower().replace("ll", "l")
        return number.group(1) + ("f" if "f" in suffix else suffix)
    named = named_constant(parameter)
    if named:
        return named
    raise Pending(f"the default argument {text}")


class Writer:
    """The two files of one header."""

    def __init__(self, header_name):
        self.cpp = [f'#include "{header_name}"\n', '#include "runtime/generated.h"\n',
                    '#include "runtime/script_callback.h"\n\n',
                    "// Generated from the header above; do not edit.\n", "namespace {\n\n"]
        self.calls = []
        self.classes = []
        self.cs = ["// Generated from the native headers; do not edit.\n", "using System;\n",
                   "using System.Runtime.CompilerServices;\n", "using FieldOffset = System.Runtime.InteropServices.FieldOffsetAttribute;\n\n"]
        self.pending = []
        # For the names of the file's own tables.
        self.count = 0
        self.names = thunks.Names()
        # The adaptors of the classes that scripts may derive from.
        self.adaptors = []
        self.records = []
        # The shape of each record type that a field of this header has, by its C++ name.
        self.record_shapes = {}

    def internal_call(self, owner_cs, member, result, parameters, body):
        """Adds the thunk of `member` (`thunks.py`) of the class whose runtime name is `owner_cs`; gives its C# name."""
        name, symbol = self.names.take(owner_cs, member)
        signature = ", ".join(f"{native} {parameter}" for native, parameter in parameters)
        fallback = "return;" if result == "void" else "return {};"
        self.cpp.append(f"{result} {symbol}({signature}) {{\n    try {{\n        {body}\n    }} catch (...) {{\n"
                        f"        ::qv::runtime::RaiseInScript();\n        {fallback}\n    }}\n}}\n\n")
        self.calls.append(f'    {{"{owner_cs}::{name}", reinterpret_cast<const void*>(&{symbol})}},\n')
        return name

    def finish(self):
        cpp = list(self.cpp)
        if self.calls:
            cpp.append("const ::qv::runtime::InternalCall kCalls[] = {\n" + "".join(self.calls) + "};\n\n")
        if self.classes:
            cpp.append("const ::qv::ClassInfo kClasses[] = {\n" + "".join(self.classes) + "};\n\n")
        if self.adaptors:
            cpp.append("const ::qv::runtime::AdaptorInfo kAdaptors[] = {\n" + "".join(self.adaptors) + "};\n\n")
        if self.records:
            cpp.append("const ::qv::runtime::RecordInfo kRecords[] = {\n" + "".join(self.records) + "};\n\n")
        if self.calls or self.classes or self.adaptors or self.records:
            added = []
            if self.calls:
                added.append("::qv::runtime::AddInternalCalls(kCalls)")
            if self.classes:
                added.append("::qv::TypeRegistry::Add(kClasses)")
            if self.adaptors:
                added.append("::qv::runtime::AddAdaptors(kAdaptors)")
            if self.records:
                added.append("::qv::runtime::AddRecords(kRecords)")
            cpp.append(f"[[maybe_unused]] const bool kAdded = ({', '.join(added)}, true);\n\n")
        cpp.append("}  // namespace\n")
        return "".join(cpp), "".join(self.cs)


def is_implicit_conversion(member):
    """A conversion that C++ makes unasked, `operator T() const`: C# makes it as unasked, as `implicit operator T`."""
    if member.kind != C.CONVERSION_FUNCTION:
        return False
    return "explicit" not in [token.spelling for token in member.get_tokens()][:2]


class ClassBinder:
    def __init__(self, writer, cursor, indent):
        self.writer = writer
        self.cursor = cursor
        self.indent = indent
        self.cs_full = cs_name(cursor)
        # The runtime spells a nested class Outer/Inner.
        self.nested = is_nested(cursor)
        self.runtime_name = runtime_name(cursor)
        self.cs_short = cursor.spelling
        self.native = cpp_name(cursor)
        self.base = self.bound_base(cursor)
        self.is_object = self.derives_from_object(cursor)
        self.is_record = cursor.kind == C.STRUCT_DECL and not self.is_object
        self.shares_layout = self.is_record and shares_layout(cursor)
        self.nested_text = []
        # C++ statements around the call, for out and ref parameters.
        self.around = ([], [])
        self.members = []
        self.properties = {}
        # The indexers, by the C# type of their key.
        self.indexers = {}
        self.names = set()
        self.fields = []
        self.stored = {}
        # While the members of a generic base are bound: its template parameters' names and the types they stand for.
        self.substitution = None
        # The C# interfaces that the class implements, beside its base.
        self.interfaces = []
        # For the operations of a native interface bound as members of a class: whether scripts derive from that class.
        self.implementer_extended = False
        writer.names.reserve(self.runtime_name, {child.spelling for child in cursor.get_children()})

    @staticmethod
    def bases(cursor):
        return base_classes(cursor)

    def bound_base(self, cursor):
        for base, type_ in self.bases(cursor):
            generic = type_.get_num_template_arguments() > 0
            if not generic and MAPPER.is_bound_class(base) and self.derives_from_object(base):
                return base
            found = self.bound_base(base)
            if found:
                return found
        return None

    @staticmethod
    def derives_from_object(cursor):
        return derives_from_object(cursor)

    def skip(self, member, reason):
        self.writer.pending.append(f"{where(member)}: {self.cs_full}.{member.spelling}: {reason}")

    def bind(self):
        public = [c for c in self.cursor.get_children() if c.access_specifier == ci.AccessSpecifier.PUBLIC]
        static_class = not self.is_object and not self.is_record
        if interfaces.is_bound_interface(self.cursor):
            interfaces.interface_text(self)
            return None
        if static_class and any(c.kind == C.FIELD_DECL or (c.kind == C.CXX_METHOD and not c.is_static_method())
                                for c in public):
            if not self.holdable():
                raise Pending("an interface")
            # A plain class of state: the object that the wrapper owns is one of it (`runtime::Held`).
            self.native = f"::qv::runtime::Held<{self.native}>"
            self.is_object, static_class = True, False
        if self.shares_layout:
            self.writer.cpp.append(f"static_assert(std::is_standard_layout_v<{self.native}>);\n")
        for member in public:
            self.bind_member(member, static_class)
        if self.is_object and not any(child.kind == C.CONSTRUCTOR for child in self.cursor.get_children()):
            self.implicit_constructor()
        bind_generic_bases(self)
        interfaces.bind_interfaces(self)
        emitted = self.emit(static_class)
        bind_adaptor(self)
        return emitted

    def bind_member(self, member, static_class):
        if "qv::native" in marks(member):
            return
        if member.spelling in INHERITED and not (member.kind == C.CXX_METHOD and member.is_static_method()):
            if not (self.is_record and member.spelling == "GetHashCode" and keeps_own_hash(self.cursor)):
                return
        try:
            if member.kind == C.CXX_METHOD or is_implicit_conversion(member):
                self.method(member)
            elif member.kind == C.CONSTRUCTOR and self.is_record:
                self.record_constructor(member)
            elif member.kind == C.CONSTRUCTOR and not static_class:
                self.constructor(member)
            elif member.kind == C.ENUM_DECL and member.spelling:
                self.members.append(enum_text(member, self.indent + "    "))
            elif member.kind in (C.CLASS_DECL, C.STRUCT_DECL) and member.is_definition():
                self.nested_text.append(ClassBinder(self.writer, member, self.indent + "    ").bind())
            elif member.kind in (C.FIELD_DECL, C.VAR_DECL):
                self.field(member)
            elif is_marked_delegate(member):
                self.members.append(documentation(member, self.indent + "    ") +
                                    MAPPER.delegate_declaration(member, self.indent + "    "))
        except Pending as reason:
            self.skip(member, str(reason))

    def map_type(self, type_, place, result=False):
        """The crossing of a type of one of the members being bound, whose template parameters may stand for types."""
        if self.substitution:
            return substituted_crossing(self.substitution, type_, place, result)
        return MAPPER.map(type_, place, result)

    def native_type(self, type_):
        """The C++ spelling of a parameter's type, for the cast that picks the overload."""
        if self.substitution:
            return substituted_spelling(self.substitution, type_)
        return type_.get_canonical().spelling

    def parameters(self, member, skip_first=False):
        """The C# parameters, the C# arguments of the internal call, its native parameters and the C++ arguments."""
        cs_parameters, cs_arguments, native_parameters, native_arguments, externs = [], [], [], [], []
        self.around = ([], [])
        arguments = list(member.get_arguments())
        if skip_first:
            arguments = arguments[1:]
        for index, parameter in enumerate(arguments):
            crossing = self.map_type(parameter.type, where(parameter))
            if crossing.cs == "void":
                raise Pending("a void parameter")
            name = parameter.spelling or f"argument{index}"
            if name in KEYWORDS:
                name = "@" + name
            default = default_value(parameter)
            cs_parameters.append(f"{crossing.cs} {name}" + (f" = {default}" if default else ""))
            cs_arguments.append(crossing.cs_in.format(name, name))
            native_parameters.append((crossing.native, f"a{index}"))
            externs.append(f"{crossing.extern} a{index}")
            # Cast to the parameter's own type, so that overloads resolve as they do for native callers.
            converted = crossing.to_native.format(f"a{index}", name)
            if crossing.before:
                converted = crossing.to_native.format(f"a{index}", f"v{index}")
                self.around[0].append(crossing.before.format(f"a{index}", f"v{index}"))
                self.around[1].append(crossing.after.format(f"a{index}", f"v{index}"))
            spelled = self.native_type(parameter.type).replace("18446744073709551615", "std::dynamic_extent")
            native_arguments.append(f"static_cast<{spelled}>({converted})")
        return cs_parameters, cs_arguments, native_parameters, native_arguments, externs

    def extern(self, name, result_cs, parameters):
        return (f"{self.indent}    [MethodImpl(MethodImplOptions.InternalCall)] static extern {result_cs} {name}"
                f"({', '.join(parameters)});\n")

    def call(self, member, result, native_arguments):
        """The C++ statement that calls the member and returns its result."""
        target = f"{self.native}::" if member.is_static_method() else "target."
        expression = f"{target}{member.spelling}({', '.join(native_arguments)})"
        if member.kind == C.CONVERSION_FUNCTION:
            expression = f"static_cast<{self.native_type(member.result_type)}>(target)"
        if member.is_static_method():
            prefix = ""
        elif self.is_record and not self.shares_layout:
            prefix = f"const auto target = ::qv::runtime::UnboxRecord<{self.native}>(self);\n        "
        elif self.is_record:
            prefix = "auto& target = *self;\n        "
        else:
            prefix = f"auto& target = ::qv::runtime::Self<{self.native}>(self);\n        "
            if member.is_virtual_method() and self.scripts_derive():
                # An interface's operation is called through the interface, which is no object: the turn is the
                # object's.
                turned = "*self" if self.implementer_extended else "target"
                prefix += f"const ::qv::runtime::NativeTurn turn({turned});\n        "
        before, after = self.around
        prefix += "".join(f"{statement}\n        " for statement in before)
        stored = "".join(f"\n        {statement}" for statement in after)
        if result.cs == "void":
            return f"{prefix}{expression};{stored}"
        if result.record:
            return f"{prefix}*result = {expression};{stored}"
        if after:
            return (f"{prefix}decltype(auto) returned = {expression};{stored}\n        "
                    f"return {result.to_script.format('returned')};")
        return f"{prefix}return {result.to_script.format(expression)};"

    def receiver(self, member):
        """The thunk's parameters, the extern's parameters and the call's arguments for the object called."""
        if member.is_static_method():
            return [], [], []
        if self.is_record and not self.shares_layout:
            if not member.is_const_method():
                raise Pending("a method that changes a record with texts or objects")
            return [("MonoObject*", "self")], ["object self"], ["this"]
        if self.is_record:
            constant = "const " if member.is_const_method() else ""
            return [(f"{constant}{self.native}*", "self")], [f"ref {self.cs_short} self"], ["ref this"]
        return [("::qv::Object*", "self")], ["IntPtr self"], ["Self"]

    def method(self, member):
        if is_override(member):
            return  # The base's binding calls it.
        symbol = None
        if member.kind == C.CONVERSION_FUNCTION:
            symbol = "implicit"
        elif re.match(r"operator\b", member.spelling):
            symbol = operator_symbol(self, member)
            if not symbol:
                return  # It comes with another.
        member_marks = marks(member)
        generic = "qv::generic" in member_marks
        result = self.map_type(member.result_type, where(member), result=True)
        if symbol == "implicit" and (result.is_object or result.record or result.cs == "object"):
            # C# takes no conversion to a class that the type derives from, and every object derives from one, as
            # every class does from `object`, which a `Value` is.
            raise Pending("a conversion to an object or a record")
        cs_parameters, cs_arguments, native_parameters, native_arguments, externs = self.parameters(member, generic)
        static = member.is_static_method()
        thunk_parameters, extern_parameters, call_arguments = self.receiver(member)
        if generic:
            thunk_parameters.append(("MonoReflectionType*", "type"))
            extern_parameters.append("Type type")
            call_arguments.append("typeof(T)")
            native_arguments.insert(0, "::qv::runtime::ScriptType::FromScript(type)")
        slots = typed_slots(cs_parameters, cs_arguments, result) if generic else ("", "")
        thunk_parameters += native_parameters
        extern_parameters += externs
        call_arguments += cs_arguments
        native_result, extern_result = result.native, result.extern
        if result.record:
            thunk_parameters.append((f"{result.record}*", "result"))
            extern_parameters.append(f"out {result.cs} result")
            call_arguments.append("out result")
            native_result, extern_result = "void", "void"
        named = thunks.OPERATORS[symbol] if symbol else thunks.accessor(member, member_marks, result.cs == "void")
        name = self.writer.internal_call(self.runtime_name, named, native_result, thunk_parameters,
                                         self.call(member, result, native_arguments))
        self.members.append(self.extern(name, extern_result, extern_parameters))
        call = f"{name}({', '.join(call_arguments)})"
        modifier = "static " if static else ""
        if symbol:
            self.members.append(operator_text(self, member, symbol, result, call, cs_parameters))
            return
        if "qv::indexer" in member_marks:
            indexer(self, member, result, call, static, cs_parameters)
            return
        if "qv::property" in member_marks:
            self.property(member, result, call, static, cs_parameters)
            if not static:
                accessor = "setter" if result.cs == "void" else "getter"
                self.stored.setdefault(member.spelling, {})[accessor] = (member, result)
            return
        if member.spelling in self.properties or member.spelling == self.cs_short:
            raise Pending("a method named as a property or its class")
        self.names.add(member.spelling)
        if generic:
            if result.is_object and slots[0]:
                body = f"{slots[0]} T result = (T)(object){call}; {slots[1]} return result;"
                returned = "T"
            elif result.is_object:
                body = f"return (T)(object){call};"
                returned = "T"
            elif result.cs.endswith("[]") and result.cs != "void":
                body = f"return Engine.NativeObject.CastAll<T>({call});"
                returned = "T[]"
            else:
                body = ("" if result.cs == "void" else "return ") + call + ";"
                returned = result.cs
            self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {modifier}"
                                f"{returned} {member.spelling}<T>({', '.join(cs_parameters)}) where T : class {{ "
                                f"{body} }}\n")
            return
        body = ("" if result.cs == "void" else "return ") + result.cs_out.format(call) + ";"
        if result.record:
            body = f"{result.cs} result; {call}; return result;"
        if member.is_virtual_method() and self.scripts_derive():
            modifier += "virtual "  # A script class overrides it; its adaptor calls the override.
        if self.is_record and member.spelling == "GetHashCode" and not static:
            modifier += "override "  # A record's own hash, in place of the one of all its fields.
        self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {modifier}"
                            f"{result.cs} {member.spelling}({', '.join(cs_parameters)}) {{ {body} }}\n")

    def property(self, member, result, call, static, cs_parameters):
        entry = self.properties.setdefault(member.spelling, {"static": static, "doc": ""})
        if member.spelling in self.names:
            raise Pending("a property named as a method")
        if member.is_virtual_method() and self.scripts_derive():
            entry["virtual"] = True
        if result.cs == "void":
            if len(cs_parameters) != 1:
                raise Pending("a property setter without one parameter")
            entry["type"] = entry.get("type") or cs_parameters[0].rsplit(" ", 1)[0]
            entry["set"] = call
            entry["set_name"] = cs_parameters[0].rsplit(" ", 1)[1]
        else:
            entry["type"] = result.cs
            entry["get"] = result.cs_out.format(call)
            if result.record:
                entry["get_block"] = f"{result.cs} result; {call}; return result;"
            entry["doc"] = documentation(member, self.indent + "    ")

    def field(self, member):
        if "qv::property" in marks(member):
            raise Pending("a marked field")
        type_ = member.type
        template = type_.get_canonical().get_declaration().spelling
        if template == "Event":
            self.event(member)
            return
        static = member.kind == C.VAR_DECL
        constant = self.constant(member)
        if constant:
            self.members.append(constant)
            return
        if self.is_record and not static:
            crossing = self.map_type(type_, where(member))
            if not self.shares_layout:
                self.members.append(record_field(self, member, crossing))
                return
            offset = member.get_field_offsetof() // 8
            self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    [FieldOffset({offset})] "
                                f"public {crossing.cs} {member.spelling};\n")
            self.writer.cpp.append(f"static_assert(offsetof({self.native}, {member.spelling}) == {offset});\n")
            return
        result = self.map_type(type_, where(member), result=True)
        crossing = self.map_type(type_, where(member))
        access = f"{self.native}::{member.spelling}" if static else f"::qv::runtime::Self<{self.native}>(self).{member.spelling}"
        getter_parameters = [] if static else [("::qv::Object*", "self")]
        if result.record:
            getter = self.writer.internal_call(self.runtime_name, thunks.named(member.spelling, "get"), "void",
                                               getter_parameters + [(f"{result.record}*", "result")],
                                               f"*result = {access};")
            self.members.append(self.extern(getter, "void", ([] if static else ["IntPtr self"]) +
                                            [f"out {result.cs} result"]))
        else:
            getter = self.writer.internal_call(self.runtime_name, thunks.named(member.spelling, "get"), result.native,
                                               getter_parameters, f"return {result.to_script.format(access)};")
            self.members.append(self.extern(getter, result.extern, [] if static else ["IntPtr self"]))
        entry = {"static": static, "type": crossing.cs, "doc": documentation(member, self.indent + "    "),
                 "get": result.cs_out.format(f"{getter}({'' if static else 'Self'})")}
        if result.record:
            entry["get_block"] = f"{result.cs} result; {getter}({'' if static else 'Self, '}out result); return result;"
        if not type_.is_const_qualified():
            setter = self.writer.internal_call(self.runtime_name, thunks.named(member.spelling, "set"), "void",
                                               getter_parameters + [(crossing.native, "a0")],
                                               f"{access} = {crossing.to_native.format('a0', member.spelling)};")
            self.members.append(self.extern(setter, "void", ([] if static else ["IntPtr self"]) +
                                            [f"{crossing.extern} a0"]))
            entry["set"] = f"{setter}({'' if static else 'Self, '}{crossing.cs_in.format('value', member.spelling)})"
            entry["set_name"] = None
        self.properties[member.spelling] = entry
        # A callback is set by code, not by a template.
        if not static and template != "Callback":
            self.table_field(member, crossing, substituted(self.substitution, type_) if self.substitution else type_)

    def table_properties(self):
        """The type registry's entries of the properties whose getters are marked stored."""
        for name, accessors in self.stored.items():
            if "getter" not in accessors:
                continue
            getter, result = accessors["getter"]
            if "qv::stored" not in marks(getter):
                continue
            type_ = getter.result_type
            if type_.kind in (ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE):
                type_ = type_.get_pointee()
            shape = field_shape(type_, result, self.writer, copied=True)
            if shape is None:
                self.skip(getter, "a stored property whose type has no shape in the type registry")
                continue
            target = f"static_cast<{self.native}*>(owner)"
            storage = faces.property_storage(type_)
            content_type = storage or f"std::remove_cvref_t<decltype({target}->{name}())>"
            read = (f"const {storage} content({target}->{name}().begin(), {target}->{name}().end());" if storage
                    else f"const auto& content = {target}->{name}();")
            setter = "nullptr"
            if "setter" in accessors:
                setter = (f"[](const ::qv::Shape& shape, void* owner, const ::qv::Value& value) {{\n"
                          f"         {content_type} content{{}};\n"
                          f"         shape.Write(&content, value);\n"
                          f"         {target}->{name}(std::move(content));\n     }}")
            self.fields.append(
                f'    {{"{name}", &{shape}, true, {str("setter" in accessors).lower()},\n'
                f"     [](::qv::Object& object) -> void* {{ return dynamic_cast<{self.native}*>(&object); }}, 0,\n"
                f"     [](const ::qv::Shape& shape, void* owner) {{\n"
                f"         {read}\n"
                f"         return shape.Read(&content);\n     }},\n"
                f"     {setter}}},\n")

    def table_field(self, member, crossing, type_):
        """The type registry's entry of a public instance field, so that templates set it and clones copy it. `type_`
        is the field's type in the class being bound, which for a generic base's field names the class's arguments."""
        shape = field_shape(type_, crossing, self.writer)
        if shape is None:
            self.skip(member, "a field whose type has no shape in the type registry")
            return
        place = f"&static_cast<{self.native}*>(owner)->{member.spelling}"
        writable = not member.type.is_const_qualified()
        setter = (f"[](const ::qv::Shape& shape, void* owner, const ::qv::Value& value) {{ shape.Write({place}, value); }}"
                  if writable else "nullptr")
        self.fields.append(
            f'    {{"{member.spelling}", &{shape}, {str("qv::transient" not in marks(member)).lower()}, '
            f"{str(writable).lower()},\n"
            f"     [](::qv::Object& object) -> void* {{ return dynamic_cast<{self.native}*>(&object); }}, 0,\n"
            f"     [](const ::qv::Shape& shape, void* owner) {{ return shape.Read({place}); }},\n"
            f"     {setter}}},\n")

    def event(self, member):
        """An event field: scripts add and remove delegates, and an equal delegate removes a handler."""
        canonical = member.type.get_canonical()
        arguments = [canonical.get_template_argument_type(i) for i in range(canonical.get_num_template_arguments())]
        delegate = MAPPER.delegate_type(None, arguments, where(member))
        signature = f"void ({', '.join(argument.spelling for argument in arguments)})"
        named = [mark.removeprefix("qv::handler:") for mark in marks(member) if mark.startswith("qv::handler:")]
        if named:
            delegate = self.handler_type(member, named[0], arguments)
        static = member.kind == C.VAR_DECL
        access = (f"{self.native}::{member.spelling}" if static
                  else f"::qv::runtime::Self<{self.native}>(self).{member.spelling}")
        parameters = ([] if static else [("::qv::Object*", "self")]) + [("MonoObject*", "a0")]
        externs = ([] if static else ["IntPtr self"]) + [f"{delegate} a0"]
        handler = f"::qv::runtime::ScriptCallback<{signature}>(a0)"
        add = self.writer.internal_call(self.runtime_name, thunks.named(member.spelling, "add"), "void", parameters,
                                        f"{access} += {handler};")
        remove = self.writer.internal_call(self.runtime_name, thunks.named(member.spelling, "remove"), "void",
                                           parameters, f"{access} -= {handler};")
        self.members.append(self.extern(add, "void", externs))
        self.members.append(self.extern(remove, "void", externs))
        receiver = "" if static else "Self, "
        modifier = "static " if static else ""
        self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {modifier}event "
                            f"{delegate} {member.spelling} {{ add {{ {add}({receiver}value); }} "
                            f"remove {{ {remove}({receiver}value); }} }}\n")

    def handler_type(self, member, name, arguments):
        """The C# name of the delegate type that an event's QV_HANDLER names, which must have the event's shape."""
        for alias in self.cursor.get_children():
            if alias.spelling == name and is_marked_delegate(alias):
                given = alias.underlying_typedef_type.get_canonical().get_template_argument_type(0).get_canonical()
                shape = [argument.get_canonical().spelling for argument in given.argument_types()]
                if given.get_result().get_canonical().kind != ci.TypeKind.VOID or shape != [
                        argument.get_canonical().spelling for argument in arguments]:
                    raise Unbindable(where(member), f"the handler {name} is not of the event's shape")
                return cs_name(alias)
        raise Unbindable(where(member), f"{self.cs_full} has no delegate type {name}")

    def constant(self, member):
        """A static constexpr number, bool or text with a literal value, as a C# constant."""
        spelled = tokens(member)
        if "constexpr" not in spelled or "=" not in spelled:
            return None
        value = "".join(spelled[spelled.index("=") + 1:])
        if value.endswith(";"):
            value = value[:-1]
        if member.type.get_canonical().kind == ci.TypeKind.CONSTANTARRAY:
            return array_constant(self, member, value)
        crossing = MAPPER.map(member.type, where(member))
        literal = re.fullmatch(r'-?[0-9.]+(?:e-?[0-9]+)?[fF]?|true|false|"[^"\\]*"', value)
        if not literal and crossing.cs == "string" and text_constant(value):
            literal, value = True, text_constant(value)
        if not literal:
            value = constant_expression(member, value, crossing)
        elif crossing.cs not in CONSTANT_TYPES:
            raise Pending(f"the constant {value}")
        return (f"{documentation(member, self.indent + '    ')}{self.indent}    public const {crossing.cs} "
                f"{member.spelling} = {value};\n")

    def constructor(self, member):
        if is_deleted(member) or self.cursor.is_abstract_record() or self.scripts_derive():
            return
        arguments = list(member.get_arguments())
        if len(arguments) == 1 and arguments[0].type.get_canonical().kind in (ci.TypeKind.LVALUEREFERENCE,
                                                                              ci.TypeKind.RVALUEREFERENCE):
            pointee = arguments[0].type.get_pointee().get_canonical().get_declaration()
            if pointee == self.cursor:
                return  # Copies are not bound.
        cs_parameters, cs_arguments, native_parameters, native_arguments, externs = self.parameters(member)
        if self.around[0]:
            raise Pending("an out or ref parameter of a constructor")
        body = (f"::qv::Ref<{self.native}> made = ::qv::New<{self.native}>({', '.join(native_arguments)});\n"
                f"        return ::qv::runtime::Adopted(made);")
        name = self.writer.internal_call(self.runtime_name, "new", "::qv::Object*", native_parameters, body)
        self.members.append(self.extern(name, "IntPtr", externs))
        self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {self.cs_short}"
                            f"({', '.join(cs_parameters)}) : base(default(Engine.Unbound)) {{ Engine.Host.Bind(this, {name}"
                            f"({', '.join(cs_arguments)})); }}\n")

    def implicit_constructor(self):
        """A class that declares no constructor has the compiler's default one, and scripts may make it with `new`."""
        if self.cursor.is_abstract_record() or self.scripts_derive():
            return
        self.writer.cpp.append(f"static_assert(std::is_default_constructible_v<{self.native}>);\n")
        name = self.writer.internal_call(self.runtime_name, "new", "::qv::Object*", [],
                                         f"return ::qv::runtime::Adopted(::qv::New<{self.native}>());")
        self.members.append(self.extern(name, "IntPtr", []))
        self.members.append(f"{self.indent}    public {self.cs_short}() : base(default(Engine.Unbound)) "
                            f"{{ Engine.Host.Bind(this, {name}()); }}\n")

    def record_constructor(self, member):
        arguments = list(member.get_arguments())
        if is_deleted(member) or not arguments:
            return  # A C# struct has its parameterless constructor already.
        if len(arguments) == 1 and arguments[0].type.get_canonical().kind in (ci.TypeKind.LVALUEREFERENCE,
                                                                              ci.TypeKind.RVALUEREFERENCE):
            return
        cs_parameters, cs_arguments, native_parameters, native_arguments, externs = self.parameters(member)
        if self.around[0]:
            raise Pending("an out or ref parameter of a constructor")
        if not self.shares_layout:
            name = self.writer.internal_call(self.runtime_name, "new", "MonoObject*", native_parameters,
                                             f"return ::qv::runtime::BoxRecord({self.native}"
                                             f"({', '.join(native_arguments)}));")
            self.members.append(self.extern(name, "object", externs))
            self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {self.cs_short}"
                                f"({', '.join(cs_parameters)}) {{ this = ({self.cs_short}){name}"
                                f"({', '.join(cs_arguments)}); }}\n")
            return
        name = self.writer.internal_call(self.runtime_name, "new", "void",
                                         native_parameters + [(f"{self.native}*", "result")],
                                         f"*result = {self.native}({', '.join(native_arguments)});")
        self.members.append(self.extern(name, "void", externs + [f"out {self.cs_short} result"]))
        arguments_text = ", ".join(cs_arguments + ["out made"])
        self.members.append(f"{documentation(member, self.indent + '    ')}{self.indent}    public {self.cs_short}"
                            f"({', '.join(cs_parameters)}) {{ {self.cs_short} made; {name}({arguments_text}); "
                            f"this = made; }}\n")

    def holdable(self):
        """Whether a class that is no object can be made and held for scripts: it is neither abstract nor final,
        and has a public constructor."""
        if self.cursor.is_abstract_record() or any(child.kind == C.CXX_FINAL_ATTR for child in self.cursor.get_children()):
            return False
        constructors = [child for child in self.cursor.get_children() if child.kind == C.CONSTRUCTOR]
        return not constructors or any(child.access_specifier == ci.AccessSpecifier.PUBLIC and not is_deleted(child)
                                       for child in constructors)

    def scripts_derive(self):
        return (self.implementer_extended or "qv::extensible" in marks(self.cursor)
                or self.cs_full == "Engine.Component")

    def emit(self, static_class):
        writer = self.writer
        indent = self.indent
        self.members += indexer_texts(self)
        for name, entry in self.properties.items():
            if "type" not in entry:
                continue
            modifier = "static " if entry["static"] else ""
            if entry.get("virtual"):
                modifier += "virtual "  # A script class overrides it; its adaptor calls the override.
            accessors = []
            if "get_block" in entry:
                accessors.append(f"get {{ {entry['get_block']} }}")
            elif "get" in entry:
                accessors.append(f"get {{ return {entry['get']}; }}")
            if "set" in entry:
                setter = entry["set"]
                if entry.get("set_name"):
                    setter = re.sub(rf"(?<![\w@]){re.escape(entry['set_name'])}(?!\w)", "value", setter)
                accessors.append(f"set {{ {setter}; }}")
            self.members.append(f"{entry['doc']}{indent}    public {modifier}{entry['type']} {script_member_name(name)} {{ "
                                f"{' '.join(accessors)} }}\n")
        space = ".".join(self.cs_full.split(".")[:-1])
        text = [documentation(self.cursor, indent)]
        if self.is_record and not self.shares_layout:
            text.append(f"{indent}public partial struct {self.cs_short} {{\n")
        elif self.is_record:
            size = self.cursor.type.get_size()
            self.writer.cpp.append(f"static_assert(sizeof({self.native}) == {size});\n")
            text.append(f"{indent}[System.Runtime.InteropServices.StructLayout("
                        f"System.Runtime.InteropServices.LayoutKind.Explicit, Size = {size})]\n")
            text.append(f"{indent}public partial struct {self.cs_short} {{\n")
        elif static_class:
            text.append(f"{indent}public static partial class {self.cs_short} {{\n")
        else:
            base = cs_name(self.base) if self.base else "Engine.NativeObject"
            sealed = ""
            text.append(f"{indent}public {sealed}partial class {self.cs_short} : {', '.join([base] + self.interfaces)} {{\n")
            # Wrappers are made without a constructor; generated subclasses chain through this one.
            text.append(f"{indent}    protected internal {self.cs_short}(Engine.Unbound unbound) : base(unbound) {{}}\n")
            if self.scripts_derive():
                text.append(f"{indent}    protected {self.cs_short}() : base(default(Engine.Unbound)) "
                            f"{constructor_body(self)}\n")
        text += self.members + self.nested_text
        text.append(f"{indent}}}\n")
        body = "".join(text)
        if space and not self.nested:
            body = f"namespace {space} {{\n\n{body}\n}}\n"
        if not self.nested:
            writer.cs.append(body + "\n")
        if not static_class and not self.is_record:
            base = f"&typeid({cpp_name(self.base)})" if self.base else "nullptr"
            fields = "{}"
            self.table_properties()
            if self.fields:
                fields = f"kFields{len(writer.classes)}"
                writer.cpp.append(f"const ::qv::FieldInfo {fields}[] = {{\n" + "".join(self.fields) + "};\n\n")
            writer.classes.append(f'    {{"{self.cs_full}", &typeid({self.native}), &::qv::TypeOf<{self.native}>, '
                                  f"{base}, {fields}}},\n")
        if self.is_record:
            add_record(writer, self, MAPPER, where)
        return body if self.nested else None


NUMBER_KINDS = {ci.TypeKind.BOOL, ci.TypeKind.CHAR16, ci.TypeKind.SCHAR, ci.TypeKind.CHAR_S, ci.TypeKind.UCHAR,
                ci.TypeKind.SHORT, ci.TypeKind.USHORT, ci.TypeKind.INT, ci.TypeKind.UINT, ci.TypeKind.LONG,
                ci.TypeKind.ULONG, ci.TypeKind.LONGLONG, ci.TypeKind.ULONGLONG, ci.TypeKind.FLOAT, ci.TypeKind.DOUBLE}


def field_shape(type_, crossing, writer, copied=False):
    """The C++ expression of a field's shape in the type registry, or None for a type that has none yet. `copied`: the
    property's value is copied to and from its storage type (`faces.property_storage`)."""
    sequence = faces.field_shape(type_, MAPPER, lambda item, crossed: field_shape(item, crossed, writer), copied)
    if sequence:
        return sequence
    canonical = type_.get_canonical()
    if canonical.kind in NUMBER_KINDS:
        spelled = canonical.spelling.replace("const ", "")
        return f'::qv::runtime::NumberShape<{spelled}>("{crossing.cs}")'
    declaration = canonical.get_declaration()
    if canonical.kind == ci.TypeKind.ENUM and MAPPER.is_bound_enum(declaration):
        enumerators = ", ".join(f'{{"{child.spelling}", {child.enum_value}}}' for child in declaration.get_children()
                                if child.kind == C.ENUM_CONSTANT_DECL)
        spelled = canonical.spelling.replace("const ", "")
        table = f"kEnumerators{writer.count}"
        writer.count += 1
        writer.cpp.append(f"const ::qv::Enumerator {table}[] = {{{enumerators}}};\n\n")
        return f'::qv::runtime::EnumShape<{spelled}>("{crossing.cs}", {table})'
    if declaration.spelling == "optional" and canonical.get_num_template_arguments() == 1:
        content = canonical.get_template_argument_type(0).get_canonical().get_declaration()
        if qualified(content)[-1:] == ["basic_string"]:
            return "::qv::runtime::OptionalTextShape()"
        return None
    if qualified(declaration)[:2] == ["std", "basic_string"] or qualified(declaration)[-1:] == ["basic_string"]:
        return "::qv::runtime::TextShape()"
    if declaration.spelling == "Ref" and canonical.get_num_template_arguments() == 1:
        element = canonical.get_template_argument_type(0).get_canonical()
        if crossing.is_object and (MAPPER.is_bound_class(element.get_declaration()) or generics.template_of(element)):
            return f'::qv::runtime::ReferenceShape<{element.spelling.replace("const ", "")}>("{crossing.cs}")'
    return record_shape(canonical, crossing, writer)


def typed_slots(cs_parameters, cs_arguments, result):
    """A generic method's `ref` or `out` slot of the type that it gives is typed by T too: `ref T slot`. The internal
    call writes a local of the bound type, which is copied from the slot before the call and back after it. Changes
    the parameters and arguments in place; gives the C# statements before and after the call."""
    before, after = [], []
    for index, parameter in enumerate(cs_parameters):
        modifier, _, rest = parameter.partition(" ")
        if modifier not in ("ref", "out") or not result.is_object:
            continue
        declared, name = rest.split(" = ")[0].rsplit(" ", 1)
        if declared != result.cs:
            continue
        local = f"{name.lstrip('@')}Value"
        cs_parameters[index] = f"{modifier} T {name}"
        cs_arguments[index] = f"{modifier} {local}"
        initial = f"({declared})(object){name}" if modifier == "ref" else "null"
        before.append(f"{declared} {local} = {initial};")
        after.append(f"{name} = (T)(object){local};")
    return " ".join(before), " ".join(after)


def indexer(binder, member, result, call, static, cs_parameters):
    """`T Item(Key)` and `void Item(Key, T)` marked QV_INDEXER: the C# indexer `object[key]`."""
    if static:
        raise Pending("a static indexer")
    key = cs_parameters[0].split(" = ")[0] if cs_parameters else None
    if key is None or len(cs_parameters) > 2:
        raise Pending("an indexer without one key")
    entry = binder.indexers.setdefault(key.rsplit(" ", 1)[0], {"key": key, "doc": ""})
    if result.cs == "void":
        if len(cs_parameters) != 2:
            raise Pending("an indexer's setter without a key and a value")
        value_type, value_name = cs_parameters[1].split(" = ")[0].rsplit(" ", 1)
        entry["type"] = entry.get("type") or value_type
        # The key is named as the indexer declares it; the value is the accessor's own.
        call = re.sub(rf"(?<![\w@]){re.escape(key.rsplit(' ', 1)[1])}(?!\w)", entry["key"].rsplit(" ", 1)[1], call)
        entry["set"] = re.sub(rf"(?<![\w@]){re.escape(value_name)}(?!\w)", "value", call)
        return
    if len(cs_parameters) != 1:
        raise Pending("an indexer's getter without one key")
    entry["type"] = result.cs
    entry["get"] = (f"{result.cs} result; {call}; return result;" if result.record
                    else f"return {result.cs_out.format(call)};")
    entry["doc"] = documentation(member, binder.indent + "    ")


def indexer_texts(binder):
    texts = []
    for entry in binder.indexers.values():
        accessors = []
        if "get" in entry:
            accessors.append(f"get {{ {entry['get']} }}")
        if "set" in entry:
            accessors.append(f"set {{ {entry['set']}; }}")
        texts.append(f"{entry['doc']}{binder.indent}    public {entry['type']} this[{entry['key']}] {{ "
                     f"{' '.join(accessors)} }}\n")
    return texts


def enum_text(cursor, indent):
    values = []
    for child in cursor.get_children():
        if child.kind == C.ENUM_CONSTANT_DECL:
            values.append(f"{documentation(child, indent + '    ')}{indent}    {child.spelling} = {child.enum_value},\n")
    underlying = {4: "int", 1: "byte", 2: "short", 8: "long"}[cursor.enum_type.get_canonical().get_size()]
    if cursor.enum_type.get_canonical().kind in (ci.TypeKind.UCHAR, ci.TypeKind.USHORT, ci.TypeKind.UINT,
                                                 ci.TypeKind.ULONG):
        underlying = {"int": "uint", "byte": "byte", "short": "ushort", "long": "ulong"}[underlying]
    return (f"{documentation(cursor, indent)}{indent}public enum {cursor.spelling} : {underlying} {{\n"
            + "".join(values) + f"{indent}}}\n")


def bind_header(unit, header, header_name):
    writer = Writer(header_name)
    MAPPER.includes = set()
    MAPPER.faces = {}
    MAPPER.generics = {}
    unit = resolve_generic_bases(unit, header, lambda parsed: [
        cursor for cursor in walk(parsed.cursor, header) if marks(cursor) & {"qv::script", "qv::extensible"}
        and cursor.kind in (C.CLASS_DECL, C.STRUCT_DECL) and cursor.is_definition()])
    for cursor in walk(unit.cursor, header):
        cursor_marks = marks(cursor)
        if registered.is_registered(cursor) and cursor.is_definition():
            registered.bind_registered(writer, cursor)
            continue
        if not cursor_marks & {"qv::script", "qv::extensible", "qv::delegate"}:
            continue
        try:
            if cursor.kind == C.ENUM_DECL:
                if cursor.semantic_parent.kind in (C.CLASS_DECL, C.STRUCT_DECL):
                    continue  # With its class.
                text = enum_text(cursor, "")
                space = ".".join(cs_name(cursor).split(".")[:-1])
                writer.cs.append((f"namespace {space} {{\n\n{text}\n}}\n" if space else text) + "\n")
            elif cursor.kind in (C.CLASS_DECL, C.STRUCT_DECL) and cursor.is_definition():
                if is_nested(cursor) and is_bound_type(cursor.semantic_parent):
                    continue  # With its class.
                ClassBinder(writer, cursor, "").bind()
            elif is_marked_delegate(cursor):
                if cursor.semantic_parent.kind in (C.CLASS_DECL, C.STRUCT_DECL):
                    continue  # With its class.
                text = documentation(cursor, "") + MAPPER.delegate_declaration(cursor, "")
                space = ".".join(cs_name(cursor).split(".")[:-1])
                writer.cs.append((f"namespace {space} {{\n\n{text}\n}}\n" if space else text) + "\n")
            elif generics.is_generic_class(cursor) and cursor.is_definition():
                generics.bind_generic_class(writer, cursor, where)
        except Pending as reason:
            writer.pending.append(f"{where(cursor)}: {cs_name(cursor)}: {reason}")
    cpp, cs = writer.finish()
    cpp += faces.registrations(MAPPER) + generics.registrations(MAPPER)
    others = "".join(f'#include "{name}"\n' for name in sorted(MAPPER.includes - {header_name}))
    return others + cpp, cs, writer.pending


def walk(cursor, header):
    for child in cursor.get_children():
        if child.location.file is None or Path(child.location.file.name) != header:
            continue
        yield child
        if child.kind in (C.NAMESPACE, C.CLASS_DECL, C.STRUCT_DECL):
            yield from walk(child, header)
