#!/usr/bin/python3
"""Generates the script bindings of the marked classes in the headers of some folders of src/.

For each header it writes <out>/<folder>/<name>.cpp (the internal calls and the type registry's tables) and
<out>/<folder>/<name>.cs (the wrapper classes), and rewrites a file only when its text changes. A member that scripts
cannot be given fails the run with its file and line. A member of a shape that the generator does not carry yet is
listed in <out>/<folder>/pending.txt and left out.

With --depfile it also writes, for the build, every header of the roots that the folders' headers include, so that a
change to a base class in another folder generates the folder again.

usage: generate.py --root src --out DIR [--include DIR...] [--depfile FILE] FOLDER...
"""
import argparse
import sys
from pathlib import Path

import clang.cindex as ci

from crossings import Unbindable
from model import MAPPER, bind_header


def parse(header, includes):
    arguments = ["-x", "c++", "-std=c++20", "-DQV_GENERATOR", "-Wno-everything"]
    arguments += [f"-I{folder}" for folder in includes]
    unit = ci.Index.create().parse(str(header), args=arguments,
                                   options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
    errors = [d for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
    if errors:
        for error in errors:
            print(f"{error.location.file}:{error.location.line}: {error.spelling}", file=sys.stderr)
        raise SystemExit(1)
    return unit


def write_if_changed(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text() == text:
        return
    path.write_text(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--include", type=Path, action="append", default=[])
    parser.add_argument("--depfile", type=Path)
    parser.add_argument("folders", nargs="+")
    options = parser.parse_args()
    root = options.root.resolve()
    for folder in [root] + options.include:
        MAPPER.add_root(folder)

    roots = [root] + [folder.resolve() for folder in options.include]
    included = set()
    failed = False
    for folder in options.folders:
        pending = []
        for header in sorted((root / folder).glob("*.h")):
            relative = header.relative_to(root)
            try:
                unit = parse(header, [root] + options.include)
                included.update(Path(include.include.name).resolve() for include in unit.get_includes())
                cpp, cs, skipped = bind_header(unit, header, str(relative))
            except Unbindable as error:
                print(f"{error.where}: error: {error}", file=sys.stderr)
                failed = True
                continue
            pending += skipped
            stem = options.out / folder / header.stem
            write_if_changed(stem.with_suffix(".cpp"), cpp)
            write_if_changed(stem.with_suffix(".cs"), cs)
        write_if_changed(options.out / folder / "pending.txt", "".join(f"{line}\n" for line in pending))
    if failed:
        raise SystemExit(1)
    if options.depfile:
        ours = sorted(str(path) for path in included if any(path.is_relative_to(folder) for folder in roots))
        target = (options.out / options.folders[0] / "pending.txt").resolve()
        write_if_changed(options.depfile, f"{target}: " + " \\\n  ".join(ours) + "\n")


if __name__ == "__main__":
    main()
