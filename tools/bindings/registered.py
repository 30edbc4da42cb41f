"""Classes that scripts do not see but templates and clones must know: a class marked QV_REGISTERED (the widget
toolkit's sprites, labels and panels) has an entry in the type registry with its public fields and its stored
properties, and no wrapper class. Templates name it as scripts would, and a clone keeps it with what it stores. A
wrapper of such an object is one of its nearest bound base."""
import clang.cindex as ci

from crossings import Pending, Unbindable, cpp_name

C = ci.CursorKind


def _marks(cursor):
    return {child.spelling for child in cursor.get_children() if child.kind == C.ANNOTATE_ATTR}


def is_registered(cursor):
    return cursor.kind in (C.CLASS_DECL, C.STRUCT_DECL) and "qv::registered" in _marks(cursor)


def nearest_base(binder, cursor):
    """The nearest base that the registry lists: a registered class, or a bound class of objects."""
    from model import MAPPER
    for base, type_ in binder.bases(cursor):
        definition = base.get_definition() or base
        if type_.get_num_template_arguments() <= 0 and (
                is_registered(definition) or (MAPPER.is_bound_class(base) and binder.derives_from_object(base))):
            return base
        found = nearest_base(binder, base)
        if found:
            return found
    return None


def nearest_bound_base(cursor):
    """The nearest base that scripts see, a bound class of objects: what a wrapper of the class is one of."""
    from model import MAPPER
    from shapes import base_classes, derives_from_object
    for base, type_ in base_classes(cursor):
        if type_.get_num_template_arguments() <= 0 and MAPPER.is_bound_class(base) and derives_from_object(base):
            return base
        found = nearest_bound_base(base)
        if found:
            return found
    return None


def bind_registered(writer, cursor):
    """The registry's entry of the class: its public fields and stored properties that have shapes."""
    from model import MAPPER, ClassBinder, marks, where
    binder = ClassBinder(writer, cursor, "")
    for member in cursor.get_children():
        if member.access_specifier != ci.AccessSpecifier.PUBLIC or "qv::native" in marks(member):
            continue
        try:
            if member.kind == C.FIELD_DECL:
                binder.table_field(member, MAPPER.map(member.type, where(member)), member.type)
            elif member.kind == C.CXX_METHOD and "qv::property" in marks(member) and not member.is_static_method():
                getter = member.result_type.get_canonical().kind != ci.TypeKind.VOID
                type_ = member.result_type if getter else next(member.get_arguments()).type
                crossing = MAPPER.map(type_, where(member), result=getter)
                binder.stored.setdefault(member.spelling, {})["getter" if getter else "setter"] = (member, crossing)
        except (Pending, Unbindable):
            continue  # Scripts do not see it, and neither do templates.
    binder.table_properties()
    base = nearest_base(binder, cursor)
    fields = "{}"
    if binder.fields:
        fields = f"kFields{len(writer.classes)}"
        writer.cpp.append(f"const ::qv::FieldInfo {fields}[] = {{\n" + "".join(binder.fields) + "};\n\n")
    base_type = f"&typeid({cpp_name(base)})" if base else "nullptr"
    writer.classes.append(f'    {{"{binder.cs_full}", &typeid({binder.native}), &::qv::TypeOf<{binder.native}>, '
                          f"{base_type}, {fields}, false}},\n")
