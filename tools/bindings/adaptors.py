"""The native adaptors of the classes that scripts may derive from.

For a component class marked QV_EXTENSIBLE, the generated code holds an adaptor class derived from it: it carries the
script object, and each of its public virtual operations runs the script class's method of the same name and parameter
count when the class has one, unless that method is running already (so `base.Operation()` reaches the native one).
A script class that derives from the bound class is attached as that adaptor.
"""
import clang.cindex as ci

from crossings import Pending, TypeMapper, qualified

C = ci.CursorKind

# The names that the client's tables give these adaptors; any other is the class's name and "Adapter".
ADAPTOR_NAMES = {
    "ScrollView": "UIScrollViewAdapter", "Slider": "UISliderAdapter", "CenterOnChild": "UICenterOnChildAdapter",
    "SpringPanel": "SpringPanelAdapter", "DragDropItem": "UIDragDropItemAdapter", "Tween": "UITweenerAdapter",
    "Table": "UITableAdapter", "WrapContent": "UIWrapContentAdapter", "BagWrapContent": "BagWrapContentAdaptor",
}


def is_component(cursor, bases):
    for base, _ in bases(cursor):
        if qualified(base) == ["qv", "engine", "Component"] or is_component(base, bases):
            return True
    return False


def overridable(binder, member):
    """Whether a script may take the operation over, and with what types; Pending if they cannot cross."""
    from model import MAPPER, marks
    if member.kind != C.CXX_METHOD or not member.is_virtual_method() or member.is_static_method():
        return False
    if marks(member) & {"qv::native", "qv::property"} or member.spelling.startswith("operator"):
        return False
    if any(child.kind == C.CXX_FINAL_ATTR for child in member.get_children()):
        return False
    types = [argument.type for argument in member.get_arguments()]
    for type_ in types:
        if not TypeMapper.is_callback_value(MAPPER.map(type_, ""), type_):
            raise Pending(f"an overridable operation taking {type_.spelling}")
    result = member.result_type
    crossing = MAPPER.map(result, "", result=True)
    if crossing.cs != "void" and (crossing.record or not TypeMapper.is_callback_value(crossing, result)):
        raise Pending(f"an overridable operation giving {result.spelling}")
    return True


def bind_adaptor(binder):
    """Adds the adaptor of the binder's class to its header's code, if scripts may derive from it."""
    if not binder.scripts_derive() or not binder.is_object or not is_component(binder.cursor, binder.bases):
        return
    native = binder.native
    name = ADAPTOR_NAMES.get(binder.cs_short, f"{binder.cs_short}Adapter")
    operations, table, seen = [], [], set()
    for member in binder.cursor.get_children():
        # What the class leaves to its subclasses must be there too: a script class without it raises.
        protected_pure = (member.access_specifier == ci.AccessSpecifier.PROTECTED and member.kind == C.CXX_METHOD
                          and member.is_pure_virtual_method())
        if member.access_specifier != ci.AccessSpecifier.PUBLIC and not protected_pure:
            continue
        try:
            if not overridable(binder, member):
                continue
        except Pending as reason:
            binder.skip(member, str(reason))
            continue
        arguments = list(member.get_arguments())
        key = (member.spelling, len(arguments))
        if key in seen:
            binder.skip(member, "an overridable operation of the same name and parameter count as another")
            continue
        seen.add(key)
        index = len(table)
        table.append(f'{{"{member.spelling}", {len(arguments)}}}')
        names = [f"a{position}" for position in range(len(arguments))]
        parameters = ", ".join(f"{argument.type.get_canonical().spelling} {names[position]}"
                               for position, argument in enumerate(arguments))
        result = member.result_type.get_canonical().spelling
        constant = " const" if member.is_const_method() else ""
        passed = ", ".join(names)
        fallback = (f"mScript.ThrowMissing({index});" if member.is_pure_virtual_method()
                    else f"return {native}::{member.spelling}({passed});")
        operations.append(f"    {result} {member.spelling}({parameters}){constant} override {{\n"
                          f"        if (auto call = mScript.Begin({index})) return call.Run<{result}>({passed});\n"
                          f"        {fallback}\n    }}\n")
    writer = binder.writer
    overrides = "{}"
    if table:
        overrides = f"k{name}Operations"
        writer.cpp.append(f"const ::qv::runtime::Overridable {overrides}[] = {{{', '.join(table)}}};\n\n")
    writer.cpp.append(
        f"// Where {binder.cs_full} is a script class's base.\n"
        f"class {name} final : public {native}, public ::qv::runtime::ScriptBacked {{\n"
        f"public:\n"
        f"    explicit {name}(const ::qv::runtime::ScriptType& type) : mScript(*this, type, {overrides}) {{}}\n\n"
        f"    const ::qv::runtime::ScriptType& GetScriptType() const override {{ return mScript.GetScriptType(); }}\n"
        f"    _MonoObject* ScriptObject() const override {{ return mScript.ScriptObject(); }}\n"
        f"    std::string ClassName() const override {{ return mScript.GetScriptType().FullName(); }}\n\n"
        + "".join(operations) +
        f"\nprotected:\n"
        f"    void DropReferences() override {{\n"
        f"        {native}::DropReferences();\n"
        f"        mScript.Reset();\n    }}\n\n"
        f"private:\n"
        f"    mutable ::qv::runtime::ScriptOverrides mScript;\n}};\n\n")
    writer.adaptors.append(f'    {{"{binder.cs_full}", "{name}", [](const ::qv::runtime::ScriptType& type) '
                           f'-> ::qv::Ref<::qv::Object> {{ return ::qv::New<{name}>(type); }}}},\n')
