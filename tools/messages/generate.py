"""Turns .proto files into message classes: for each, a header and a source with the field tables for the codec.

protoc parses the files; this reads its descriptors. A file whose text would not change is left untouched.
"""
import argparse
import sys
from pathlib import Path

import cpp
import schema


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--protoc", default="protoc")
    parser.add_argument("--root", action="append", required=True, help="a folder that names and imports start from")
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("names", nargs="+", help="the .proto files, each relative to a root")
    args = parser.parse_args()

    try:
        files = schema.load(args.protoc, args.root, args.names)
    except schema.SchemaError as error:
        sys.exit(str(error))
    for file in files:
        write_if_changed(args.out / f"{file.name}.h", cpp.header(file))
        write_if_changed(args.out / f"{file.name}.cpp", cpp.source(file))


main()
