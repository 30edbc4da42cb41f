"""How each C++ type of a bound signature crosses to the scripts: its C# type, the type of the internal call on both
sides, and the conversions between them."""
import re
import sys
from dataclasses import dataclass
from pathlib import Path

import clang.cindex as ci

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "messages"))
from cpp import KEYWORDS as CPP_KEYWORDS  # noqa: E402

import faces

K = ci.TypeKind

MARKED = re.compile(r"(template\s*<[^;{]*>\s*)?\b(class|struct|enum class|enum)\s+QV_(SCRIPT|EXTENSIBLE)\s+(\w+)"
                    r"([^;{]*)")

# What std containers held by value would copy silently, or what is not safe to give scripts at all.
# The vectors and the quaternion, whose C# structs are in the managed core.
GLM = re.compile(r"glm::(vec|qua)<(?:([234]), )?float, glm::(?:packed_highp|defaultp)>")

# What a callback's values may be, beside objects: they cross as boxed values.
SIMPLE = {"bool", "char", "sbyte", "byte", "short", "ushort", "int", "uint", "long", "ulong", "float", "double",
          "string"}

NEVER = {"Weak": "a Weak link", "unique_ptr": "an owning pointer", "shared_ptr": "a shared pointer",
         "map": "a collection held by value", "unordered_map": "a collection held by value",
         "set": "a collection held by value", "unordered_set": "a collection held by value",
         "deque": "a collection held by value", "list": "a collection held by value"}


class Unbindable(Exception):
    def __init__(self, where, message):
        super().__init__(message)
        self.where = where


class Pending(Exception):
    """A shape that scripts may see but that the generator does not carry yet."""


def marked_names(root, names=None):
    """The simple names of the marked classes and enums of the whole tree, with their keyword and header."""
    names = {} if names is None else names
    for header in Path(root).rglob("*.h"):
        for template, keyword, _, name, rest in MARKED.findall(header.read_text()):
            # Only a class with a base can be an object: one without is an interface or static. Templates are generic.
            if keyword == "class" and (template or ":" not in rest):
                keyword = "generic class" if template else "plain class"
            names[name] = (keyword, str(header.relative_to(root)))
    return names


def qualified(cursor):
    """The C++ namespaces and classes that enclose a declaration, outermost first, and its own name."""
    parts = []
    while cursor is not None and cursor.kind != ci.CursorKind.TRANSLATION_UNIT:
        if cursor.spelling:
            parts.append(cursor.spelling)
        cursor = cursor.semantic_parent
    return list(reversed(parts))


# A member named after a C++ keyword ends in "_" in C++ (the generated messages do so, from the message generator's
# list); scripts see the name itself, escaped where it is also a keyword of theirs.
CS_KEYWORDS = set("""
    abstract as base bool break byte case catch char checked class const continue decimal default delegate do double
    else enum event explicit extern false finally fixed float for foreach goto if implicit in int interface internal is
    lock long namespace new null object operator out override params private protected public readonly ref return sbyte
    sealed short sizeof stackalloc static string struct switch this throw true try typeof uint ulong unchecked unsafe
    ushort using virtual void volatile while""".split())


def script_member_name(spelling):
    """`delete_` is `delete` to scripts, `class_` is `@class`; any other name is itself."""
    if not spelling.endswith("_") or spelling[:-1] not in CPP_KEYWORDS:
        return spelling
    name = spelling[:-1]
    return f"@{name}" if name in CS_KEYWORDS else name


def is_marked_delegate(cursor):
    return cursor.kind in (ci.CursorKind.TYPE_ALIAS_DECL, ci.CursorKind.TYPEDEF_DECL) and any(
        child.kind == ci.CursorKind.ANNOTATE_ATTR and child.spelling == "qv::delegate" for child in cursor.get_children())


def delegate_alias(type_):
    """The alias marked QV_DELEGATE that a type is spelt through, if any."""
    while type_.kind == K.ELABORATED:
        type_ = type_.get_named_type()
    if type_.kind != K.TYPEDEF:
        return None
    declaration = type_.get_declaration()
    return declaration if is_marked_delegate(declaration) else None


def named_delegate(type_):
    """The alias that gives a type the name of a delegate type that scripts see, if any. One of a generic class is
    named inside that class only (`generics.py`)."""
    alias = delegate_alias(type_)
    if alias is None or alias.semantic_parent.kind == ci.CursorKind.CLASS_TEMPLATE:
        return None
    return alias


# The aliases of `base/callback.h` that scripts see as the class library's delegate types of those names.
STANDARD_DELEGATES = {"Predicate": "System.Predicate"}
STANDARD_SPELLING = re.compile(r"(?:const\s+)?(?:::)?(?:qv::)?(\w+)<.*>")


def standard_delegate(type_):
    """The class library's generic delegate that a type is spelt through (`Predicate<T>`), if any. libclang leaves
    an alias template's use unexposed, so its spelling tells."""
    if type_.kind == K.LVALUEREFERENCE:
        type_ = type_.get_pointee()
    if type_.kind not in (K.UNEXPOSED, K.ELABORATED):
        return None
    spelt = STANDARD_SPELLING.fullmatch(type_.spelling)
    canonical = type_.get_canonical()
    if not spelt or canonical.kind != K.RECORD or canonical.get_declaration().spelling != "Callback":
        return None
    return STANDARD_DELEGATES.get(spelt.group(1))


def delegate_signature(alias):
    canonical = alias.underlying_typedef_type.get_canonical()
    if canonical.get_declaration().spelling != "Callback":
        raise Pending(f"a delegate type over {alias.underlying_typedef_type.spelling}")
    return canonical.get_template_argument_type(0).get_canonical()


def delegate_text(alias, indent, cs):
    """`public delegate R Name(...)`, with the names that the callback's signature gives its parameters; `cs` spells a
    type as scripts see it."""
    signature = delegate_signature(alias)
    arguments = list(signature.argument_types())
    given = [child.spelling for child in alias.get_children() if child.kind == ci.CursorKind.PARM_DECL]
    names = given if len(given) == len(arguments) and all(given) else [f"arg{index}" for index in range(len(arguments))]
    parameters = ", ".join(f"{cs(argument)} {escaped(name)}" for argument, name in zip(arguments, names))
    result = "void" if signature.get_result().get_canonical().kind == K.VOID else cs(signature.get_result())
    return f"{indent}public delegate {result} {alias.spelling}({parameters});\n"


def where_of(cursor):
    from model import where
    return where(cursor)


def escaped(name):
    return f"@{name}" if name in CS_KEYWORDS else name


def cpp_name(cursor):
    return "::" + "::".join(qualified(cursor))


def cs_name(cursor):
    """As scripts spell it: qv::engine::X is Engine.X, qv::X is X, qv::TABLE::X is TABLE.X."""
    parts = qualified(cursor)
    assert parts[0] == "qv", parts
    parts = parts[1:]
    if parts and parts[0] == "engine":
        parts[0] = "Engine"
    elif parts and parts[0] == "widgets":
        parts[0] = "Widgets"
    return ".".join(parts)


@dataclass
class Crossing:
    cs: str            # what scripts see
    extern: str        # the C# type of the internal call
    native: str        # the C++ type of the internal call
    to_native: str     # C++: from the internal call's parameter {0} to the argument
    to_script: str     # C++: from the result {0} to the internal call's return
    cs_in: str = "{0}"   # C#: from the public value to the internal call's argument
    cs_out: str = "{0}"  # C#: from the internal call's result to the public value
    is_object: bool = False
    # A value record: passed by pointer to its native layout, and returned through an out parameter.
    record: str = ""
    # A record with texts or objects, which travels boxed: its C++ type.
    boxed: str = ""
    # For an out or ref parameter: C++ statements before and after the call, with {0} the internal call's parameter
    # and {1} the local that the callee writes.
    before: str = ""
    after: str = ""
    # A delegate, of the shape's own type (`System.Action<...>`) or of a named delegate type.
    delegate: bool = False


NUMBERS = {
    (K.BOOL, 1): ("bool", "MonoBoolean"),
    (K.CHAR16, 2): ("char", "char16_t"),
    (K.SCHAR, 1): ("sbyte", "std::int8_t"), (K.UCHAR, 1): ("byte", "std::uint8_t"),
    (K.SHORT, 2): ("short", "std::int16_t"), (K.USHORT, 2): ("ushort", "std::uint16_t"),
    (K.INT, 4): ("int", "std::int32_t"), (K.UINT, 4): ("uint", "std::uint32_t"),
    (K.LONG, 8): ("long", "std::int64_t"), (K.ULONG, 8): ("ulong", "std::uint64_t"),
    (K.LONGLONG, 8): ("long", "std::int64_t"), (K.ULONGLONG, 8): ("ulong", "std::uint64_t"),
    (K.FLOAT, 4): ("float", "float"), (K.DOUBLE, 8): ("double", "double"),
}


class TypeMapper:
    def __init__(self, marked, roots=()):
        self.marked = marked
        # Where the headers that bindings include are found, for a header's name.
        self.roots = list(roots)
        # The headers of the classes that the current header's bindings name.
        self.includes = set()
        # The containers that they name: C++ type to the face's reflection name.
        self.faces = {}
        # The instantiations of generic classes that they name (`generics.py`).
        self.generics = {}

    def is_bound_class(self, declaration):
        if is_nested(declaration) and qualified(declaration)[0] == "qv":
            # A public class nested in a bound one binds with it.
            return (declaration.access_specifier == ci.AccessSpecifier.PUBLIC and is_bound_type(declaration)
                    and derives_from_object(declaration))
        if self.marked.get(declaration.spelling, ("",))[0] != "class" or qualified(declaration)[0] != "qv":
            return False
        # Another class of the same simple name may be the marked one: a definition at hand carries its own marks.
        definition = declaration.get_definition()
        if definition is None:
            return True
        return any(child.kind == ci.CursorKind.ANNOTATE_ATTR and child.spelling in ("qv::script", "qv::extensible")
                   for child in definition.get_children())

    def is_bound_enum(self, declaration):
        if qualified(declaration)[0] != "qv":
            return False
        # A public enum nested in a bound class binds with it.
        if is_nested(declaration) and declaration.access_specifier == ci.AccessSpecifier.PUBLIC:
            return is_bound_type(declaration.semantic_parent)
        return self.marked.get(declaration.spelling, ("",))[0].startswith("enum")

    def use(self, declaration):
        if is_nested(declaration):
            self.use_file(outermost(declaration))
            return
        self.includes.add(self.marked[declaration.spelling][1])

    def add_root(self, root):
        """Headers outside the source tree, such as the generated messages, whose marked classes bind too."""
        root = Path(root).resolve()
        if root not in self.roots:
            self.roots.append(root)
            marked_names(root, self.marked)

    def use_file(self, declaration):
        """Includes the header that declares it."""
        path = Path(declaration.location.file.name).resolve()
        for root in self.roots:
            if path.is_relative_to(root):
                self.includes.add(str(path.relative_to(root)))
                return

    def object(self, declaration, result):
        self.use(declaration)
        name = cs_name(declaration)
        native = cpp_name(declaration)
        if result:
            return Crossing(name, name, "MonoObject*", "", "::qv::runtime::WrapperOf({0})", is_object=True)
        return Crossing(name, "IntPtr", "::qv::Object*", f"::qv::runtime::Optional<{native}>({{0}})", "",
                        "Engine.NativeObject.Of({0})", is_object=True)

    def delegate_type(self, result_type, argument_types, where):
        """The C# delegate type of a callback's signature; Pending unless its types travel as plain values."""
        names = []
        for argument in argument_types:
            crossing = self.map(argument, where)
            # A callback argument reaches the script's delegate as a delegate of its own (`ScriptDelegate::Call`).
            if not (crossing.delegate or self.is_callback_value(crossing, argument)):
                raise Pending(f"a callback taking {argument.spelling}")
            names.append(crossing.cs)
        returned = self.map(result_type, where, result=True) if result_type is not None else None
        if returned is None or returned.cs == "void":
            return f"System.Action<{', '.join(names)}>" if names else "System.Action"
        optional = returned.cs.endswith("?")  # A number or null, boxed either way.
        if not (optional or self.is_callback_value(returned, result_type)) or returned.record:
            raise Pending(f"a callback giving {result_type.spelling}")
        return f"System.Func<{', '.join(names + [returned.cs])}>"

    @staticmethod
    def is_callback_value(crossing, type_):
        """Numbers, texts, objects, `Value`, enums and records: what a delegate's call takes without a conversion."""
        canonical = type_.get_canonical()
        if canonical.kind == K.LVALUEREFERENCE:
            canonical = canonical.get_pointee().get_canonical()
        return (crossing.cs in SIMPLE or crossing.is_object or crossing.cs == "object" or bool(crossing.record)
                or canonical.kind == K.ENUM)

    def callback(self, signature, where, result=False, named=None):
        """A delegate; one that a script gets is its own again, or one over the native callback. `named`: the C# name
        of the delegate type that the callback's alias declares (`named_delegate`), in place of the shape's own."""
        name = self.delegate_type(signature.get_result(), list(signature.argument_types()), where)
        name = named or name
        if result:
            return Crossing(name, "object", "MonoObject*", "", "::qv::runtime::CallbackToScript({0})",
                            cs_out=f"Engine.NativeCallback.As<{name}>({{0}})", delegate=True)
        return Crossing(name, name, "MonoObject*", f"::qv::runtime::ScriptCallback<{signature.spelling}>({{0}})", "",
                        delegate=True)

    def delegate_declaration(self, alias, indent):
        """The C# declaration of a named delegate type: an alias of a callback marked QV_DELEGATE."""
        place = where_of(alias)
        signature = delegate_signature(alias)
        self.delegate_type(signature.get_result(), list(signature.argument_types()), place)  # Pending unless carried.
        return delegate_text(alias, indent, lambda type_: self.map(type_, place).cs)

    @staticmethod
    def routine(result):
        """A script iterator runs as a routine; a routine reaches scripts as an iterator that they start or yield."""
        name = "System.Collections.IEnumerator"
        if result:
            return Crossing(name, name, "MonoObject*", "", "::qv::runtime::RoutineToScript({0})")
        return Crossing(name, name, "MonoObject*", "::qv::runtime::ScriptRoutine({0})", "")

    @staticmethod
    def record(name, native):
        return Crossing(name, f"ref {name}", f"const {native}*", "(*{0})", "{0}", "ref {0}", record=native)

    def map(self, type_, where, result=False):
        """The crossing of a parameter's or result's type; raises Unbindable or Pending."""
        alias = named_delegate(type_)
        if alias is not None:
            signature = alias.underlying_typedef_type.get_canonical().get_template_argument_type(0)
            return self.callback(signature.get_canonical(), where, result, cs_name(alias))
        standard = standard_delegate(type_)
        if standard is not None:
            canonical = type_.get_pointee() if type_.kind == K.LVALUEREFERENCE else type_
            signature = canonical.get_canonical().get_template_argument_type(0).get_canonical()
            arguments = [self.map(argument, where).cs for argument in signature.argument_types()]
            return self.callback(signature, where, result, f"{standard}<{', '.join(arguments)}>")
        shared = faces.crossing(self, type_, where, result)
        if shared:
            return shared
        if type_.kind == K.LVALUEREFERENCE:
            pointee = type_.get_pointee()
            declaration = pointee.get_canonical().get_declaration()
            if pointee.get_canonical().get_num_template_arguments() > 0 and self.is_bound_class(declaration):
                raise Pending(f"the generic class {pointee.spelling}")
            if self.is_bound_class(declaration):
                native = cpp_name(declaration)
                crossing = self.object(declaration, result)
                crossing.to_native = f"::qv::runtime::Required<{native}>({{0}}, \"{{1}}\")"
                crossing.to_script = "::qv::runtime::WrapperOf(&{0})"
                crossing.cs_in = "Engine.NativeObject.Required({0}, \"{1}\")"
                return crossing
            if pointee.is_const_qualified():
                return self.map(pointee, where, result)
            raise Pending(f"a reference to {pointee.spelling}")
        if type_.kind in (K.POINTER, K.RVALUEREFERENCE):
            raise Unbindable(where, f"{type_.spelling} is a raw pointer or reference; mark it QV_NATIVE")
        canonical = type_.get_canonical()
        if canonical.kind == K.VOID:
            return Crossing("void", "void", "void", "", "")
        number = NUMBERS.get((canonical.kind, canonical.get_size()))
        if number:
            cs, native = number
            if cs == "bool":
                return Crossing("bool", "bool", "MonoBoolean", "({0} != 0)", "static_cast<MonoBoolean>({0})")
            return Crossing(cs, cs, native, "{0}", "{0}")
        if canonical.kind == K.ENUM:
            declaration = canonical.get_declaration()
            if not self.is_bound_enum(declaration):
                raise Pending(f"the unmarked enum {type_.spelling}")
            underlying = NUMBERS[(declaration.enum_type.get_canonical().kind,
                                  declaration.enum_type.get_canonical().get_size())]
            name = cs_name(declaration)
            return Crossing(name, name, underlying[1], f"static_cast<{cpp_name(declaration)}>({{0}})",
                            f"static_cast<{underlying[1]}>({{0}})")
        if canonical.kind != K.RECORD:
            raise Pending(f"the type {type_.spelling}")
        declaration = canonical.get_declaration()
        template = declaration.spelling
        vector = GLM.fullmatch(canonical.spelling.removeprefix("const "))
        if vector:
            name = "Engine.Quaternion" if vector.group(1) == "qua" else f"Engine.Vector{vector.group(2)}"
            native = "glm::quat" if vector.group(1) == "qua" else f"glm::vec{vector.group(2)}"
            return self.record(name, native)
        if is_bound_record(declaration):
            return record_crossing(self, declaration)
        if template in ("Out", "InOut") and qualified(declaration) == ["qv", template] and not result:
            return out_crossing(self, canonical.get_template_argument_type(0), template == "InOut", where)
        if template in NEVER:
            raise Unbindable(where, f"{type_.spelling} is {NEVER[template]}; mark it QV_NATIVE")
        if template == "Value" and qualified(declaration) == ["qv", "Value"]:
            return Crossing("object", "object", "MonoObject*", "::qv::runtime::FromScriptObject({0})",
                            "::qv::runtime::ToScriptObject({0})")
        if template == "Callback":
            return self.callback(canonical.get_template_argument_type(0), where, result)
        if template == "Routine" and qualified(declaration) == ["qv", "engine", "Routine"]:
            return self.routine(result)
        if template in ("basic_string", "basic_string_view"):
            if canonical.get_template_argument_type(0).get_canonical().kind == K.CHAR16:
                return Crossing("string", "string", "MonoString*", "::qv::runtime::FromScript16({0})",
                                "::qv::runtime::ToScript16({0})")
            if canonical.get_template_argument_type(0).get_canonical().kind != K.CHAR_S:
                raise Pending(f"UTF-16 text {type_.spelling}")
            return Crossing("string", "string", "MonoString*", "::qv::runtime::FromScript({0})",
                            "::qv::runtime::ToScript({0})")
        if template == "optional":
            inner = canonical.get_template_argument_type(0).get_canonical()
            if inner.get_declaration().spelling == "basic_string":
                return Crossing("string", "string", "MonoString*", "::qv::runtime::OptionalFromScript({0})",
                                "::qv::runtime::OptionalToScript({0})")
            if inner.kind in NUMBER_TYPES:
                return optional_number(self, inner, where)
            raise Pending(f"the optional {type_.spelling}")
        if template == "Ref":
            target_type = canonical.get_template_argument_type(0).get_canonical()
            generic = generics.crossing(self, target_type, where, result)
            if generic:
                return generic
            if target_type.get_num_template_arguments() > 0:
                raise Pending(f"the generic class {target_type.spelling}")
            target = target_type.get_declaration()
            if target.spelling == "Object" and qualified(target) == ["qv", "Object"]:
                if result:
                    return Crossing("Engine.NativeObject", "Engine.NativeObject", "MonoObject*", "", "::qv::runtime::WrapperOf({0})",
                                    is_object=True)
                return Crossing("Engine.NativeObject", "IntPtr", "::qv::Object*", "::qv::Ref<::qv::Object>({0})", "",
                                "Engine.NativeObject.Of({0})", is_object=True)
            if qualified(target) == ["qv", "Type"]:
                return type_reference_crossing()
            if self.is_bound_class(target):
                return self.object(target, result)
            seen_as = registered_as(target)
            if seen_as is not None:
                # Scripts meet an object of a registered class as its nearest bound base.
                self.use_file(target.get_definition())
                crossing = self.object(seen_as, result)
                if not result:
                    crossing.to_native = f"::qv::runtime::Optional<{cpp_name(target)}>({{0}})"
                return crossing
            if is_bound_interface(target):
                return interface_crossing(self, target, result)
            raise Pending(f"a reference to the unbound class {target.spelling}")
        if template in ("vector", "span") and result:
            element = canonical.get_template_argument_type(0).get_canonical()
            if element.kind == K.RECORD and element.get_declaration().spelling == "Ref":
                target = element.get_template_argument_type(0).get_canonical().get_declaration()
                if self.is_bound_class(target):
                    self.use(target)
                    name = cs_name(target)
                    return Crossing(f"{name}[]", f"{name}[]", "MonoArray*", "",
                                    f"::qv::runtime::WrapperArray({{0}}, \"{name}\")")
            raise Pending(f"the sequence {type_.spelling}")
        special = special_crossing(self, canonical, declaration, result)
        if special:
            return special
        raise Pending(f"the type {type_.spelling}")


def registered_as(target):
    """The bound class of objects that scripts see an object of a registered class as, or None for another class."""
    from registered import is_registered, nearest_bound_base
    definition = target.get_definition()
    if definition is None or not is_registered(definition):
        return None
    return nearest_bound_base(definition)


import generics  # noqa: E402
from interfaces import interface_crossing, is_bound_interface  # noqa: E402
from shapes import (NUMBER_TYPES, derives_from_object, is_bound_record, is_bound_type, is_nested, optional_number,
                    outermost, out_crossing, record_crossing,  # noqa: E402
                    special_crossing, type_reference_crossing)
