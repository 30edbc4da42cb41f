#!/usr/bin/python3
"""Packs the sample's content with a crowd round the player's start, for the whole-client benchmark.

    crowd.py --source DIR --assembly UIHotResPanel.dll --art DIR --count N --out DIR

The sample's own placing (data/monsters.json) gains N avatars, monsters and players in turn, on the walkable cells of
the view round the start, as many to a cell as it takes. Everything else is the sample's content as it stands, so the
sample's scripts put the crowd on the map themselves.

OUT/crowd.txt tells the benchmark the rest, a line each: "member ID X Y AWAY_X AWAY_Y" for each of the crowd, with a
walkable neighbour cell to walk to and fro, and "route X Y" for the walkable cells that a tour across the map visits.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

WALKABLE = ".,s"
# The cells that a view of 1136 x 640 shows round the start (20, 10), where the camera's clamp holds it below the top.
COLUMNS = range(11, 30)
ROWS = range(2, 15)
FIRST_MONSTER = 5001
FIRST_PLAYER = 7001
# The tour across the map: along three rows and back, a stop every few columns.
ROUTE_ROWS = (10, 30, 50)
ROUTE_STRIDE = 8


def read_cells(path):
    with open(path, encoding="utf-8") as source:
        return [line.rstrip("\n") for line in source if not line.startswith("#!")]


def walkable(cells, x, y):
    return 0 <= y < len(cells) and 0 <= x < len(cells[y]) and cells[y][x] in WALKABLE


def crowd(cells, count):
    free = [(x, y) for y in ROWS for x in COLUMNS if walkable(cells, x, y)]
    members = []
    for i in range(count):
        x, y = free[i % len(free)]
        away = next(((x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) if walkable(cells, x + dx, y + dy)),
                    (x, y))
        kind = "monster" if i % 2 == 0 else "player"
        number = (FIRST_MONSTER if kind == "monster" else FIRST_PLAYER) + i // 2
        members.append({"id": number, "kind": kind, "x": x, "y": y, "away": away})
    return members


def route(cells):
    """The walkable cell nearest to each stop, row after row, every other row from right to left."""
    stops = []
    width = len(cells[0])
    for turn, row in enumerate(ROUTE_ROWS):
        columns = list(range(2, width - 2, ROUTE_STRIDE))
        for column in reversed(columns) if turn % 2 else columns:
            near = sorted(((x - column) ** 2 + (y - row) ** 2, x, y) for y in range(len(cells))
                          for x in range(len(cells[y])) if walkable(cells, x, y))
            stops.append(near[0][1:])
    return stops


def main():
    line = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    line.add_argument("--source", required=True, help="the project's root")
    line.add_argument("--assembly", required=True)
    line.add_argument("--art", required=True)
    line.add_argument("--count", type=int, required=True)
    line.add_argument("--out", required=True)
    arguments = line.parse_args()

    sample = os.path.join(arguments.source, "sample")
    content = os.path.join(arguments.out, "content")
    shutil.rmtree(content, ignore_errors=True)
    shutil.copytree(os.path.join(sample, "content"), content)

    placing_path = os.path.join(content, "data", "monsters.json")
    with open(placing_path, encoding="utf-8") as source:
        placing = json.load(source)
    cells = read_cells(os.path.join(content, "maps", "meadow.txt"))
    members = crowd(cells, arguments.count)
    for member in members:
        place = {"id": member["id"], "x": member["x"], "y": member["y"]}
        if member["kind"] == "monster":
            placing["spawns"].append(dict(place, monster=1))
        else:
            placing.setdefault("players", []).append(dict(place, name=f"行者{member['id']}", model=1))
    with open(placing_path, "w", encoding="utf-8") as out:
        json.dump(placing, out, ensure_ascii=False, indent=1)
    with open(os.path.join(arguments.out, "crowd.txt"), "w", encoding="utf-8") as out:
        for member in members:
            out.write("member {} {} {} {} {}\n".format(member["id"], member["x"], member["y"], *member["away"]))
        for x, y in route(cells):
            out.write(f"route {x} {y}\n")

    return subprocess.run([sys.executable, "-B", os.path.join(sample, "tools", "pack.py"), "content", "--content",
                           content, "--schemas", os.path.join(arguments.source, "src"), "--assembly",
                           arguments.assembly, "--art", arguments.art, "--out", arguments.out]).returncode


if __name__ == "__main__":
    sys.exit(main())
