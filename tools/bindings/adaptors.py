"""The native adaptors of the classes that scripts may derive from.

For a class marked QV_EXTENSIBLE, the generated code holds an adaptor class derived from it: it carries the script
object, and each of its public virtual operations (its own and those of its bound bases, virtual properties included;
for the widgets and lists, only those that FORWARDED names) runs the script class's method of the same name and parameter count when the class has one, unless that method is
running already (so `base.Operation()` reaches the native one).

A script class that derives from a bound component class is attached as that adaptor. A script class that derives from
another bound class is made with `new`: the bound class's constructor gives the script object a new adaptor, whose
count the script object owns. The script object lives while scripts reach it or native code holds the adaptor.

Such an adaptor of a class that has no operation named Dispose is also disposable: native code that disposes what it
keeps (a pool, say) runs the script class's "Dispose", and nothing if it has none.
"""
import clang.cindex as ci

import faces
from crossings import Pending, TypeMapper, qualified

C = ci.CursorKind

# The names that the client's tables give these adaptors; any other is the class's name and "Adapter".
ADAPTOR_NAMES = {
    "ScrollView": "UIScrollViewAdapter", "Slider": "UISliderAdapter", "CenterOnChild": "UICenterOnChildAdapter",
    "SpringPanel": "SpringPanelAdapter", "DragDropItem": "UIDragDropItemAdapter", "Tween": "UITweenerAdapter",
    "Table": "UITableAdapter", "WrapContent": "UIWrapContentAdapter", "BagWrapContent": "BagWrapContentAdaptor",
    "IMessage": "Adapt_IMessage",
}

# Operations whose script method has another name than the operation, as the client's script classes spell it.
SCRIPT_NAMES = {("EnhancelScrollViewItem", "Drag"): "OnDrag"}

# The adaptors of the widgets and lists hand the script class only the operations named here: native code that calls
# any other runs the native operation, also where the script class has a method of the same name and parameter count
# (a script's own method that shares a native name is not taken for an override). What a class leaves to its
# subclasses is handed over all the same, so that a script class can do it. A class not named here hands over all its
# overridable operations.
FORWARDED = {
    "ScrollView": (), "Slider": (), "CenterOnChild": (), "SpringPanel": (), "DragDropItem": (), "Table": (),
    "WrapContent": (), "Tween": (), "LoopRoolScrollViewItem": (), "LoopItemData": (), "MyLoopItemData": (),
    "BagWrapContent": (),
    "EnhancelScrollViewItem": ("Init", "Drag", "SetSpriteDepth"),
    "LoopRoolScrollViewItemDelegate": ("Init", "Drag", "SetSpriteDepth", "OnDestroy"),
    "IMessage": ("MergeFrom", "WriteTo", "CalculateSize"),
}


def forwarded(binder, member):
    """Whether the adaptor hands the operation to the script class."""
    names = FORWARDED.get(binder.cs_short)
    return names is None or member.spelling in names or member.is_pure_virtual_method()


def is_component(cursor, bases):
    for base, _ in bases(cursor):
        if qualified(base) == ["qv", "engine", "Component"] or is_component(base, bases):
            return True
    return False


def overridable(binder, member):
    """Whether a script may take the operation over: None if not, else the C# types of its parameters. Raises Pending
    if its types cannot cross."""
    from model import MAPPER, marks
    if member.kind != C.CXX_METHOD or not member.is_virtual_method() or member.is_static_method():
        return None
    if "qv::native" in marks(member) or member.spelling.startswith("operator"):
        return None
    if any(child.kind == C.CXX_FINAL_ATTR for child in member.get_children()):
        return None
    names = []
    for argument in member.get_arguments():
        crossing = MAPPER.map(argument.type, "")
        if not (TypeMapper.is_callback_value(crossing, argument.type) or is_delegate(crossing)
                or sequence_to_script(argument.type)):
            raise Pending(f"an overridable operation taking {argument.type.spelling}")
        names.append(crossing.cs)
    result = member.result_type
    crossing = MAPPER.map(result, "", result=True)
    if crossing.cs != "void" and not sequence_from_script(result) and (
            crossing.record or not TypeMapper.is_callback_value(crossing, result)):
        raise Pending(f"an overridable operation giving {result.spelling}")
    return names


def is_delegate(crossing):
    return crossing.delegate


def sequence_to_script(type_):
    """For a span or vector parameter: the C++ expression that copies it into a C# array, with {0} the parameter."""
    from model import MAPPER
    if not faces.container_sequence(type_):
        return None
    crossing = MAPPER.map(type_, "", result=True)
    return crossing.to_script if crossing.native == "MonoArray*" else None


def sequence_from_script(type_):
    """For a span or vector result: the C++ expression that copies the script's array, with {0} the array."""
    from model import MAPPER
    if not faces.container_sequence(type_):
        return None
    crossing = MAPPER.map(type_, "")
    return crossing.to_native if crossing.native == "MonoArray*" else None


# How the runtime describes a parameter's type in a signature, where that differs from the C# keyword.
RUNTIME_TYPES = {"short": "int16", "ushort": "uint16", "float": "single"}


def runtime_parameters(names):
    """The parameter types of an overload as the runtime describes its signature; Pending for those it spells apart."""
    described = []
    for name in names:
        element = name.removesuffix("[]")
        if "<" in name or " " in name or "?" in name:
            raise Pending("overridable overloads of the same name and parameter count told apart by generic, optional, "
                          "out or ref parameters")
        described.append(RUNTIME_TYPES.get(element, element) + name[len(element):])
    return ",".join(described)


def script_name(binder, owner, member):
    """The name of the script method that takes the operation over: a property's accessor as C# names it."""
    from model import marks
    if "qv::property" in marks(member):
        return ("set_" if member.result_type.get_canonical().kind == ci.TypeKind.VOID else "get_") + member.spelling
    return SCRIPT_NAMES.get((owner.spelling, member.spelling), member.spelling)


def signature_of(member):
    """An operation's name and parameter types: an override has those of the operation that it overrides."""
    return member.spelling, tuple(native_spelling(argument.type) for argument in member.get_arguments())


def native_spelling(type_):
    return type_.get_canonical().spelling.replace("18446744073709551615", "std::dynamic_extent")


def told_apart(binder, chosen):
    """The chosen operations with the runtime's description of their parameters where overloads share a name and a
    parameter count (None elsewhere), less any that a script's method could not be told apart from another by."""
    shared = {}
    for owner, member, names in chosen:
        key = (script_name(binder, owner, member), len(names))
        shared[key] = shared.get(key, 0) + 1
    described = set()
    for owner, member, names in chosen:
        key = (script_name(binder, owner, member), len(names))
        if shared[key] == 1:
            yield owner, member, None
            continue
        try:
            parameters = runtime_parameters(names)
        except Pending as reason:
            binder.skip(member, str(reason))
            continue
        if (key, parameters) in described:
            binder.skip(member, "an overridable operation that scripts see with the same parameters as another")
            continue
        described.add((key, parameters))
        yield owner, member, parameters


def operation_text(binder, member, index):
    """The adaptor's override of the operation: the script's method when it has its turn, else the native one."""
    arguments = list(member.get_arguments())
    names = [f"a{position}" for position in range(len(arguments))]
    parameters = ", ".join(f"{native_spelling(argument.type)} {names[position]}"
                           for position, argument in enumerate(arguments))
    # A sequence crosses as a C# array, copied before the call.
    passed_to_script = []
    for name, argument in zip(names, arguments):
        copied = sequence_to_script(argument.type)
        passed_to_script.append(copied.format(name) if copied else name)
    result = native_spelling(member.result_type)
    returned = sequence_from_script(member.result_type)
    script_call = f"call.Run<{result}>({', '.join(passed_to_script)})"
    if returned:
        script_call = returned.format(
            f"reinterpret_cast<MonoArray*>(call.Run<MonoObject*>({', '.join(passed_to_script)}))", "result")
    constant = " const" if member.is_const_method() else ""
    passed = ", ".join(names)
    fallback = (f"mScript.ThrowMissing({index});" if member.is_pure_virtual_method()
                else f"return {binder.native}::{member.spelling}({passed});")
    return (f"    {result} {member.spelling}({parameters}){constant} override {{\n"
            f"        if (auto call = mScript.Begin({index})) return {script_call};\n"
            f"        {fallback}\n    }}\n")


def has_member(cursor, bases, name):
    """Whether the class or any of its bases, bound or not, declares a member of that name."""
    return any(child.spelling == name for child in cursor.get_children()) or any(
        has_member(base, bases, name) for base, _ in bases(cursor))


def default_constructible(cursor):
    constructors = [child for child in cursor.get_children() if child.kind == C.CONSTRUCTOR]
    return not constructors or any(
        child.access_specifier != ci.AccessSpecifier.PRIVATE and not list(child.get_arguments())
        and not any(token.spelling == "delete" for token in child.get_tokens()) for child in constructors)


def candidates(binder, cursor):
    """The class's members, then those of its bound bases: an override comes before the operation that it overrides."""
    from model import MAPPER
    yield from ((cursor, member) for member in cursor.get_children())
    for base, type_ in binder.bases(cursor):
        if (type_.get_num_template_arguments() == 0 and MAPPER.is_bound_class(base)
                and qualified(base) != ["qv", "engine", "Component"]):
            yield from candidates(binder, base)


def bind_adaptor(binder):
    """Adds the adaptor of the binder's class to its header's code, if scripts may derive from it."""
    if not binder.scripts_derive() or not binder.is_object or binder.cs_full == "Engine.Component":
        return
    component = is_component(binder.cursor, binder.bases)
    if not component and not default_constructible(binder.cursor):
        binder.skip(binder.cursor, "a class that scripts extend without a constructor of no parameters")
        return
    native = binder.native
    name = ADAPTOR_NAMES.get(binder.cs_short, f"{binder.cs_short}Adapter")
    chosen, seen, undone, done = [], {}, [], set()
    for owner, member in candidates(binder, binder.cursor):
        if member.kind == C.CXX_METHOD and member.is_virtual_method():
            # The class's own members come first, so an operation that it does is done before its base's is met.
            signature = signature_of(member)
            if not member.is_pure_virtual_method():
                done.add(signature)
            elif signature not in done:
                undone.append(member)
        # What the class leaves to its subclasses must be there too: a script class without it raises.
        protected_pure = (member.access_specifier == ci.AccessSpecifier.PROTECTED and member.kind == C.CXX_METHOD
                          and member.is_pure_virtual_method())
        if member.access_specifier != ci.AccessSpecifier.PUBLIC and not protected_pure:
            continue
        if member.kind != C.CXX_METHOD or signature_of(member) in seen:
            continue  # An override, met before the operation that it overrides.
        try:
            names = overridable(binder, member)
        except Pending as reason:
            binder.skip(member, str(reason))
            continue
        if names is None:
            continue
        seen[signature_of(member)] = owner
        if forwarded(binder, member):
            chosen.append((owner, member, names))
    operations, table = [], []
    for owner, member, parameters in told_apart(binder, chosen):
        index = len(table)
        arguments = list(member.get_arguments())
        described = f', "{parameters}"' if parameters is not None else ""
        table.append(f'{{"{script_name(binder, owner, member)}", {len(arguments)}{described}}}')
        operations.append(operation_text(binder, member, index))
    for member in undone:
        if signature_of(member) not in seen:
            # A script class could not do what the class leaves to its subclasses.
            binder.skip(member, "an operation left to subclasses that scripts cannot take over")
            return
    # Native code disposes what is disposable: a script class's own "Dispose", if it has one, which a class that has
    # no operation of that name lets the script do.
    disposable = not component and not has_member(binder.cursor, binder.bases, "Dispose")
    bases = f"public {native}, public ::qv::runtime::ScriptBacked"
    if disposable:
        bases += ", public ::qv::IDisposable"
        operations.append(f"    void Dispose() override {{\n"
                          f"        if (auto call = mScript.Begin({len(table)})) call.Run<void>();\n    }}\n")
        table.append('{"Dispose", 0}')
    writer = binder.writer
    overrides = "{}"
    if table:
        overrides = f"k{name}Operations"
        writer.cpp.append(f"const ::qv::runtime::Overridable {overrides}[] = {{{', '.join(table)}}};\n\n")
    if component:
        made = f"explicit {name}(const ::qv::runtime::ScriptType& type) : mScript(*this, type, {overrides}) {{}}\n\n"
        own = (f"    std::string ClassName() const override {{ return mScript.GetScriptType().FullName(); }}\n\n")
        dropped = (f"\nprotected:\n"
                   f"    void DropReferences() override {{\n"
                   f"        {native}::DropReferences();\n"
                   f"        mScript.Reset();\n    }}\n")
        make = f"[](const ::qv::runtime::ScriptType& type, _MonoObject*) -> ::qv::Ref<::qv::Object> {{ " \
               f"return ::qv::New<{name}>(type); }}"
    else:
        made = (f"{name}(const ::qv::runtime::ScriptType& type, _MonoObject* script)\n"
                f"        : mScript(*this, type, {overrides}, script) {{}}\n\n")
        own, dropped = "", ""
        make = f"[](const ::qv::runtime::ScriptType& type, _MonoObject* script) -> ::qv::Ref<::qv::Object> {{ " \
               f"return ::qv::New<{name}>(type, script); }}"
    writer.cpp.append(
        f"// Where {binder.cs_full} is a script class's base.\n"
        f"class {name} final : {bases} {{\n"
        f"public:\n"
        f"    {made}"
        f"    const ::qv::runtime::ScriptType& GetScriptType() const override {{ return mScript.GetScriptType(); }}\n"
        f"    _MonoObject* ScriptObject() const override {{ return mScript.ScriptObject(); }}\n"
        + own + "".join(operations) + dropped +
        f"\nprivate:\n"
        f"    mutable ::qv::runtime::ScriptOverrides mScript;\n}};\n\n")
    writer.adaptors.append(f'    {{"{binder.cs_full}", "{name}", {make}}},\n')


def constructor_body(binder):
    """What the protected constructor of a class that scripts extend does: a script's `new` gets its adaptor."""
    if binder.cs_full == "Engine.Component" or is_component(binder.cursor, binder.bases):
        return "{}"
    return "{ Engine.Host.Adapt(this); }"
