#!/usr/bin/python3
"""Writes every picture and sound of the sample game, made from the small sources beside this file.

    make_art.py --out DIR [--map FILE | --cells FILE]

DIR then holds what the packing step reads: the whole map's picture and its cells, every frame of every avatar part,
the interface's pieces and atlas, and the sounds. "art.json" sums it up. README.md describes it all. The same sources
give the same bytes on every run. DIR is filled beside itself and put in place whole, so a run that fails leaves the
last good one as it was.
"""

import argparse
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import atlas  # noqa: E402
import avatars  # noqa: E402
import effects  # noqa: E402
import interface  # noqa: E402
import sounds  # noqa: E402
import terrain  # noqa: E402

MAP_SOURCE = os.path.join(HERE, "greenvale.map")

# The model numbers of the sample's avatar parts, by their resource folder; the client names a part's bundle by
# model × 100 + motion.
PARTS = {"body": ("Model/Player", 1), "weapon": ("Model/Weapon", 2), "hair": ("Model/Hair", 3)}
SLIME = ("Model/Monster", 50)
UI_SHADER = "Unlit/Transparent Colored"


class Writer:
    """Writes files below the output folder and remembers their names."""

    def __init__(self, out):
        self.out = out
        self.files = []

    def path(self, relative):
        path = os.path.join(self.out, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.files.append(relative)
        return path

    def image(self, relative, picture, compress_level=6):
        picture.save(self.path(relative), compress_level=compress_level)

    def text(self, relative, text):
        with open(self.path(relative), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)

    def json(self, relative, value):
        self.text(relative, json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def write_map(writer, source, cells):
    """The map's picture at full size, its cells as text (a character a cell) and as JSON with its start and spawns."""
    layout = terrain.CellLayout(cells) if cells else terrain.Layout(source)
    ground = terrain.Terrain(layout)
    name = layout.name
    # Fast compression: the packing step reads it once and cuts it into blocks.
    writer.image(f"ScaleMap/{name}.png", terrain.paint_map(ground), compress_level=1)
    described = ground.describe()
    writer.text(f"maps/{name}.txt", "#! The map " + name + ", a character a cell of 48 x 32 pixels, drawn by "
                "make_art.py from " + os.path.basename(cells or source) + ":\n#! '.' ',' 's' 'L' walkable; '~' water, "
                "'#' walls and '^' rocks block.\n" + "\n".join(described["cells"]) + "\n")
    writer.json(f"maps/{name}.json", described)
    return {"name": name, "width": ground.width, "height": ground.height, "size": f"{ground.width}#{ground.height}",
            "picture": f"ScaleMap/{name}.png", "cells": f"maps/{name}.txt", "layout": f"maps/{name}.json"}


def write_avatars(writer):
    """Every frame of every part, untrimmed, as <folder>/<model>/<motion>/<direction>_<frame>.png."""
    for motion, count in avatars.FRAMES.items():
        for direction in avatars.DIRECTIONS:
            for frame in range(count):
                name = f"{direction}_{frame}.png"
                for layer, image in avatars.player_frame(direction, motion, frame).items():
                    folder, model = PARTS[layer]
                    writer.image(f"{folder}/{model}/{motion}/{name}", image)
                folder, model = SLIME
                writer.image(f"{folder}/{model}/{motion}/{name}", avatars.monster_frame(direction, motion, frame))
    return {
        "player": {layer: model for layer, (_, model) in PARTS.items()},
        "monster": SLIME[1],
        "motions": {str(m): c for m, c in avatars.FRAMES.items()},
        "frame": {"player": list(avatars.PLAYER_CANVAS), "monster": list(avatars.MONSTER_CANVAS)},
    }


def write_interface(writer):
    """Each piece as a picture of its own, and all of them as one atlas with its template."""
    frames = interface.common_atlas()
    for frame in frames:
        writer.image(f"ui/{frame.name}.png", frame.source)
    writer.image("ui/ui_background.png", interface.background())
    sheet = atlas.pack(frames, width=512)
    writer.image("atlas/ui_common/ui_common.png", sheet)
    writer.text("atlas/ui_common/ui_common.template", atlas.template("ui_common", "ui_common", frames, UI_SHADER))
    return {"pieces": {f.name: {"size": list(f.full), "border": list(f.border)} for f in frames},
            "background": "ui/ui_background.png", "atlas": "atlas/ui_common", "shader": UI_SHADER}


def write_effects(writer):
    """Every frame of the skill's stages and of the effects, as Model/Skill/<atlas>/<frame>.png and
    Model/Effect/<atlas>/<frame>.png."""
    written = {}
    for folder, atlases in (("Model/Skill", effects.skill_atlases()), ("Model/Effect", effects.effect_atlases())):
        for name, frames in atlases.items():
            for index, frame in enumerate(frames):
                writer.image(f"{folder}/{name}/{index}.png", frame)
            written[f"{folder}/{name}"] = {"frames": len(frames), "size": list(frames[0].size)}
    return written


def write_sounds(writer):
    names = []
    for name, (samples, level) in sounds.all_sounds().items():
        sounds.write(writer.path(f"Audio/{name}.wav"), samples, level)
        names.append(name)
    return names


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the sample game's pictures and sounds.")
    parser.add_argument("--out", required=True, help="the folder to fill; what it held before is replaced")
    parser.add_argument("--map", default=MAP_SOURCE, help="the map's layout (default: greenvale.map here)")
    parser.add_argument("--cells", help="paint this map instead, drawn a character a cell, to fit its cells")
    args = parser.parse_args(argv)
    out = os.path.abspath(args.out)
    if os.path.exists(out) and os.listdir(out) and not os.path.isfile(os.path.join(out, "art.json")):
        parser.error(f"{out} is neither empty nor an earlier output of this tool")
    part = out + ".part"
    shutil.rmtree(part, ignore_errors=True)
    os.makedirs(part)
    writer = Writer(part)
    try:
        summary = {
            "map": write_map(writer, args.map, args.cells),
            "avatars": write_avatars(writer),
            "interface": write_interface(writer),
            "effects": write_effects(writer),
            "sounds": write_sounds(writer),
        }
    except (terrain.MapError, OSError) as error:
        shutil.rmtree(part, ignore_errors=True)
        print(f"make_art.py: {error}", file=sys.stderr)
        return 1
    summary["files"] = sorted(writer.files)
    writer.json("art.json", summary)
    if os.path.exists(out):
        shutil.rmtree(out)
    os.rename(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
