#!/usr/bin/python3
"""Writes every picture and sound of the sample game, made from the small sources beside this file.

    make_art.py --out DIR

Each bundle that the client loads is a folder of DIR, named as the bundle is, holding its entries; "art.json" lists
the bundles with their entries in the order in which they are to be packed, and "maps/NAME.json" is the map's cell
layout for the cell file. README.md describes it all. The same sources give the same bytes on every run.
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
import interface  # noqa: E402
import sounds  # noqa: E402
import terrain  # noqa: E402

MAP_SOURCE = os.path.join(HERE, "greenvale.map")

# The model ids of the sample's avatars; the client names a bundle by id × 100 + motion.
PLAYER_BODY, PLAYER_WEAPON, PLAYER_HAIR, SLIME = 101, 201, 301, 501
AVATAR_SHADER = "Mobile/DVH/ColorSet"
UI_SHADER = "Unlit/Transparent Colored"
SCALE_MAP_DIVISOR = 8
MINI_MAP_DIVISOR = 16


class Writer:
    """Puts bundle entries under the output folder and remembers them for the list."""

    def __init__(self, out):
        self.out = out
        self.bundles = []

    def bundle(self, name, entries):
        """`entries` is a list of (file name, bytes or an image or a text) in packing order."""
        folder = os.path.join(self.out, *name.split("/"))
        os.makedirs(folder, exist_ok=True)
        for file_name, content in entries:
            path = os.path.join(folder, file_name)
            if hasattr(content, "save") and file_name.endswith(".jpg"):
                content.save(path, quality=90, subsampling=0)
            elif hasattr(content, "save"):
                content.save(path, compress_level=6)
            elif isinstance(content, str):
                with open(path, "w", encoding="utf-8", newline="\n") as out:
                    out.write(content)
            else:
                with open(path, "wb") as out:
                    out.write(content)
        self.bundles.append({"bundle": name, "entries": [file_name for file_name, _ in entries]})

    def json(self, relative, value):
        path = os.path.join(self.out, *relative.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            json.dump(value, out, indent=1, ensure_ascii=False)
            out.write("\n")


def write_map(writer, source):
    layout = terrain.Layout(source)
    ground = terrain.Terrain(layout)
    picture = terrain.paint_map(ground)
    name = layout.name
    count = 0
    for number, block in terrain.blocks(picture):
        writer.bundle(f"Scene/{name}/{name}_{number}", [(f"{name}_{number}.jpg", block)])
        count += 1
    scale = picture.reduce(SCALE_MAP_DIVISOR)
    writer.bundle(f"ScaleMap/{name}", [(f"{name}.jpg", scale)])
    writer.bundle(f"MiniMap/{name}", [(f"{name}.jpg", scale.reduce(MINI_MAP_DIVISOR // SCALE_MAP_DIVISOR))])
    cells = ground.describe()
    cells["blocks"] = {"width": terrain.BLOCK_W, "height": terrain.BLOCK_H,
                       "columns": ground.width // terrain.BLOCK_W, "rows": ground.height // terrain.BLOCK_H}
    writer.json(f"maps/{name}.json", cells)
    return {"name": name, "width": ground.width, "height": ground.height, "blocks": count,
            "cells": f"maps/{name}.json", "size": f"{ground.width}#{ground.height}"}


def write_model(writer, folder, model, motion, frames_by_direction):
    """One bundle per model and motion: its texture and a template for each direction."""
    bundle = f"{model * 100 + motion}"
    frames = [f for direction in avatars.DIRECTIONS for f in frames_by_direction[direction]]
    sheet = atlas.pack(frames)
    texture = bundle
    entries = [(f"{texture}.png", sheet)]
    for direction in avatars.DIRECTIONS:
        entries.append((f"{direction}.template", atlas.template(str(direction), texture,
                                                                frames_by_direction[direction], AVATAR_SHADER)))
    writer.bundle(f"Model/{folder}/{bundle}", entries)


def write_avatars(writer):
    layers = {"body": ("Player", PLAYER_BODY), "weapon": ("Weapon", PLAYER_WEAPON), "hair": ("Hair", PLAYER_HAIR)}
    for motion, count in avatars.FRAMES.items():
        by_layer = {layer: {d: [] for d in avatars.DIRECTIONS} for layer in layers}
        slime = {d: [] for d in avatars.DIRECTIONS}
        for direction in avatars.DIRECTIONS:
            for frame in range(count):
                name = f"{direction}_{frame}"
                for layer, image in avatars.player_frame(direction, motion, frame).items():
                    by_layer[layer][direction].append(atlas.Frame(name, image, symmetric=True))
                slime[direction].append(atlas.Frame(name, avatars.monster_frame(direction, motion, frame),
                                                    symmetric=True))
        for layer, (folder, model) in layers.items():
            write_model(writer, folder, model, motion, by_layer[layer])
        write_model(writer, "Monster", SLIME, motion, slime)
    return {
        "player": {"body": PLAYER_BODY, "weapon": PLAYER_WEAPON, "hair": PLAYER_HAIR},
        "monster": SLIME,
        "motions": {str(m): c for m, c in avatars.FRAMES.items()},
        "shader": AVATAR_SHADER,
    }


def write_interface(writer):
    frames = interface.common_atlas()
    sheet = atlas.pack(frames, width=512)
    writer.bundle("ui/common", [("common.png", sheet), ("common.template",
                                                         atlas.template("common", "common", frames, UI_SHADER))])
    writer.bundle("ui/background", [("background.jpg", interface.background())])
    return {"atlas": "ui/common", "sprites": [f.name for f in frames], "background": "ui/background",
            "shader": UI_SHADER}


def write_sounds(writer):
    names = []
    for name, samples in sounds.all_sounds().items():
        folder = os.path.join(writer.out, "Audio", name)
        os.makedirs(folder, exist_ok=True)
        sounds.write(os.path.join(folder, f"{name}.wav"), samples)
        writer.bundles.append({"bundle": f"Audio/{name}", "entries": [f"{name}.wav"]})
        names.append(name)
    return names


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the sample game's pictures and sounds.")
    parser.add_argument("--out", required=True, help="the folder to fill; what it held before is replaced")
    parser.add_argument("--map", default=MAP_SOURCE, help="the map's layout (default: greenvale.map here)")
    args = parser.parse_args(argv)
    out = os.path.abspath(args.out)
    if os.path.exists(out):
        if not os.path.isfile(os.path.join(out, "art.json")) and os.listdir(out):
            parser.error(f"{out} is neither empty nor an earlier output of this tool")
        shutil.rmtree(out)
    os.makedirs(out)
    writer = Writer(out)
    try:
        summary = {
            "map": write_map(writer, args.map),
            "avatars": write_avatars(writer),
            "interface": write_interface(writer),
            "sounds": write_sounds(writer),
        }
    except (terrain.MapError, OSError) as error:
        print(f"make_art.py: {error}", file=sys.stderr)
        return 1
    summary["bundles"] = writer.bundles
    writer.json("art.json", summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
