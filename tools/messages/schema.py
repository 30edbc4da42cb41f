"""Reads .proto files through protoc into the little that the generator needs, and refuses what the codec lacks."""
import re
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

from google.protobuf import descriptor_pb2, descriptor_pool, message_factory

Descriptor = descriptor_pb2.FieldDescriptorProto

OPTIONS_FILE = "base/message/options.proto"

# (type, repeated) to the FieldKind of base/message/message_schema.h.
KINDS = {
    (Descriptor.TYPE_INT32, False): "Int32",
    (Descriptor.TYPE_SINT32, False): "SInt32",
    (Descriptor.TYPE_UINT32, False): "UInt32",
    (Descriptor.TYPE_INT64, False): "Int64",
    (Descriptor.TYPE_STRING, False): "String",
    (Descriptor.TYPE_MESSAGE, False): "Message",
    (Descriptor.TYPE_INT32, True): "Int32List",
    (Descriptor.TYPE_MESSAGE, True): "MessageList",
}

# The steps of a source location's path: a file's messages, a message's fields.
MESSAGES = descriptor_pb2.FileDescriptorProto.MESSAGE_TYPE_FIELD_NUMBER
FIELDS = descriptor_pb2.DescriptorProto.FIELD_FIELD_NUMBER


class SchemaError(Exception):
    pass


@dataclass
class SubField:
    name: str
    shift: int
    bits: int


@dataclass
class Field:
    name: str
    number: int
    kind: str
    nested: str  # The full name of its message class, if it has one.
    subfields: list[SubField]
    comment: list[str]


@dataclass
class Message:
    name: str
    fields: list[Field]
    comment: list[str]


@dataclass
class File:
    name: str
    package: str
    imports: list[str]
    messages: list[Message]


def load(protoc, roots, names):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "descriptors"
        command = [protoc, "--include_imports", "--include_source_info", f"--descriptor_set_out={output}",
                   *(f"--proto_path={root}" for root in roots), OPTIONS_FILE, *names]
        if subprocess.run(command).returncode != 0:
            raise SchemaError("protoc refused the schemas")
        descriptors = descriptor_pb2.FileDescriptorSet.FromString(output.read_bytes()).file

    subfields_of = subfields_option_reader(descriptors)
    return [FileReader(file, subfields_of).read() for file in descriptors if file.name in names]


def subfields_option_reader(descriptors):
    """Our option is an unknown field to the library's own FieldOptions, so it takes a class that knows it."""
    pool = descriptor_pool.DescriptorPool()
    for file in descriptors:
        pool.Add(file)
    classes = message_factory.MessageFactory(pool).GetMessages([OPTIONS_FILE, "google/protobuf/descriptor.proto"])
    options_class = classes["google.protobuf.FieldOptions"]
    option = pool.FindExtensionByName("qv.subfields")
    return lambda field: options_class.FromString(field.options.SerializeToString()).Extensions[option]


class FileReader:
    def __init__(self, file, subfields_of):
        self.file = file
        self.subfields_of = subfields_of
        self.locations = {tuple(location.path): location for location in file.source_code_info.location}
        self.undeclared = {f".{file.package}.{message.name}" for message in file.message_type}

    def read(self):
        file = self.file
        self.require((), file.syntax == "proto3" and file.package, "a schema is proto3 and names its package")
        self.require((), not file.enum_type, "enums are not supported")
        messages = [self.message(message, (MESSAGES, index)) for index, message in enumerate(file.message_type)]
        return File(file.name, file.package, [name for name in file.dependency if name != OPTIONS_FILE], messages)

    def message(self, message, path):
        self.require(path, not (message.nested_type or message.enum_type or message.oneof_decl),
                     "nested types, maps, oneofs and optional fields are not supported")
        fields = [self.field(field, (*path, FIELDS, index)) for index, field in enumerate(message.field)]
        numbers = [field.number for field in fields]
        self.require(path, numbers == sorted(numbers), "declare fields in the order of their numbers")
        self.undeclared.remove(f".{self.file.package}.{message.name}")
        return Message(message.name, fields, self.comment(path))

    def field(self, field, path):
        kind = KINDS.get((field.type, field.label == Descriptor.LABEL_REPEATED))
        self.require(path, kind, f"the codec has no such field type as that of {field.name}")
        # This rules out cycles, with which the codec could recurse without end.
        self.require(path, field.type_name not in self.undeclared, f"declare {field.type_name[1:]} before its use")
        subfields = self.subfields(self.subfields_of(field), path)
        self.require(path, not subfields or kind in ("Int32", "SInt32"), "only a 32-bit integer has sub-fields")
        return Field(field.name, field.number, kind, field.type_name[1:], subfields, self.comment(path))

    def subfields(self, layout, path):
        subfields, shift = [], 0
        for item in reversed(layout.split()):
            match = re.fullmatch(r"([A-Za-z_]\w*):(\d+)", item)
            self.require(path, match and 0 < int(match[2]) < 32, f"{item} is not name:bits, with 1 to 31 bits")
            if match[1] != "_":
                subfields.insert(0, SubField(match[1], shift, int(match[2])))
            shift += int(match[2])
        self.require(path, shift <= 32, "the sub-fields take more than 32 bits")
        return subfields

    def comment(self, path):
        location = self.locations[path]
        return [line.strip() for line in (location.leading_comments or location.trailing_comments).splitlines()]

    def require(self, path, condition, rule):
        if not condition:
            raise SchemaError(f"{self.file.name}:{self.locations[path].span[0] + 1}: {rule}")
