"""Protocol Buffers (proto3) encoding of plain values, driven by the messages of .proto files.

Only what the client's files use: the scalar types, strings, nested messages and repeated fields, numbers in a repeated
field packed as proto3 writes them. A .proto file is read for its messages and their fields, and with a root folder
for the files that it imports too; options, comments and enums are skipped.
"""

import os
import re
import struct


class SchemaError(Exception):
    pass


VARINT_TYPES = {"int32", "int64", "uint32", "uint64", "bool"}
ZIGZAG_TYPES = {"sint32", "sint64"}
FIXED32_TYPES = {"fixed32", "sfixed32", "float"}
FIXED64_TYPES = {"fixed64", "sfixed64", "double"}
_WIRE_TYPES = {**{kind: 0 for kind in VARINT_TYPES | ZIGZAG_TYPES}, **{kind: 5 for kind in FIXED32_TYPES},
               **{kind: 1 for kind in FIXED64_TYPES}}
SCALARS = VARINT_TYPES | ZIGZAG_TYPES | FIXED32_TYPES | FIXED64_TYPES | {"string", "bytes"}

_FIELD = re.compile(r"^\s*(repeated\s+)?([A-Za-z_][\w.]*)\s+(\w+)\s*=\s*(\d+)")
_MESSAGE = re.compile(r"^\s*message\s+(\w+)\s*\{(.*)$")
_IMPORT = re.compile(r'^\s*import\s+"([^"]+)"', re.MULTILINE)


class Field:
    def __init__(self, name, type_name, number, repeated):
        self.name = name
        self.type = type_name
        self.number = number
        self.repeated = repeated


class Schema:
    """The messages of one or more .proto files, by their short names."""

    def __init__(self):
        self.messages = {}

    def read(self, path, root=None):
        """Reads the file; with `root`, the folder that its imports are relative to, those first."""
        with open(path, encoding="utf-8") as source:
            text = re.sub(r"//[^\n]*", "", source.read())
        if root is not None:
            for imported in _IMPORT.finditer(text):
                # The library's own files declare options, which are skipped anyway.
                if not imported.group(1).startswith("google/protobuf/"):
                    self.read(os.path.join(root, imported.group(1)), root)
        # One statement a line is enough for these files; a message may close on the line of its last field.
        for statement in re.split(r"[;\n]", text.replace("{", "{\n").replace("}", "\n}\n")):
            self._take(statement, path)

    def _take(self, statement, path):
        message = _MESSAGE.match(statement)
        if message:
            self._open = {}
            self.messages[message.group(1)] = self._open
            return
        if statement.strip() == "}":
            self._open = None
            return
        field = _FIELD.match(statement)
        if field and getattr(self, "_open", None) is not None:
            repeated, type_name, name, number = field.groups()
            self._open[name] = Field(name, type_name.split(".")[-1], int(number), bool(repeated))

    def message(self, name):
        if name not in self.messages:
            raise SchemaError(f"no message {name} in the schema")
        return self.messages[name]

    def encode(self, name, values, where=""):
        """The bytes of message `name` with the fields of the dictionary `values`."""
        fields = self.message(name)
        if not isinstance(values, dict):
            raise SchemaError(f"{where}: {name} needs an object")
        out = bytearray()
        for key, value in values.items():
            if key not in fields:
                raise SchemaError(f"{where}: {name} has no field '{key}'")
            field = fields[key]
            if not field.repeated and field.type in SCALARS and value in (0, "", b"", False) and value is not None:
                continue  # proto3 writes no field that holds its default
            items = value if field.repeated else [value]
            if field.repeated and not isinstance(value, list):
                raise SchemaError(f"{where}: '{key}' is repeated and needs a list")
            if field.repeated and field.type in SCALARS - {"string", "bytes"}:
                out += self._encode_packed(field, items, f"{where}.{key}")
                continue
            for index, item in enumerate(items):
                place = f"{where}.{key}[{index}]" if field.repeated else f"{where}.{key}"
                out += self._encode_field(field, item, place)
        return bytes(out)

    def _encode_packed(self, field, items, where):
        """A repeated number field as proto3 writes it: one length-delimited run of the values, none when empty."""
        if not items:
            return b""
        run = bytearray()
        for index, item in enumerate(items):
            # The value without its key: the same encoding as a single field, less the key's byte.
            encoded = self._encode_field(field, item, f"{where}[{index}]")
            run += encoded[len(_key(field.number, _WIRE_TYPES[field.type])):]
        return _key(field.number, 2) + _length_delimited(bytes(run))

    def _encode_field(self, field, value, where):
        kind = field.type
        try:
            if kind in VARINT_TYPES:
                return _key(field.number, 0) + _varint(int(value))
            if kind in ZIGZAG_TYPES:
                number = int(value)
                return _key(field.number, 0) + _varint((number << 1) ^ (number >> 63))
            if kind in FIXED32_TYPES:
                code = {"fixed32": "<I", "sfixed32": "<i", "float": "<f"}[kind]
                return _key(field.number, 5) + struct.pack(code, value)
            if kind in FIXED64_TYPES:
                code = {"fixed64": "<Q", "sfixed64": "<q", "double": "<d"}[kind]
                return _key(field.number, 1) + struct.pack(code, value)
            if kind == "string":
                if not isinstance(value, str):
                    raise SchemaError(f"{where}: needs a text, not {value!r}")
                return _key(field.number, 2) + _length_delimited(value.encode("utf-8"))
            if kind == "bytes":
                return _key(field.number, 2) + _length_delimited(bytes(value))
        except (TypeError, ValueError, struct.error) as error:
            raise SchemaError(f"{where}: {value!r} is no {kind} ({error})") from None
        if not isinstance(value, dict):
            raise SchemaError(f"{where}: the message {kind} needs an object")
        return _key(field.number, 2) + _length_delimited(self.encode(kind, value, where))


def _key(number, wire_type):
    return _varint(number << 3 | wire_type)


def _varint(number):
    number &= (1 << 64) - 1
    out = bytearray()
    while True:
        byte = number & 0x7F
        number >>= 7
        if number:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def _length_delimited(data):
    return _varint(len(data)) + data


def decode(schema, name, data):
    """The fields of message `name` in `data` as a dictionary; unknown fields are skipped. Raises SchemaError."""
    fields = {field.number: field for field in schema.message(name).values()}
    values = {}
    position = 0
    while position < len(data):
        key, position = _read_varint(data, position)
        number, wire_type = key >> 3, key & 7
        if wire_type == 0:
            raw, position = _read_varint(data, position)
        elif wire_type == 1:
            raw, position = data[position:position + 8], position + 8
        elif wire_type == 2:
            length, position = _read_varint(data, position)
            raw, position = data[position:position + length], position + length
        elif wire_type == 5:
            raw, position = data[position:position + 4], position + 4
        else:
            raise SchemaError(f"{name}: wire type {wire_type} is not read")
        if position > len(data):
            raise SchemaError(f"{name}: the message ends inside a field")
        field = fields.get(number)
        if field is None:
            continue
        value = _decode_value(schema, field, raw)
        if field.repeated:
            values.setdefault(field.name, []).append(value)
        else:
            values[field.name] = value
    return values


def _decode_value(schema, field, raw):
    kind = field.type
    if kind in VARINT_TYPES:
        if kind in ("int32", "int64") and raw >= 1 << 63:
            return raw - (1 << 64)
        return bool(raw) if kind == "bool" else raw
    if kind in ZIGZAG_TYPES:
        return (raw >> 1) ^ -(raw & 1)
    if kind in FIXED32_TYPES:
        return struct.unpack({"fixed32": "<I", "sfixed32": "<i", "float": "<f"}[kind], raw)[0]
    if kind in FIXED64_TYPES:
        return struct.unpack({"fixed64": "<Q", "sfixed64": "<q", "double": "<d"}[kind], raw)[0]
    if kind == "string":
        return raw.decode("utf-8", "replace")
    if kind == "bytes":
        return bytes(raw)
    return decode(schema, kind, raw)


def _read_varint(data, position):
    result = shift = 0
    while True:
        if position >= len(data) or shift > 63:
            raise SchemaError("a number runs past the end of the message")
        byte = data[position]
        position += 1
        result |= (byte & 0x7F) << shift
        if not byte & 0x80:
            return result, position
        shift += 7
