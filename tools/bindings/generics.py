"""Generic classes that are no bases: a marked `final` class template of objects (`TableEnumerator<Row>`,
`CSEventDelegate<T>`) is one generic C# class, whatever instantiations native code makes.

Each member of the C# class is one internal call for all instantiations, registered by the template's own header: it
takes the table of the closed class's native instantiation (`runtime::GenericClass`), which the class finds once and
keeps in a static field, and calls the table's function of that member. Every header that names an instantiation adds
its table, made from a C++ template of the members' functions that the generator writes into that header's file
beside the instantiation. A value whose type names a type argument crosses by reference to a variable of its C# type
(`runtime::Element`), so one internal call serves numbers, texts and objects alike.

A type argument that is a class stands for its objects: `TableEnumerator<TABLE::RANK>` is `TableEnumerator<TABLE.RANK>`
and its `Ref<TRow>` is a `TRow`; any other argument stands for itself: `CSEventDelegate<Ref<CSResource>>` is
`CSEventDelegate<CSResource>` and its `T` is a `T`.
"""
import re

import clang.cindex as ci

import thunks
from crossings import Crossing, Pending, cpp_name, cs_name, delegate_alias, qualified

C = ci.CursorKind
K = ci.TypeKind

PARAMETER = re.compile(r"type-parameter-\d+-(\d+)")

# The C++ member operators that C# spells as operators of the class.
OPERATORS = {"operator+": "+", "operator-": "-"}


def _marks(cursor):
    return {child.spelling for child in cursor.get_children() if child.kind == C.ANNOTATE_ATTR}


def is_generic_class(cursor):
    """A marked class template of objects that nothing derives from."""
    from shapes import derives_from_object
    if cursor is None or cursor.kind != C.CLASS_TEMPLATE or qualified(cursor)[:1] != ["qv"]:
        return False
    definition = cursor.get_definition() or cursor
    children = list(definition.get_children())
    return ("qv::script" in _marks(definition) and any(child.kind == C.CXX_FINAL_ATTR for child in children)
            and derives_from_object(definition))


def template_of(type_):
    """The generic class that a type instantiates, or None."""
    canonical = type_.get_canonical()
    if canonical.kind != K.RECORD or canonical.get_num_template_arguments() <= 0:
        return None
    template = ci.conf.lib.clang_getSpecializedCursorTemplate(canonical.get_declaration())
    if template is None or template.kind.is_invalid() or not is_generic_class(template):
        return None
    return template.get_definition() or template


def parameters(template):
    return [child.spelling for child in template.get_children() if child.kind == C.TEMPLATE_TYPE_PARAMETER]


class Argument:
    """A type argument of an instantiation: its C# spelling and the runtime's reflection name."""

    def __init__(self, mapper, type_, where):
        from faces import element, reflection_name
        canonical = type_.get_canonical()
        declaration = canonical.get_declaration()
        if canonical.kind == K.RECORD and mapper.is_bound_class(declaration):
            mapper.use(declaration)
            self.cs = cs_name(declaration)
            self.reflection = reflection_name(declaration)
        else:
            found = element(mapper, type_, where)
            self.cs, self.reflection = found.cs, found.reflection


def crossing(mapper, type_, where, result):
    """`Ref<G<...>>` of a generic class: the wrapper of the object, whose C# class is the closed generic class. The
    header's file adds the instantiation's table. None for any other type."""
    template = template_of(type_)
    if template is None:
        return None
    canonical = type_.get_canonical()
    arguments = [Argument(mapper, canonical.get_template_argument_type(index), where)
                 for index in range(canonical.get_num_template_arguments())]
    name = f"{cs_name(template)}<{', '.join(argument.cs for argument in arguments)}>"
    reflection = (f"{cs_name(template)}`{len(arguments)}"
                  f"[{','.join(f'[{argument.reflection}]' for argument in arguments)}]")
    native = spelled(canonical)
    mapper.use_file(template)
    mapper.includes.update({"runtime/generic_classes.h", "runtime/faces.h"})
    mapper.generics[native] = (template, [canonical.get_template_argument_type(index)
                                          for index in range(canonical.get_num_template_arguments())], reflection)
    if result:
        return Crossing(name, name, "MonoObject*", "", "::qv::runtime::WrapperOf({0})", is_object=True)
    return Crossing(name, "IntPtr", "::qv::Object*", f"::qv::runtime::Optional<{native}>({{0}})", "",
                    "Engine.NativeObject.Of({0})", is_object=True)


def spelled(type_):
    from bases import spelled as concrete
    return concrete(type_)


class Member:
    """What one member of the template is to both sides: its C# text and its C++ function, in terms of the
    template's parameters."""

    def __init__(self, template, cursor, index):
        self.template = template
        self.cursor = cursor
        self.index = index
        # The name of the member's function in the template of the members' functions, and of its thunk.
        self.name = None
        self.names = parameters(template)
        self.cs_parameters = []   # public C# parameters
        self.extern = []          # the internal call's C# parameters after the table and the object
        self.cs_arguments = []    # what the public member passes after the table and the object
        self.native = []          # the instantiation function's C++ parameters after the object
        self.converted = []       # the C++ arguments of the call
        self.result_cs = "void"
        self.result_native = "void"
        self.result_extern = "void"
        self.prefix = ""          # C# statements before the call
        self.returned = None      # C# expression of the result
        self.stored = ""          # C++ statements that store a result in the script's variables
        self.returns = ""         # C++ expression of a result returned by value

    # How types that name the template's parameters read.

    def dependent(self, type_):
        text = type_.get_canonical().spelling
        return "type-parameter-" in text or re.search(rf"\b{re.escape(self.template.spelling)}\b", text) is not None

    def parameter_name(self, type_):
        """The template parameter that a type is, or None."""
        found = PARAMETER.fullmatch(type_.get_canonical().spelling.removeprefix("const "))
        return self.names[int(found.group(1))] if found else None

    def cpp(self, type_, exact=False):
        """The C++ spelling of a type inside the template; without reference and const unless `exact`."""
        if type_.kind == K.LVALUEREFERENCE:
            inner = self.cpp(type_.get_pointee(), exact)
            return f"{inner}&" if exact else inner
        if not self.dependent(type_):
            text = spelled(type_)
            return text if exact else text.removeprefix("const ")
        constant = "const " if exact and type_.is_const_qualified() else ""
        canonical = type_.get_canonical()
        name = self.parameter_name(type_)
        if name:
            return constant + name
        if canonical.kind == K.FUNCTIONPROTO:
            arguments = ", ".join(self.cpp(argument, True) for argument in canonical.argument_types())
            return f"{self.cpp(canonical.get_result(), True)}({arguments})"
        count = canonical.get_num_template_arguments()
        declaration = canonical.get_declaration()
        if count > 0:
            arguments = ", ".join(self.cpp(canonical.get_template_argument_type(index), True) for index in range(count))
            return f"{constant}{cpp_name(declaration)}<{arguments}>"
        if declaration.spelling == self.template.spelling:
            return f"{constant}{cpp_name(self.template)}<{', '.join(self.names)}>"
        raise Pending(f"the type {type_.spelling} of a generic class")

    def cs(self, type_):
        """The C# spelling of a type inside the generic class."""
        from model import MAPPER
        if type_.kind == K.LVALUEREFERENCE:
            if not type_.get_pointee().is_const_qualified() and self.dependent(type_):
                raise Pending(f"a reference to {type_.get_pointee().spelling}")
            return self.cs(type_.get_pointee())
        if not self.dependent(type_):
            return MAPPER.map(type_, "").cs
        name = self.parameter_name(type_)
        if name:
            return name
        alias = delegate_alias(type_)
        if alias is not None:
            return alias.spelling  # Nested in the generic class, which names it without its arguments.
        canonical = type_.get_canonical()
        template = canonical.get_declaration().spelling
        if template == "Ref":
            target = canonical.get_template_argument_type(0)
            name = self.parameter_name(target)
            if name:
                return name
            if target.get_canonical().get_declaration().spelling == self.template.spelling:
                return self.own_cs()
        if template == "Callback":
            signature = canonical.get_template_argument_type(0).get_canonical()
            arguments = [self.cs(argument) for argument in signature.argument_types()]
            result = signature.get_result()
            if result.get_canonical().kind == K.VOID:
                return f"System.Action<{', '.join(arguments)}>" if arguments else "System.Action"
            return f"System.Func<{', '.join(arguments + [self.cs(result)])}>"
        if template == "KeyValuePair":
            key, value = (self.cs(canonical.get_template_argument_type(index)) for index in range(2))
            return f"System.Collections.Generic.KeyValuePair<{key}, {value}>"
        raise Pending(f"the type {type_.spelling} of a generic class")

    def own_cs(self):
        return f"{cs_name(self.template).split('.')[-1]}<{', '.join(self.names)}>"

    # The parts of the member.

    def parameter(self, position, argument):
        from model import KEYWORDS, MAPPER
        type_ = argument.type
        name = argument.spelling or f"argument{position}"
        if name in KEYWORDS:
            name = "@" + name
        cs = self.cs(type_)
        self.cs_parameters.append(f"{cs} {name}")
        place = f"a{position}"
        canonical = (type_.get_pointee() if type_.kind == K.LVALUEREFERENCE else type_).get_canonical()
        if not self.dependent(type_):
            crossing = MAPPER.map(type_, "")
            if crossing.before or crossing.record or crossing.boxed:
                raise Pending(f"the parameter {type_.spelling} of a generic class")
            self.extern.append(f"{crossing.extern} {place}")
            self.cs_arguments.append(crossing.cs_in.format(name, name))
            self.native.append(f"{crossing.native} {place}")
            self.converted.append(crossing.to_native.format(place, name))
        elif canonical.get_declaration().spelling == "Callback":
            self.extern.append(f"{cs} {place}")
            self.cs_arguments.append(name)
            self.native.append(f"MonoObject* {place}")
            signature = self.cpp(canonical.get_template_argument_type(0), True)
            self.converted.append(f"::qv::runtime::ScriptCallback<{signature}>({place})")
        else:
            self.extern.append(f"ref {cs} {place}")
            self.cs_arguments.append(f"ref {name}")
            self.native.append(f"const void* {place}")
            self.converted.append(f"::qv::runtime::Element<{self.cpp(type_)}>::In({place})")

    def result(self, type_):
        from model import MAPPER
        self.result_cs = self.cs(type_)
        if not self.dependent(type_):
            crossing = MAPPER.map(type_, "", result=True)
            if crossing.record:
                raise Pending(f"the result {type_.spelling} of a generic class")
            self.result_native, self.result_extern = crossing.native, crossing.extern
            self.returns = crossing.to_script
            self.returned = crossing.cs_out
            return
        canonical = (type_.get_pointee() if type_.kind == K.LVALUEREFERENCE else type_).get_canonical()
        if canonical.get_declaration().spelling == "Callback":
            raise Pending(f"the result {type_.spelling} of a generic class")
        if canonical.get_declaration().spelling == "KeyValuePair":
            parts = [(canonical.get_template_argument_type(index), field) for index, field in ((0, "Key"), (1, "Value"))]
        else:
            parts = [(type_, None)]
        names = []
        for position, (part, field) in enumerate(parts):
            cs = self.cs(part)
            name = f"r{position}"
            self.prefix += f"{cs} {name} = default({cs}); "
            self.extern.append(f"ref {cs} {name}")
            self.cs_arguments.append(f"ref {name}")
            self.native.append(f"void* {name}")
            value = f"result.{field}" if field else "result"
            self.stored += f"::qv::runtime::Element<{self.cpp(part)}>::Out({value}, {name}); "
            names.append(name)
        self.returned = f"new {self.result_cs}({', '.join(names)})" if len(names) == 2 else names[0]

    def function(self):
        """The instantiation's C++ function of the member, inside the template of the members' functions."""
        call = f"target.{self.cursor.spelling}({', '.join(self.converted)})"
        parameters = ", ".join(["::qv::Object* self"] + self.native)
        body = f"auto& target = ::qv::runtime::Self<Class>(self);\n        "
        if self.stored:
            body += f"const auto result = {call};\n        {self.stored.strip()}"
        elif self.result_native == "void":
            body += f"{call};"
        else:
            body += f"return {self.returns.format(call)};"
        return f"    static {self.result_native} {self.name}({parameters}) {{\n        {body}\n    }}\n"

    def function_type(self):
        return f"{self.result_native} (*)({', '.join(['::qv::Object*'] + [native.rsplit(' ', 1)[0] for native in self.native])})"


def delegate_declarations(template):
    """The C# declarations of the template's named delegate types, in terms of its parameters."""
    from crossings import delegate_text, is_marked_delegate
    return [delegate_text(alias, "    ", Member(template, alias, -1).cs) for alias in template.get_children()
            if alias.access_specifier == ci.AccessSpecifier.PUBLIC and is_marked_delegate(alias)]


def members(template):
    """The members that scripts see, in the order of their internal calls, and those left out with the reason."""
    found, left = [], []
    for cursor in template.get_children():
        if cursor.access_specifier != ci.AccessSpecifier.PUBLIC or "qv::native" in _marks(cursor):
            continue
        if cursor.kind == C.FIELD_DECL or cursor.kind == C.VAR_DECL or (
                cursor.kind == C.CXX_METHOD and cursor.is_static_method()):
            left.append((cursor, "a static member or field of a generic class"))
            continue
        if cursor.kind != C.CXX_METHOD:
            continue
        if cursor.spelling.startswith("operator") and cursor.spelling not in OPERATORS:
            left.append((cursor, "an operator of a generic class"))
            continue
        member = Member(template, cursor, len(found))
        try:
            for position, argument in enumerate(cursor.get_arguments()):
                member.parameter(position, argument)
            member.result(cursor.result_type)
        except Pending as reason:
            left.append((cursor, str(reason)))
            continue
        found.append(member)
    # Each function is named after its member, as the thunk is; `Class` is the template's own name for its class.
    taken = {"Class"}
    for member in found:
        if member.cursor.spelling in OPERATORS:
            named = thunks.OPERATORS[OPERATORS[member.cursor.spelling]]
        else:
            named = thunks.accessor(member.cursor, _marks(member.cursor), member.result_cs == "void")
        member.name, suffix = thunks.identifier(named), 1
        while member.name in taken:
            suffix += 1
            member.name = f"{thunks.identifier(named).rstrip('_')}_{suffix}"
        taken.add(member.name)
    return found, left


def constructible(template):
    """Whether scripts may make one with `new`: the class declares no constructor, or one without parameters."""
    constructors = [child for child in template.get_children() if child.kind == C.CONSTRUCTOR]
    return not constructors or any(
        child.access_specifier == ci.AccessSpecifier.PUBLIC and not list(child.get_arguments())
        and "qv::native" not in _marks(child) for child in constructors)


def bind_generic_class(writer, template, where):
    """The generic C# class of the template's own header, and its internal calls."""
    from model import documentation
    found, left = members(template)
    for cursor, reason in left:
        writer.pending.append(f"{where(cursor)}: {cs_name(template)}.{cursor.spelling}: {reason}")
    short = cs_name(template).split(".")[-1]
    owner = f"{cs_name(template)}`{len(parameters(template))}"
    own = f"{short}<{', '.join(parameters(template))}>"
    lines = [f"    protected internal {short}(Engine.Unbound unbound) : base(unbound) {{}}\n",
             f"    static IntPtr table;\n",
             f"    static IntPtr Table {{ get {{ if (table == IntPtr.Zero) table = Engine.Generics.Table(typeof({own}));"
             f" return table; }} }}\n"]
    if constructible(template):
        lines.append(f"    public {short}() : base(default(Engine.Unbound)) "
                     f"{{ Engine.Host.Bind(this, Engine.Generics.Create(Table)); }}\n")
    lines += delegate_declarations(template)
    properties = {}
    for member in found:
        parameters_cpp = [("const ::qv::runtime::GenericClass*", "table"), ("::qv::Object*", "self")] + [
            tuple(native.rsplit(" ", 1)) for native in member.native]
        passed = ", ".join(["self"] + [name for _, name in parameters_cpp[2:]])
        body = (f"{'' if member.result_native == 'void' else 'return '}::qv::runtime::GenericMember<"
                f"{member.function_type()}>(table, {member.index})({passed});")
        name = writer.internal_call(owner, member.name, member.result_native, parameters_cpp, body)
        lines.append(f"    [MethodImpl(MethodImplOptions.InternalCall)] static extern {member.result_extern} {name}"
                     f"({', '.join(['IntPtr table', 'IntPtr self'] + member.extern)});\n")
        call = f"{name}({', '.join(['Table', 'Self'] + member.cs_arguments)})"
        if member.stored:
            body = f"{member.prefix}{call}; return {member.returned};"
        elif member.result_cs == "void":
            body = f"{call};"
        else:
            body = f"return {member.returned.format(call)};"
        doc = documentation(member.cursor, "    ")
        spelling = member.cursor.spelling
        if spelling in OPERATORS:
            if member.result_cs != own or len(member.cs_parameters) != 1:
                raise Pending(f"the operator {spelling} of a generic class")
            body = body.replace("Self", "Engine.NativeObject.Required(self, \"self\")", 1)
            lines.append(f"{doc}    public static {own} operator {OPERATORS[spelling]}({own} self, "
                         f"{member.cs_parameters[0]}) {{ {body} }}\n")
        elif "qv::property" in _marks(member.cursor):
            entry = properties.setdefault(spelling, {"doc": doc})
            if member.result_cs == "void":
                entry["type"] = member.cs_parameters[0].rsplit(" ", 1)[0]
                # The parameter alone, not the same letters in the call's other names.
                parameter = re.escape(member.cs_parameters[0].rsplit(" ", 1)[1])
                entry["set"] = re.sub(rf"(?<![\w@]){parameter}(?!\w)", "value", body)
            else:
                entry["type"] = member.result_cs
                entry["get"] = body
                entry["doc"] = doc
        else:
            lines.append(f"{doc}    public {member.result_cs} {spelling}({', '.join(member.cs_parameters)}) "
                         f"{{ {body} }}\n")
    for name, entry in properties.items():
        accessors = " ".join(f"{key} {{ {entry[key]} }}" for key in ("get", "set") if key in entry)
        lines.append(f"{entry['doc']}    public {entry['type']} {name} {{ {accessors} }}\n")
    body = (f"{documentation(template, '')}public partial class {own} : Engine.NativeObject {{\n"
            + "".join(lines) + "}\n")
    space = ".".join(cs_name(template).split(".")[:-1])
    writer.cs.append((f"namespace {space} {{\n\n{body}\n}}\n" if space else body) + "\n")


def registrations(mapper):
    """The tables of the instantiations that the header names, with the template of the members' functions of each
    generic class that they instantiate."""
    if not mapper.generics:
        return ""
    text = ["namespace {\n\n"]
    written = set()
    for index, (native, (template, arguments, reflection)) in enumerate(sorted(mapper.generics.items())):
        functions = f"Generic_{template.spelling}"
        if functions not in written:
            written.add(functions)
            found, _ = members(template)
            names = parameters(template)
            text.append(f"template <{', '.join(f'class {name}' for name in names)}>\n"
                        f"struct {functions} {{\n"
                        f"    using Class = {cpp_name(template)}<{', '.join(names)}>;\n\n"
                        + "".join(member.function() for member in found) + "};\n\n")
        arguments_text = ", ".join(spelled(argument) for argument in arguments)
        found, _ = members(template)
        pointers = ", ".join(f"reinterpret_cast<const void*>(&{functions}<{arguments_text}>::{member.name})"
                             for member in found)
        table = "{}"
        if found:
            table = f"kGenericMembers{index}"
            text.append(f"const void* const {table}[] = {{{pointers}}};\n")
        create = "nullptr"
        if constructible(template):
            create = f"[]() -> ::qv::Object* {{ return ::qv::runtime::Adopted(::qv::New<{native}>()); }}"
        text.append(f"const ::qv::runtime::GenericClass kGeneric{index}{{\"{reflection}\", &typeid({native}), "
                    f"{table}, {create}}};\n"
                    f"[[maybe_unused]] const bool kGenericAdded{index} = ::qv::runtime::AddGenericClass(kGeneric{index});\n\n")
    text.append("}  // namespace\n")
    return "".join(text)
