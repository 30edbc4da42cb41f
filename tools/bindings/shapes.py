"""The signature shapes beyond plain numbers, texts and objects: out and ref parameters, records by copy (those with
texts or objects too), the standard library's and base's value types, and constants written as expressions."""
import re

import clang.cindex as ci

K = ci.TypeKind
C = ci.CursorKind

NUMBER_TYPES = {K.BOOL, K.CHAR16, K.SCHAR, K.UCHAR, K.SHORT, K.USHORT, K.INT, K.UINT, K.LONG, K.ULONG, K.LONGLONG,
                K.ULONGLONG, K.FLOAT, K.DOUBLE}

MATRIX = re.compile(r"glm::mat<4, 4, float, glm::(?:packed_highp|defaultp)>")
VECTOR = re.compile(r"glm::(vec|qua)<(?:[234], )?float, glm::(?:packed_highp|defaultp)>")


def _marks(cursor):
    return {child.spelling for child in cursor.get_children() if child.kind == C.ANNOTATE_ATTR}


def _qualified(cursor):
    parts = []
    while cursor is not None and cursor.kind != C.TRANSLATION_UNIT:
        if cursor.spelling:
            parts.append(cursor.spelling)
        cursor = cursor.semantic_parent
    return list(reversed(parts))


def base_classes(cursor):
    """The declarations and types of a class's direct bases."""
    # An instantiation lists nothing; its template does.
    template = ci.conf.lib.clang_getSpecializedCursorTemplate(cursor)
    if template is not None and not template.kind.is_invalid():
        cursor = template
    for child in cursor.get_children():
        if child.kind == C.CXX_BASE_SPECIFIER:
            yield child.type.get_canonical().get_declaration(), child.type.get_canonical()


def derives_from_object(cursor):
    return any(_qualified(base) == ["qv", "Object"] or derives_from_object(base) for base, _ in base_classes(cursor))


def is_bound_type(declaration):
    """A class or struct that scripts see: marked itself, or a public nested type of one that is."""
    if declaration is None or declaration.kind not in (C.CLASS_DECL, C.STRUCT_DECL):
        return False
    if _qualified(declaration)[:1] != ["qv"] or "qv::native" in _marks(declaration):
        return False
    if _marks(declaration) & {"qv::script", "qv::extensible"}:
        return True
    parent = declaration.semantic_parent
    return (parent is not None and parent.kind in (C.CLASS_DECL, C.STRUCT_DECL)
            and declaration.access_specifier == ci.AccessSpecifier.PUBLIC and is_bound_type(parent))


def is_nested(declaration):
    parent = declaration.semantic_parent
    return parent is not None and parent.kind in (C.CLASS_DECL, C.STRUCT_DECL)


def is_bound_record(declaration):
    """A bound struct that is not an object: it crosses by copy."""
    return (declaration.kind == C.STRUCT_DECL and is_bound_type(declaration)
            and not derives_from_object(declaration))


def record_fields(declaration):
    return [child for child in declaration.get_children()
            if child.kind == C.FIELD_DECL and child.access_specifier == ci.AccessSpecifier.PUBLIC]


def keeps_own_hash(declaration):
    """Whether the record's equality is its own, not every field's, and it hashes to agree with it: scripts then get
    that hash and not one of all the fields."""
    def public_methods(name):
        return [child for child in declaration.get_children()
                if child.kind == C.CXX_METHOD and child.spelling == name and not child.is_static_method()
                and child.access_specifier == ci.AccessSpecifier.PUBLIC]
    equalities = public_methods("operator==")
    return (bool(public_methods("GetHashCode")) and bool(equalities)
            and not any(equality.is_default_method() for equality in equalities))


_SHARED_LAYOUT = {}


def shares_layout(declaration):
    """Whether the record's C# struct can have its native layout: numbers, enums and such records all the way down."""
    key = declaration.hash
    if key not in _SHARED_LAYOUT:
        _SHARED_LAYOUT[key] = True  # A record cannot contain itself.
        fields = [child for child in declaration.get_children() if child.kind == C.FIELD_DECL]
        _SHARED_LAYOUT[key] = all(_plain(field.type.get_canonical()) for field in fields) and all(
            field.access_specifier == ci.AccessSpecifier.PUBLIC for field in fields)
    return _SHARED_LAYOUT[key]


def _plain(canonical):
    if canonical.kind in NUMBER_TYPES or canonical.kind == K.ENUM:
        return True
    if canonical.kind != K.RECORD:
        return False
    spelled = canonical.spelling.removeprefix("const ")
    if VECTOR.fullmatch(spelled) or MATRIX.fullmatch(spelled):
        return True
    declaration = canonical.get_declaration()
    return is_bound_record(declaration) and shares_layout(declaration)


def outermost(declaration):
    while is_nested(declaration):
        declaration = declaration.semantic_parent
    return declaration


def record_crossing(mapper, declaration):
    from crossings import Crossing, Pending, cpp_name, cs_name
    mapper.use_file(outermost(declaration))
    name, native = cs_name(declaration), cpp_name(declaration)
    if shares_layout(declaration):
        return mapper.record(name, native)
    # Copied field by field, so every field must cross, or a copy from a script would lose it.
    for field in declaration.get_children():
        if field.kind != C.FIELD_DECL:
            continue
        if field.access_specifier != ci.AccessSpecifier.PUBLIC:
            raise Pending(f"the record {name}, whose fields are not all public")
        try:
            mapper.map(field.type, f"{field.location.file}:{field.location.line}")
        except Pending:
            raise Pending(f"the record {name}, whose field {field.spelling} has a shape not carried yet") from None
    return Crossing(name, "object", "MonoObject*", f"::qv::runtime::UnboxRecord<{native}>({{0}})",
                    "::qv::runtime::BoxRecord({0})", "{0}", f"({name}){{0}}", boxed=native)


def is_reference(crossing):
    return crossing.is_object or crossing.native in ("MonoString*", "MonoObject*", "MonoArray*")


def from_reference(crossing, place):
    """C++: the native value of a script reference stored at `place`."""
    if crossing.boxed:
        return crossing.to_native.format(place)
    if crossing.is_object:
        return crossing.to_native.format(f"::qv::runtime::NativeOf({place})")
    return crossing.to_native.format(f"reinterpret_cast<{crossing.native}>({place})")


def out_crossing(mapper, inner, both_ways, where):
    """`Out<T>` as `out T` and `InOut<T>` as `ref T`: the callee writes a local, which is stored back after the call."""
    from crossings import Crossing, Pending
    incoming = mapper.map(inner, where)
    outgoing = mapper.map(inner, where, result=True)
    if incoming.cs == "void" or incoming.delegate:
        raise Pending(f"an out parameter of {inner.spelling}")
    modifier = "ref" if both_ways else "out"
    native_type = inner.get_canonical().spelling
    if incoming.boxed:
        raise Pending(f"an out parameter of the record {inner.spelling}")
    if incoming.record:
        native, load, store = f"{incoming.record}*", "*{0}", "*{0} = {1};"
        extern = incoming.cs
    elif is_reference(incoming):
        native = "MonoObject**"
        load = from_reference(incoming, "*{0}")
        store = "::qv::runtime::StoreReference({0}, reinterpret_cast<MonoObject*>(" + \
            outgoing.to_script.replace("{0}", "{1}") + "));"
        extern = outgoing.extern if incoming.is_object else incoming.cs
    else:
        native = f"{incoming.native}*"
        load = incoming.to_native.replace("{0}", "(*{0})")
        store = "*{0} = " + outgoing.to_script.replace("{0}", "{1}") + ";"
        extern = incoming.cs
    initial = f" = {load}" if both_ways else "{{}}"
    template = "InOut" if both_ways else "Out"
    return Crossing(f"{modifier} {incoming.cs}", f"{modifier} {extern}", native,
                    f"::qv::{template}<{native_type}>({{1}})", "", f"{modifier} {{0}}",
                    before=f"{native_type} {{1}}{initial};", after=store)


def optional_number(mapper, inner, where):
    """`std::optional` of a number as `T?`: the internal call takes a flag and the number."""
    from crossings import Crossing
    number = mapper.map(inner, where)
    if number.cs == "bool":
        raise_pending(f"the optional {inner.spelling}")
    return Crossing(f"{number.cs}?", "object", "MonoObject*",
                    f"::qv::runtime::OptionalNumber<{number.native}>({{0}})",
                    "::qv::runtime::BoxedOptional({0})", "{0}", f"({number.cs}?){{0}}")


def raise_pending(reason):
    from crossings import Pending
    raise Pending(reason)


def special_crossing(mapper, canonical, declaration, result):
    """The base's and the engine's value types that scripts know under the standard library's names."""
    from crossings import Crossing
    qualified = _qualified(declaration)
    spelled = canonical.spelling.removeprefix("const ")
    if MATRIX.fullmatch(spelled):
        return mapper.record("Engine.Matrix", "glm::mat4")
    if qualified == ["qv", "DateTime"]:
        return Crossing("System.DateTime", "long", "std::int64_t", "::qv::DateTime({0})", "({0}).Ticks()",
                        "{0}.Ticks", "new System.DateTime({0})")
    if qualified == ["qv", "TimeSpan"]:
        return Crossing("System.TimeSpan", "long", "std::int64_t", "::qv::TimeSpan{{{0}}}", "({0}).ticks",
                        "{0}.Ticks", "new System.TimeSpan({0})")
    if qualified == ["qv", "Type"]:
        # A type that a script names: a bound class's native type, or the script class's own. A type that native code
        # hands back is held, as `Ref<const Type>`.
        if result:
            raise_pending("a type as a result")
        return Crossing("System.Type", "System.Type", "MonoReflectionType*", "::qv::runtime::ScriptType::FromScript({0})",
                        "")
    if qualified == ["qv", "Version"]:
        # Both sides print and parse the same dotted text; null is refused as no version.
        return Crossing("System.Version", "string", "MonoString*", "::qv::Version::Parse(::qv::runtime::FromScript({0}))",
                        "::qv::runtime::ToScript(({0}).ToString())", "{0}?.ToString()", "new System.Version({0})")
    return None


def type_reference_crossing():
    """A held type, `Ref<const Type>`, which may be none: scripts see it as a `System.Type` or null."""
    from crossings import Crossing
    return Crossing("System.Type", "System.Type", "MonoReflectionType*",
                    "::qv::runtime::ScriptType::FromScriptOrNull({0})", "::qv::runtime::ScriptType::ToScript(({0}).Get())")


def runtime_name(cursor):
    """The class as the runtime spells it for internal calls: a nested class is Outer/Inner."""
    from crossings import cs_name
    parts = cs_name(cursor).split(".")
    if not is_nested(cursor):
        return ".".join(parts)
    return ".".join(parts[:-1]) + "/" + parts[-1]


def record_field(binder, member, crossing):
    """A field of a record that is copied field by field: a plain C# field of the same name."""
    from model import documentation
    return (f"{documentation(member, binder.indent + '    ')}{binder.indent}    public {crossing.cs} "
            f"{member.spelling};\n")


def add_record(writer, binder, mapper, where):
    """The record's entry for the runtime: its C# struct, and how a struct without the native layout is filled."""
    from crossings import Pending
    native = binder.native
    values = f"&::qv::runtime::BoxRecordValue<{native}>, &::qv::runtime::UnboxRecordValue<{native}>"
    if binder.shares_layout:
        writer.records.append(f'    {{"{binder.cs_full}", &typeid({native}), sizeof({native}), nullptr, nullptr, '
                              f"{values}}},\n")
        return
    put, take = [], []
    fields = [child for child in binder.cursor.get_children() if child.kind == C.FIELD_DECL]
    if len(fields) != len(record_fields(binder.cursor)):
        return  # Not all public: a copy would lose the others.
    for field in fields:
        try:
            incoming = mapper.map(field.type, where(field))
            outgoing = mapper.map(field.type, where(field), result=True)
        except Pending:
            return  # A copy would lose it.
        name = field.spelling
        value = f"record.{name}"
        if incoming.record or incoming.boxed:
            put.append(f'box.SetRecord("{name}", {value});')
            taken = f'box.GetRecord<{field.type.get_canonical().spelling.removeprefix("const ")}>("{name}")'
        elif is_reference(incoming):
            put.append(f'box.SetReference("{name}", reinterpret_cast<MonoObject*>({outgoing.to_script.format(value)}));')
            taken = from_reference(incoming, f'box.Reference("{name}")')
        else:
            put.append(f'box.SetValue<{incoming.native}>("{name}", {outgoing.to_script.format(value)});')
            taken = incoming.to_native.format(f'box.GetValue<{incoming.native}>("{name}")')
        if not field.type.is_const_qualified():
            take.append(f"{value} = {taken};")
    symbol = re.sub(r"[^A-Za-z0-9]", "_", binder.cs_full)
    indent = "\n    "
    writer.cpp.append(
        f"MonoObject* Box_{symbol}(const void* place) {{\n"
        f"    const auto& record = *static_cast<const {native}*>(place);\n"
        f"    const ::qv::runtime::RecordBox box(typeid({native}));\n"
        f"    {indent.join(put)}\n    return box.Get();\n}}\n\n"
        f"void Unbox_{symbol}(MonoObject* object, void* place) {{\n"
        f"    auto& record = *static_cast<{native}*>(place);\n"
        f"    const ::qv::runtime::RecordBox box(typeid({native}), object);\n"
        f"    {indent.join(take)}\n}}\n\n")
    writer.records.append(f'    {{"{binder.cs_full}", &typeid({native}), 0, &Box_{symbol}, &Unbox_{symbol}, '
                          f"{values}}},\n")


# C# wants the comparisons in pairs, which C++ may not declare; `!=` comes with `==`.
OPERATORS = {"operator==": "==", "operator+": "+", "operator-": "-", "operator*": "*", "operator/": "/"}


def operator_symbol(binder, member):
    """The C# operator of a member operator; Pending for one that C# spells otherwise or that would hide identity."""
    from crossings import Pending
    if member.spelling == "operator!=" and binder.is_record:
        return None
    symbol = OPERATORS.get(member.spelling)
    if not symbol or member.is_static_method():
        raise Pending("an operator")
    if symbol in ("==", "!=") and not binder.is_record:
        raise Pending("an equality operator of an object, which compares by identity for scripts")
    return symbol


def operator_text(binder, member, symbol, result, call, cs_parameters):
    """`a op b` in C#, through the member's internal call; `==` brings `!=`, `Equals` and `GetHashCode` with it."""
    indent = binder.indent + "    "
    name = binder.cs_short
    if binder.is_record:
        receiver = "ref self" if binder.shares_layout else "self"
        call = call.replace("(ref this", f"({receiver}", 1).replace("(this", f"({receiver}", 1)
    else:
        call = call.replace("(Self", "(Engine.NativeObject.Required(self, \"self\")", 1)
    parameters = ", ".join([f"{name} self"] + cs_parameters)
    body = "return " + result.cs_out.format(call) + ";"
    if result.record:
        body = f"{result.cs} result; {call}; return result;"
    if symbol == "implicit":
        return f"{indent}public static implicit operator {result.cs}({parameters}) {{ {body} }}\n"
    text = f"{indent}public static {result.cs} operator {symbol}({parameters}) {{ {body} }}\n"
    if symbol == "==":
        other = cs_parameters[0].rsplit(" ", 1)[1]
        text += (f"{indent}public static bool operator !=({name} self, {name} {other}) {{ return !(self == {other}); }}\n"
                 f"{indent}public override bool Equals(object other) {{ return other is {name} && this == ({name})other; }}\n")
        if not (binder.is_record and keeps_own_hash(binder.cursor)):
            text += f"{indent}public override int GetHashCode() {{ return {record_hash(binder)}; }}\n"
    return text


def record_hash(binder):
    """A hash of the C# fields that agrees with an equality of all of them: the two float zeros hash alike."""
    from model import MAPPER, where
    terms = []
    for field in record_fields(binder.cursor):
        crossing = MAPPER.map(field.type, where(field))
        value = f"this.{field.spelling}"
        if crossing.cs in ("float", "double"):
            terms.append(f"({value} == 0 ? 0 : {value}.GetHashCode())")
        elif is_reference(crossing):
            terms.append(f"({value} == null ? 0 : {value}.GetHashCode())")
        else:
            terms.append(f"{value}.GetHashCode()")
    hashed = "0"
    for term in terms:
        hashed = f"unchecked({hashed} * 31 + {term})"
    return hashed


# A C++ text literal whose escapes C# reads alike; `\x` and octal escapes differ.
TEXT_LITERAL = re.compile(r"\"(?:[^\"\\]|\\[\\\"'ntr0]|\\u[0-9A-Fa-f]{4})*\"")
RAW_TEXT = re.compile(r'R"\((.*)\)"', re.S)


def text_constant(value):
    """The C# spelling of a C++ text literal, or None if it is none that C# can spell alike."""
    if TEXT_LITERAL.fullmatch(value):
        return value
    raw = RAW_TEXT.fullmatch(value)
    if raw:
        return '@"' + raw.group(1).replace('"', '""') + '"'
    return None


CONSTANT_TYPES = {"bool", "int", "uint", "long", "float", "double", "string", "short", "byte", "ushort", "ulong",
                  "sbyte", "char"}

# What a C# constant expression may hold as C++ spells it: numbers, names, arithmetic and shifts.
EXPRESSION_TOKEN = re.compile(r"[A-Za-z_]\w*|::|[0-9][0-9.']*(?:[eE]-?[0-9]+)?[fFuUlL]*|<<|>>|[-+*/%|&~^()]|"
                              r'"(?:[^"\\]|\\[nt\\"])*"')


def constant_expression(member, value, crossing, type_=None):
    """The C# spelling of a constant whose value is an expression of numbers and other constants, or of an
    enumerator for a constant of enum type."""
    from crossings import Pending
    type_ = type_ or member.type
    spelled = re.findall(r"\s*(" + EXPRESSION_TOKEN.pattern + r")", value)
    if re.sub(r"\s", "", "".join(spelled)) != re.sub(r"\s", "", value) or (
            crossing.cs not in CONSTANT_TYPES and type_.get_canonical().kind != K.ENUM):
        raise Pending(f"the constant {value}")
    names = _referenced_constants(member)
    words = []
    index = 0
    while index < len(spelled):
        token = spelled[index]
        if re.fullmatch(r"[A-Za-z_]\w*", token) and token not in ("true", "false"):
            # A name, qualified or not, as scripts reach it from wherever the constant is.
            while index + 2 < len(spelled) and spelled[index + 1] == "::":
                index += 2
            qualified = names.get(spelled[index])
            if not qualified:
                raise Pending(f"the constant {value}")
            words.append(qualified)
        elif token[0].isdigit():
            words.append(token.replace("'", "_").replace("ll", "l").replace("LL", "L"))
        else:
            words.append(token)
        index += 1
    return " ".join(words)


def array_constant(binder, member, value):
    """A constexpr array of numbers or enumerators: a property that gives a new C# array of them each time."""
    from crossings import Pending
    from model import MAPPER, documentation, where
    element = member.type.get_canonical().element_type
    crossing = MAPPER.map(element, where(member))
    items = value.strip()
    if not (items.startswith("{") and items.endswith("}")):
        raise Pending(f"the constant {value}")
    parts = [part for part in items[1:-1].split(",") if part.strip()]
    spelled = ", ".join(constant_expression(member, part, crossing, element) for part in parts)
    return (f"{documentation(member, binder.indent + '    ')}{binder.indent}    public static {crossing.cs}[] "
            f"{member.spelling} {{ get {{ return new {crossing.cs}[] {{ {spelled} }}; }} }}\n")


def _referenced_constants(cursor):
    """The names that a declaration's value refers to, each as scripts spell it in full."""
    from crossings import cs_name
    names = {}
    for child in cursor.walk_preorder():
        if child.kind != C.DECL_REF_EXPR or child.referenced is None:
            continue
        referenced = child.referenced
        if _qualified(referenced)[:1] != ["qv"]:
            continue
        if referenced.kind == C.ENUM_CONSTANT_DECL:
            enum = referenced.semantic_parent
            names[enum.spelling] = cs_name(enum)
            names[referenced.spelling] = f"{cs_name(enum)}.{referenced.spelling}"
        elif referenced.kind == C.VAR_DECL and is_nested(referenced):
            names[referenced.spelling] = cs_name(referenced)
            names[referenced.semantic_parent.spelling] = cs_name(referenced.semantic_parent)
    return names


def named_constant(parameter):
    """A default argument that names a bound constant or an enumerator, as scripts spell it."""
    names = _referenced_constants(parameter)
    spelled = [token.spelling for token in parameter.get_tokens()]
    value = spelled[spelled.index("=") + 1:]
    if not value or value[-1] not in names:
        return None
    if len(value) == 1 or (len(value) == 3 and value[1] == "::"):
        return names[value[-1]]
    return None


def record_shape(canonical, crossing, writer):
    """The shape of a record field: the vectors, or a bound record whose own fields all have shapes."""
    from crossings import Pending, cpp_name
    from model import MAPPER, field_shape, where
    spelled = canonical.spelling.removeprefix("const ")
    vector = VECTOR.fullmatch(spelled)
    if vector:
        return f'::qv::runtime::VectorShape<{spelled}>("{crossing.cs}")'
    declaration = canonical.get_declaration()
    if canonical.kind == K.RECORD and _qualified(declaration) == ["qv", "Value"]:
        return "::qv::runtime::ValueShape()"
    if canonical.kind != K.RECORD or not is_bound_record(declaration):
        return None
    native = cpp_name(declaration)
    if native in writer.record_shapes:
        return writer.record_shapes[native]
    entries = []
    for field in record_fields(declaration):
        try:
            inner = MAPPER.map(field.type, where(field))
        except Pending:
            return None
        shape = field_shape(field.type, inner, writer)
        if shape is None:
            return None
        writable = str(not field.type.is_const_qualified()).lower()
        entries.append(f'{{"{field.spelling}", &{shape}, true, {writable}, nullptr, offsetof({native}, {field.spelling})}}')
    if not entries:
        return None
    table = f"kRecordFields{writer.count}"
    writer.count += 1
    writer.cpp.append(f"const ::qv::FieldInfo {table}[] = {{\n    " + ",\n    ".join(entries) + "};\n\n")
    writer.record_shapes[native] = f'::qv::runtime::RecordShape<{native}>("{crossing.cs}", {table})'
    return writer.record_shapes[native]
