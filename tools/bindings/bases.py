"""Class-level shapes: the members that a class takes from its generic bases.

A class that derives from a marked class template (`Singleton<T>`, `CSGameMgrBase<T>`, `TableManager_Main<F, R, M>`,
...) gets that template's public members as its own, with the template's parameters standing for the class's
arguments: `ItemTableManager.Instance` is an `ItemTableManager`. libclang lists a template's members only on the
template, where their types depend on its parameters. So the header is parsed once more with an alias for each such
type, its parameters spelled out, and the members cross as the types that the aliases name.
"""
import re
from pathlib import Path

import clang.cindex as ci

from crossings import Pending, qualified

C = ci.CursorKind
K = ci.TypeKind

PROBE = "qv_generic_base_probe_"


class Resolved:
    """The types of the generic bases' members of one header, as the derived classes see them."""

    def __init__(self):
        self.types = {}  # (class USR, template USR, spelling) -> the type, once the probes have parsed.
        self.names = {}  # the same key -> the probe's alias name


RESOLVED = Resolved()


def generic_bases(cursor, substitution):
    """The marked class templates that `cursor` derives from directly, each with what its parameters stand for."""
    from model import MAPPER
    for child in cursor.get_children():
        if child.kind != C.CXX_BASE_SPECIFIER:
            continue
        type_ = child.type.get_canonical() if child.type.get_canonical().kind == K.RECORD else child.type
        count = type_.get_num_template_arguments()
        if count <= 0:
            continue
        template = type_.get_declaration()
        if template.kind != C.CLASS_TEMPLATE:
            template = ci.conf.lib.clang_getSpecializedCursorTemplate(template)
        if template is None or template.kind != C.CLASS_TEMPLATE or qualified(template)[:1] != ["qv"]:
            continue
        if MAPPER.marked.get(template.spelling, ("",))[0] != "generic class":
            continue
        parameters = [c.spelling for c in template.get_children() if c.kind == C.TEMPLATE_TYPE_PARAMETER]
        if len(parameters) != count:
            continue
        arguments = []
        for index in range(count):
            argument = type_.get_template_argument_type(index)
            # A base of a template names the outer template's parameters.
            arguments.append(substitution.get(argument.spelling, argument) if substitution else argument)
        yield template, dict(zip(parameters, arguments))


def all_generic_bases(cursor):
    """Every generic base of the class, nearest first, with what the parameters of each stand for."""
    found = []
    pending = list(generic_bases(cursor, None))
    while pending:
        template, substitution = pending.pop(0)
        found.append((template, substitution))
        pending += list(generic_bases(template, substitution))
    return found


def public_members(template):
    return [c for c in template.get_children() if c.access_specifier == ci.AccessSpecifier.PUBLIC
            and c.kind in (C.CXX_METHOD, C.CONVERSION_FUNCTION, C.FIELD_DECL, C.VAR_DECL)]


def member_types(member):
    if member.kind in (C.CXX_METHOD, C.CONVERSION_FUNCTION):
        return [member.result_type] + [argument.type for argument in member.get_arguments()]
    return [member.type]


def mentions(substitution, spelling):
    return any(re.search(rf"\b{re.escape(name)}\b", spelling) for name in substitution)


def spelled(type_):
    """A concrete type as C++ at namespace scope spells it."""
    text = type_.get_canonical().spelling
    return "::" + text if re.match(r"(const\s+)?[A-Za-z_]\w*::", text) and not text.startswith("const") else text


def resolve_generic_bases(unit, header, marked_classes):
    """Parses the header again with an alias for each dependent type of the generic bases' members of its classes.

    Gives the unit to bind from: the cursors of the first parse are gone once it is parsed again."""
    RESOLVED.types.clear()
    RESOLVED.names.clear()
    probes = []
    for cursor in marked_classes(unit):
        for template, substitution in all_generic_bases(cursor):
            for member in public_members(template):
                for type_ in member_types(member):
                    if not mentions(substitution, type_.spelling):
                        continue
                    key = (cursor.get_usr(), template.get_usr(), type_.spelling)
                    if key in RESOLVED.names:
                        continue
                    text = type_.spelling
                    for name, actual in substitution.items():
                        text = re.sub(rf"\b{re.escape(name)}\b", spelled(actual).replace("\\", r"\\"), text)
                    name = f"{PROBE}{len(RESOLVED.names)}"
                    RESOLVED.names[key] = name
                    space = "::".join(qualified(template)[:-1])
                    probes.append(f"namespace {space} {{ using {name} = {text}; }}\n")
    if not probes:
        return unit
    text = Path(header).read_text() + "\n" + "".join(probes)
    unit.reparse(unsaved_files=[(str(header), text)])
    aliases = {}
    spaces = [unit.cursor]
    while spaces:
        for cursor in spaces.pop().get_children():
            if cursor.kind == C.NAMESPACE:
                spaces.append(cursor)
            elif cursor.kind == C.TYPE_ALIAS_DECL and cursor.spelling.startswith(PROBE):
                aliases[cursor.spelling] = cursor.underlying_typedef_type
    for key, name in RESOLVED.names.items():
        type_ = aliases.get(name)
        if type_ is not None and type_.get_canonical().kind != K.INVALID:
            RESOLVED.types[key] = type_
    return unit


def bind_generic_bases(binder):
    """Binds the public members of the generic bases of the binder's class, nearest first, as the class's own."""
    from model import is_override
    if binder.is_record or not binder.is_object:
        return
    # A public override leaves the base's member to be bound; one made private or protected hides it, as in C++.
    seen = {member.spelling for member in binder.cursor.get_children()
            if member.access_specifier in (ci.AccessSpecifier.PRIVATE, ci.AccessSpecifier.PROTECTED)
            or (member.access_specifier == ci.AccessSpecifier.PUBLIC and not is_override(member))}
    for template, substitution in all_generic_bases(binder.cursor):
        public = public_members(template)
        binder.substitution = (binder.cursor.get_usr(), template.get_usr(), substitution)
        try:
            for member in public:
                # What the class declares, or a nearer base, hides the base's member of that name.
                if member.spelling in seen or is_override(member):
                    continue
                binder.bind_member(member, False)
        finally:
            binder.substitution = None
        seen |= {member.spelling for member in public}


def substituted(context, type_):
    """The concrete type that a generic base's member type stands for in the class being bound."""
    class_usr, template_usr, substitution = context
    if not mentions(substitution, type_.spelling):
        return type_
    resolved = RESOLVED.types.get((class_usr, template_usr, type_.spelling))
    if resolved is None:
        raise Pending(f"the generic base's type {type_.spelling}")
    return resolved


def substituted_crossing(context, type_, place, result):
    from model import MAPPER
    return MAPPER.map(substituted(context, type_), place, result)


def substituted_spelling(context, type_):
    return substituted(context, type_).get_canonical().spelling
