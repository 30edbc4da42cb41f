"""How the containers cross: a container is shared by identity through its generic face (Engine.List<T>, Map<K,V>,
...), and a sequence that is a copy (a span or vector) crosses as a C# array.

Each instantiation that a signature names gets its table of operations once, whichever headers name it: the generated
file adds it by name, and the table itself is a template, so that the linker keeps one."""
import clang.cindex as ci

K = ci.TypeKind

# The C++ containers, by their qualified template names, and the faces that scripts see.
FACES = {
    ("qv", "List"): "Engine.List",
    ("qv", "Array"): "Engine.Array",
    ("qv", "Set"): "Engine.Set",
    ("qv", "Dictionary"): "Engine.Dictionary",
    ("qv", "CSBetterList"): "CSBetterList",
    ("qv", "CSBetterQueue"): "CSBetterQueue",
    ("qv", "Map"): "Map",
    ("qv", "CSBetterDic"): "CSBetterDic",
    ("qv", "MultiDictionary"): "MultiDictionary",
}

# The faces whose containers hold containers of their own, and have their tables apart.
HOLDERS = {"CSBetterDic", "MultiDictionary"}

# The runtime's names of the C# number types, for the faces' reflection names.
SYSTEM = {"bool": "System.Boolean", "char": "System.Char", "sbyte": "System.SByte", "byte": "System.Byte",
          "short": "System.Int16", "ushort": "System.UInt16", "int": "System.Int32", "uint": "System.UInt32",
          "long": "System.Int64", "ulong": "System.UInt64", "float": "System.Single", "double": "System.Double",
          "string": "System.String", "object": "System.Object"}


class Element:
    """An element type as scripts spell it, and as the runtime's reflection names it."""

    def __init__(self, cs, reflection):
        self.cs = cs
        self.reflection = reflection


def qualified_template(type_):
    from crossings import qualified
    declaration = type_.get_canonical().get_declaration()
    if declaration.kind == ci.CursorKind.NO_DECL_FOUND:
        return None
    return tuple(qualified(declaration))


def container(type_):
    """The face of a container type, and its type arguments; None for any other type."""
    canonical = type_.get_canonical()
    if canonical.kind != K.RECORD:
        return None
    face = FACES.get(qualified_template(canonical))
    if not face:
        return None
    arguments = [canonical.get_template_argument_type(i) for i in range(canonical.get_num_template_arguments())]
    return face, arguments


def container_sequence(type_):
    """Whether the type, or the type that a const reference names, is a span or a vector: a copy for scripts."""
    if type_.kind == K.LVALUEREFERENCE:
        type_ = type_.get_pointee()
    return qualified_template(type_.get_canonical()) in (("std", "span"), ("std", "vector"))


def native_spelling(type_):
    return type_.get_canonical().spelling.replace("const ", "")


def element(mapper, type_, where):
    """How a container's element crosses; Pending unless it is a number, text, object, record or container."""
    from crossings import Pending
    canonical = type_.get_canonical()
    declaration = canonical.get_declaration()
    template = declaration.spelling
    if template == "optional" or template == "Callback":
        raise Pending(f"a collection of {type_.spelling}")
    if template == "Ref":
        target = canonical.get_template_argument_type(0)
        inner = container(target)
        if inner:
            face = face_of(mapper, target, where)
            return Element(face.cs, face.reflection)
    if template == "Ref":
        target = canonical.get_template_argument_type(0).get_canonical().get_declaration()
        if target.semantic_parent.kind in (ci.CursorKind.CLASS_DECL, ci.CursorKind.STRUCT_DECL):
            crossing = mapper.map(type_, where)
            if not crossing.is_object:
                raise Pending(f"a collection of the nested class {target.spelling}")
            return Element(crossing.cs, reflection_name(target))
    crossing = mapper.map(type_, where)
    if crossing.record and not plain(canonical):
        raise Pending(f"a collection of {type_.spelling}, which is no plain record")
    if crossing.cs in SYSTEM:
        if canonical.kind == K.RECORD and template not in ("basic_string", "Value"):
            raise Pending(f"a collection of {type_.spelling}")
        return Element(crossing.cs, SYSTEM[crossing.cs])
    if crossing.is_object or crossing.record or canonical.kind == K.ENUM:
        # A record or enum nested in a class is not named as scripts spell it.
        from shapes import is_nested
        nested = canonical.kind in (K.RECORD, K.ENUM) and is_nested(declaration)
        return Element(crossing.cs, reflection_name(declaration) if nested else crossing.cs)
    if crossing.boxed:
        return Element(crossing.cs, reflection_name(declaration))
    if crossing.cs == "System.DateTime":
        return Element(crossing.cs, crossing.cs)
    raise Pending(f"a collection of {type_.spelling}")


def reflection_name(declaration):
    """A bound type as the runtime's reflection names it, in a face's or generic class's name: a type nested in a class
    is Outer+Inner, at every level of nesting."""
    from crossings import cs_name
    from shapes import is_nested
    parts = cs_name(declaration).split(".")
    depth = 0
    while is_nested(declaration):
        depth += 1
        declaration = declaration.semantic_parent
    outside = ".".join(parts[:len(parts) - depth - 1])
    inside = "+".join(parts[len(parts) - depth - 1:])
    return f"{outside}.{inside}" if outside else inside


def plain(type_):
    """Whether a record holds only numbers and records of numbers, so that it crosses by copying its bytes."""
    from crossings import GLM
    from shapes import MATRIX
    canonical = type_.get_canonical()
    if canonical.kind == K.RECORD:
        if GLM.fullmatch(canonical.spelling.removeprefix("const ")) or MATRIX.fullmatch(
                canonical.spelling.removeprefix("const ")):
            return True
        fields = list(canonical.get_fields())
        return bool(fields) and all(plain(field.type) for field in fields)
    return canonical.kind == K.ENUM or canonical.kind in NUMBER_KINDS


NUMBER_KINDS = {K.BOOL, K.CHAR16, K.SCHAR, K.UCHAR, K.SHORT, K.USHORT, K.INT, K.UINT, K.LONG, K.ULONG, K.LONGLONG,
                K.ULONGLONG, K.FLOAT, K.DOUBLE}


class Face:
    def __init__(self, cs, reflection, native):
        self.cs = cs
        self.reflection = reflection
        self.native = native


def face_of(mapper, type_, where):
    """The face of a container type, whose table the current header adds."""
    face, arguments = container(type_)
    elements = [element(mapper, argument, where) for argument in arguments]
    cs = f"{face}<{', '.join(e.cs for e in elements)}>"
    reflection = f"{face}`{len(elements)}[{','.join(f'[{e.reflection}]' for e in elements)}]"
    native = native_spelling(type_)
    mapper.faces[native] = reflection
    mapper.includes.add("runtime/keyed_faces.h" if face in HOLDERS else "runtime/faces.h")
    return Face(cs, reflection, native)


def crossing(mapper, type_, where, result):
    """The crossing of a container or of a copied sequence; None for any other type."""
    from crossings import Crossing, Pending
    reference = type_.kind == K.LVALUEREFERENCE
    target = type_.get_pointee() if reference else type_
    canonical = target.get_canonical()
    if canonical.kind != K.RECORD:
        return None
    template = canonical.get_declaration().spelling
    if template == "Ref" and not reference or template == "Ref" and target.is_const_qualified():
        inner = canonical.get_template_argument_type(0)
        if not container(inner):
            return None
        face = face_of(mapper, inner, where)
        if result:
            return Crossing(face.cs, face.cs, "MonoObject*", "", f"::qv::runtime::FaceResult<{face.native}>({{0}})",
                            is_object=True)
        return Crossing(face.cs, "IntPtr", "::qv::Object*",
                        f"::qv::runtime::FaceArgument<{face.native}>({{0}}, \"{{1}}\", false)", "",
                        "Engine.NativeObject.Of({0})", is_object=True)
    if container(target):
        face = face_of(mapper, target, where)
        if result:
            if not reference:
                raise Pending(f"the collection {target.spelling} held by value")
            return Crossing(face.cs, face.cs, "MonoObject*", "", f"::qv::runtime::FaceOfResult({{0}})",
                            is_object=True)
        if not reference:
            raise Pending(f"the collection {target.spelling} held by value")
        return Crossing(face.cs, "IntPtr", "::qv::Object*",
                        f"*::qv::runtime::FaceArgument<{face.native}>({{0}}, \"{{1}}\", true)", "",
                        "Engine.NativeObject.Required({0}, \"{1}\")", is_object=True)
    if template in ("span", "vector") and (not reference or target.is_const_qualified()):
        return sequence(mapper, canonical, where, result)
    return None


def sequence(mapper, canonical, where, result):
    """A span or vector, which crosses as a C# array: a copy each way."""
    from crossings import Crossing, Pending
    item = canonical.get_template_argument_type(0)
    if item.get_canonical().get_declaration().spelling == "Ref" and result:
        return None  # The generator's own arrays of wrappers.
    # Every element is converted, so a span of constants is a span of its element type.
    element_type = item.get_canonical()
    if element_type.is_const_qualified():
        spelled = element_type.spelling.replace("const ", "")
    else:
        spelled = element_type.spelling
    try:
        crossed = element(mapper, item, where)
    except Pending:
        raise Pending(f"the sequence {canonical.spelling}")
    cs = f"{crossed.cs}[]"
    mapper.includes.add("runtime/faces.h")
    if result:
        return Crossing(cs, cs, "MonoArray*", "", f"::qv::runtime::ArrayResult<{spelled}>({{0}}, \"{crossed.reflection}\")")
    return Crossing(cs, cs, "MonoArray*", f"::qv::runtime::ArrayArgument<{spelled}>({{0}})", "")


def registrations(mapper):
    """The generated file's additions of the tables of the instantiations that it names."""
    if not mapper.faces:
        return ""
    lines = "".join(f'    ::qv::runtime::AddFace<{native}>("{reflection}"),\n'
                    for native, reflection in sorted(mapper.faces.items()))
    return f"namespace {{\n\n[[maybe_unused]] const bool kFaces = (\n{lines}    true);\n\n}}  // namespace\n"


def field_shape(type_, mapper, element_shape, copied=False):
    """The type registry's shape of a collection field, from its elements'; None for any other field, or for one whose
    elements have no shape.

    A shared container (`Ref<Dictionary<K, V>>`, `Ref<CSBetterList<T>>`, ...) or a vector held by value reads as a
    list of its elements, a keyed one's as a list of key-value records. A span has a shape only where it is `copied`
    to and from a vector, as a stored property's is."""
    from crossings import Pending, Unbindable
    collection = held_collection(type_, mapper, copied)
    if collection is None:
        return None
    native, cs, arguments = collection
    try:
        shapes = [element_shape(argument, mapper.map(argument, "")) for argument in arguments]
        names = [mapper.map(argument, "").cs for argument in arguments]
    except (Pending, Unbindable):  # An element that has no crossing has no shape either.
        return None
    if None in shapes:
        return None
    element = shapes[0]
    if len(shapes) == 2:
        key, value = (native_spelling(argument) for argument in arguments)
        element = (f'::qv::runtime::PairShape<{key}, {value}>('
                   f'"System.Collections.Generic.KeyValuePair<{names[0]}, {names[1]}>", {shapes[0]}, {shapes[1]})')
    return f'::qv::runtime::SequenceShape<{native}>("{cs}", {element})'


def held_collection(type_, mapper, copied):
    """A field's collection: its C++ type, its name for scripts and its type arguments; None for any other type."""
    from crossings import Pending, Unbindable
    canonical = type_.get_canonical()
    declaration = canonical.get_declaration()
    if declaration.spelling == "Ref" and canonical.get_num_template_arguments() == 1:
        target = canonical.get_template_argument_type(0)
        found = container(target)
        if not found:
            return None
        try:
            face = face_of(mapper, target, "")
        except (Pending, Unbindable):
            return None
        return face.native, face.cs, found[1]
    if qualified_template(canonical) == ("std", "vector") or copied and qualified_template(canonical) == ("std", "span"):
        item = canonical.get_template_argument_type(0)
        try:
            name = element(mapper, item, "").cs
        except (Pending, Unbindable):
            return None
        return f"std::vector<{native_spelling(item)}>", f"{name}[]", [item]
    return None


def property_storage(type_):
    """What a stored property of this type is read into and written from, when that is not the type itself: a span
    property is copied to and from a vector."""
    canonical = type_.get_canonical()
    if qualified_template(canonical) != ("std", "span"):
        return None
    return f"std::vector<{native_spelling(canonical.get_template_argument_type(0))}>"
