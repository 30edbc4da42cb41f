"""How the thunks are named: after their class and member, so that a native backtrace or a script's stack trace through
a binding says what it was calling.

The C# extern of a member is `_Member` in its class (`_HandleLog`, `_get_Instance`, `_new`, `_op_Addition`), and the
native thunk is the class's runtime name joined to it (`OutLog_HandleLog`, `Outer_Inner_get_Size`,
`TableEnumerator_1_MoveNext`). A member's leading underscores move to its end, so that the field `_size` (`size_`)
and the property `Size` stay apart from each other and from the accessors. An overload, or a name that would otherwise
be taken twice, has the suffix `_2`, `_3`, ... in the order of the header."""
import re

# The names that C# gives the operators it lets a class declare.
OPERATORS = {"+": "op_Addition", "-": "op_Subtraction", "*": "op_Multiply", "/": "op_Division", "==": "op_Equality",
             "!=": "op_Inequality", "implicit": "op_Implicit"}


def identifier(text):
    """A valid C and C# identifier of any text: other characters become "_", without doubles (reserved in C++) and
    without a leading one."""
    return re.sub(r"_{2,}", "_", re.sub(r"[^A-Za-z0-9_]", "_", text)).lstrip("_") or "_"


def named(spelling, prefix=None):
    """A member's part of its thunk's name, after `prefix` (`get`, `set`, `add`, `remove`) if there is one."""
    stripped = spelling.lstrip("_")
    part = stripped + "_" * (len(spelling) - len(stripped))
    return f"{prefix}_{part}" if prefix else part


def accessor(cursor, marks, result_void):
    """What a method's thunk is named after: `get_X` or `set_X` for a property's or indexer's accessor, else the
    method's own name."""
    if marks & {"qv::property", "qv::indexer"}:
        return named(cursor.spelling, "set" if result_void else "get")
    return named(cursor.spelling)


class Names:
    """The names that one generated file has handed out: the C# externs of each class, and the file's thunks."""

    def __init__(self):
        self.externs = {}
        self.symbols = set()

    def take(self, owner, member):
        """The C# extern and the native thunk of `member` of the class whose runtime name is `owner`."""
        taken = self.externs.setdefault(owner, set())
        base = "_" + identifier(member)
        name, suffix = base, 1
        while name in taken:
            suffix += 1
            name = f"{base.rstrip('_')}_{suffix}"
        taken.add(name)
        symbol = identifier(f"{owner}{name}")
        unique, suffix = symbol, 1
        while unique in self.symbols:
            suffix += 1
            unique = f"{symbol.rstrip('_')}_{suffix}"
        self.symbols.add(unique)
        return name, unique

    def reserve(self, owner, names):
        """Keeps the class's own member names from its externs."""
        self.externs.setdefault(owner, set()).update(names)
