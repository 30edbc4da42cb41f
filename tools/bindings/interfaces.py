"""Native interfaces: marked classes of pure virtual operations only (`IBaseFrame`, `IPathWalker`, `IWeaponData`), which
bound classes implement beside their base.

Scripts see each as a C# interface of its operations and properties. A bound class that implements one names it among
its bases and has its operations as public members, whose internal calls go through the interface, so that the native
override runs; its subclasses inherit them. A reference to an interface crosses as the wrapper of the object behind it.
"""
import re

import clang.cindex as ci

from crossings import Pending, cs_name, qualified

C = ci.CursorKind

# A bound method's C# text: what comes before its body is the interface's signature.
METHOD = re.compile(r"^(\s*)public (.*?\)) \{ .* \}$")


def _marks(cursor):
    return {child.spelling for child in cursor.get_children() if child.kind == C.ANNOTATE_ATTR}


def is_bound_interface(declaration):
    """A marked class without bases or fields whose instance operations are all pure virtual."""
    if declaration is None or declaration.kind != C.CLASS_DECL or qualified(declaration)[:1] != ["qv"]:
        return False
    definition = declaration.get_definition()
    if definition is None or "qv::script" not in _marks(definition):
        return False
    children = list(definition.get_children())
    if any(child.kind in (C.CXX_BASE_SPECIFIER, C.FIELD_DECL) for child in children):
        return False
    operations = [child for child in children if child.kind == C.CXX_METHOD and not child.is_static_method()]
    return bool(operations) and all(operation.is_pure_virtual_method() for operation in operations)


def interface_crossing(mapper, declaration, result):
    """`Ref<I>` of a bound interface: the wrapper of the object, which implements the C# interface."""
    crossing = mapper.object(declaration, result)
    if not result:
        crossing.cs_in = "Engine.NativeObject.OfInterface({0})"
    return crossing


def operations(writer, indent, interface, runtime_name, extended=False):
    """The interface's public members bound as members of the class whose internal calls are `runtime_name`'s: a
    binder with their C# texts and properties. Where scripts derive from that class (`extended`), they are virtual
    there, as the class's own operations are, and a script's `base.Operation()` reaches the native one."""
    from model import ClassBinder
    helper = ClassBinder(writer, interface.get_definition(), indent)
    helper.runtime_name = runtime_name
    helper.is_object = True
    helper.implementer_extended = extended
    for member in helper.cursor.get_children():
        if member.access_specifier == ci.AccessSpecifier.PUBLIC and member.kind == C.CXX_METHOD:
            helper.bind_member(member, False)
    return helper


def bind_interfaces(binder):
    """Gives the binder's class the operations of the interfaces that it implements directly, and names them."""
    from model import where
    if binder.is_record or not binder.is_object:
        return
    for base, _ in binder.bases(binder.cursor):
        if not is_bound_interface(base):
            continue
        # What the interface leaves out is listed once, with the interface itself.
        listed = len(binder.writer.pending)
        helper = operations(binder.writer, binder.indent, base, binder.runtime_name, binder.scripts_derive())
        del binder.writer.pending[listed:]
        clashes = sorted(set(helper.properties) & (set(binder.properties) | binder.names)
                         | helper.names & set(binder.properties))
        if clashes:
            binder.writer.pending.append(f"{where(binder.cursor)}: {binder.cs_full}: the interface {base.spelling}, "
                                         f"whose {', '.join(clashes)} the class binds otherwise")
            continue
        binder.members += helper.members
        binder.properties.update(helper.properties)
        binder.names |= helper.names
        binder.interfaces.append(cs_name(base))


def interface_text(binder):
    """The C# interface of the binder's class; its members' internal calls are those of the implementing classes."""
    from model import Writer, documentation
    # A writer of its own: the interface's declaration has no internal calls.
    helper = operations(Writer(""), binder.indent, binder.cursor, binder.runtime_name)
    indent = binder.indent + "    "
    lines = []
    for text in helper.members:
        if " static extern " in text:
            continue
        doc, _, code = text.rstrip("\n").rpartition("\n")
        found = METHOD.match(code)
        if not found:
            raise Pending("an interface operation whose form has no signature")
        lines.append(f"{doc + chr(10) if doc else ''}{indent}{found.group(2)};\n")
    for name, entry in helper.properties.items():
        if "type" not in entry:
            continue
        accessors = " ".join(accessor for accessor, key in (("get;", "get"), ("set;", "set"))
                             if key in entry or (key == "get" and "get_block" in entry))
        lines.append(f"{entry['doc']}{indent}{entry['type']} {name} {{ {accessors} }}\n")
    binder.writer.pending += helper.writer.pending
    body = f"{documentation(binder.cursor, binder.indent)}{binder.indent}public interface {binder.cs_short} {{\n"
    body += "".join(lines) + f"{binder.indent}}}\n"
    space = ".".join(binder.cs_full.split(".")[:-1])
    binder.writer.cs.append((f"namespace {space} {{\n\n{body}\n}}\n" if space else body) + "\n")
