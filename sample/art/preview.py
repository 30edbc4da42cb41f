#!/usr/bin/python3
"""Assembles one contact sheet from what make_art.py wrote, reading it as the client does.

    preview.py --art DIR --out sheet.png

The map is shown small, as it is and with its blocked cells tinted, then a window's worth of it at the client's scale
with avatars standing on its cells. The player's layers are stacked in the client's order for each direction. The
interface pieces are cut out of the atlas by its template's records and sliced to sizes of their own, so a record that
is off shows as a piece that is off.
"""

import argparse
import json
import os

from PIL import Image, ImageDraw

# Whether the weapon is drawn before the body, by direction: the client puts the right hand's side in front.
WEAPON_IN_FRONT = {0: False, 1: True, 2: True, 3: True, 4: True, 5: False, 6: False, 7: False}
GROUND = (54, 92, 52, 255)


class Atlas:
    def __init__(self, folder, template):
        with open(os.path.join(folder, template), encoding="utf-8") as source:
            component = json.load(source)["components"][0]
        texture = component["SpriteMaterial"]["textures"]["_MainTex"]["asset"]
        self.texture = Image.open(os.path.join(folder, texture + ".png")).convert("RGBA")
        self.records = component["Records"]

    def frame(self, index):
        """The untrimmed frame of the record at that index."""
        r = self.records[index]
        picture = self.texture.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))
        left, top = r.get("paddingLeft", 0), r.get("paddingTop", 0)
        full = Image.new("RGBA", (left + r["width"] + r.get("paddingRight", 0),
                                  top + r["height"] + r.get("paddingBottom", 0)))
        full.paste(picture, (left, top))
        return full

    def sliced(self, name, size):
        r = next(r for r in self.records if r["name"] == name)
        picture = self.texture.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))
        left, top = r.get("borderLeft", 0), r.get("borderTop", 0)
        right, bottom = r.get("borderRight", 0), r.get("borderBottom", 0)
        w, h = size
        out = Image.new("RGBA", size)
        xs = [(0, left, 0, left), (left, r["width"] - right, left, w - right), (r["width"] - right, r["width"],
                                                                                 w - right, w)]
        ys = [(0, top, 0, top), (top, r["height"] - bottom, top, h - bottom), (r["height"] - bottom, r["height"],
                                                                                h - bottom, h)]
        for sx0, sx1, dx0, dx1 in xs:
            for sy0, sy1, dy0, dy1 in ys:
                if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                    out.paste(picture.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0)), (dx0, dy0))
        return out

    def sprite(self, name):
        r = next(r for r in self.records if r["name"] == name)
        return self.texture.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))


def centred(canvas, image, cx, cy):
    canvas.alpha_composite(image, (round(cx - image.width / 2), round(cy - image.height / 2)))


def frame(art, part, motion, direction, index):
    folder, model = part
    with Image.open(os.path.join(art, *folder.split("/"), str(model), str(motion), f"{direction}_{index}.png")) as im:
        return im.convert("RGBA")


def stack(canvas, art, models, kind, motion, direction, index, cx, cy):
    """One avatar with its feet at (cx, cy), as the client stacks its parts."""
    if kind == "slime":
        # A monster's body object stands 20 pixels above its feet.
        centred(canvas, frame(art, models["slime"], motion, direction, index), cx, cy - 20)
        return
    order = ["weapon", "body", "hair"] if not WEAPON_IN_FRONT[direction] else ["body", "weapon", "hair"]
    for layer in order:
        centred(canvas, frame(art, models[layer], motion, direction, index), cx, cy)


def avatar_rows(art, models, motion, frames):
    """One row per frame of the motion, eight directions across: the player and then the slime."""
    cell = (112, 120)
    rows = []
    for index in range(frames):
        row = Image.new("RGBA", (cell[0] * 8 * 2, cell[1]), GROUND)
        for direction in range(8):
            cx, cy = direction * cell[0] + cell[0] / 2, cell[1] - 20
            stack(row, art, models, "player", motion, direction, index, cx, cy)
            stack(row, art, models, "slime", motion, direction, index, cx + 8 * cell[0], cy)
        rows.append(row)
    return rows


def load_map(art, summary):
    with open(os.path.join(art, summary["map"]["layout"]), encoding="utf-8") as source:
        cells = json.load(source)
    with Image.open(os.path.join(art, summary["map"]["picture"])) as picture:
        return picture.convert("RGBA"), cells


def scene_view(art, picture, cells, models, size=(960, 540)):
    """A window's worth of the map at the client's scale, with the player and a few slimes standing on open cells:
    what the first screen of the game shows."""
    sx, sy = cells["start"] or (cells["columns"] // 2, cells["rows"] // 2)
    left = max(0, min(cells["width"] - size[0], sx * 48 + 24 - size[0] // 2))
    top = max(0, min(cells["height"] - size[1], sy * 32 + 16 - size[1] // 2))
    view = picture.crop((left, top, left + size[0], top + size[1]))
    standing = [(sx, sy, "player", 4, 1, 0), (sx + 5, sy + 2, "player", 2, 2, 2), (sx - 4, sy + 4, "player", 7, 2, 4)]
    for i, (x, y) in enumerate(tuple(s) for s in cells["spawns"]):
        standing.append((x, y, "slime", (i * 3) % 8, 2, i % 6))
    for x, y in ((sx + 3, sy - 3), (sx - 6, sy - 2), (sx + 8, sy + 5)):
        if 0 <= y < cells["rows"] and 0 <= x < cells["columns"]:
            standing.append((x, y, "slime", (x + y) % 8, 1, 0))
    for x, y, kind, direction, motion, index in sorted(standing, key=lambda s: s[1]):
        if cells["cells"][y][x] in "#~^":
            continue
        cx, cy = x * 48 + 24 - left, y * 32 + 16 - top
        if -64 < cx < size[0] + 64 and -64 < cy < size[1] + 64:
            stack(view, art, models, kind, motion, direction, index, cx, cy)
    return view


def map_view(picture, cells, width):
    small = picture.reduce(8)
    scale = small.width / cells["columns"]
    step = small.height / cells["rows"]
    overlay = Image.new("RGBA", small.size)
    draw = ImageDraw.Draw(overlay)
    tints = {"#": (255, 60, 60, 110), "~": (60, 60, 255, 70), "^": (255, 160, 40, 90)}
    for y, row in enumerate(cells["cells"]):
        for x, kind in enumerate(row):
            if kind in tints:
                draw.rectangle([x * scale, y * step, (x + 1) * scale - 1, (y + 1) * step - 1], fill=tints[kind])
    both = Image.new("RGBA", (small.width * 2 + 8, small.height), (0, 0, 0, 0))
    both.paste(small, (0, 0))
    tinted = small.copy()
    tinted.alpha_composite(overlay)
    both.paste(tinted, (small.width + 8, 0))
    if both.width > width:
        both = both.resize((width, round(both.height * width / both.width)), Image.LANCZOS)
    return both


def interface_view(art, summary):
    ui = Atlas(os.path.join(art, *summary["interface"]["atlas"].split("/")), "ui_common.template")
    with Image.open(os.path.join(art, summary["interface"]["background"])) as back:
        view = back.convert("RGBA").resize((640, 360), Image.LANCZOS)
    centred(view, ui.sliced("ui_panel", (300, 170)), 320, 150)
    for i, name in enumerate(("ui_button", "ui_button_hover", "ui_button_pressed", "ui_button_disabled")):
        view.alpha_composite(ui.sliced(name, (110, 34)), (20 + i * 152, 300))
    view.alpha_composite(ui.sliced("ui_bar_back", (240, 18)), (200, 250))
    view.alpha_composite(ui.sliced("ui_bar", (150, 12)), (203, 253))
    view.alpha_composite(ui.sliced("ui_panel_dark", (120, 26)), (260, 30))
    for i, name in enumerate(n for n in (r["name"] for r in ui.records) if n.startswith("ui_icon_")):
        view.alpha_composite(ui.sprite(name), (205 + i * 46, 120))
    view.alpha_composite(ui.sprite("ui_marker"), (300, 180))
    sheet = ui.texture
    out = Image.new("RGBA", (view.width + 8 + sheet.width, max(view.height, sheet.height)), (40, 40, 48, 255))
    out.alpha_composite(view, (0, 0))
    checker = Image.new("RGBA", sheet.size, (80, 80, 92, 255))
    checker.alpha_composite(sheet)
    out.alpha_composite(checker, (view.width + 8, 0))
    return out


def main():
    parser = argparse.ArgumentParser(description="Draws a contact sheet of the sample's art.")
    parser.add_argument("--art", required=True, help="the folder that make_art.py wrote")
    parser.add_argument("--out", required=True, help="the PNG to write")
    args = parser.parse_args()
    with open(os.path.join(args.art, "art.json"), encoding="utf-8") as source:
        summary = json.load(source)
    players = summary["avatars"]["player"]
    models = {"body": ("Model/Player", players["body"]), "weapon": ("Model/Weapon", players["weapon"]),
              "hair": ("Model/Hair", players["hair"]), "slime": ("Model/Monster", summary["avatars"]["monster"])}
    picture, cells = load_map(args.art, summary)
    parts = [map_view(picture, cells, 1792), scene_view(args.art, picture, cells, models)]
    for motion, frames in summary["avatars"]["motions"].items():
        parts += avatar_rows(args.art, models, int(motion), frames)[:3 if motion != "1" else 1]
    parts.append(interface_view(args.art, summary))
    width = max(p.width for p in parts)
    sheet = Image.new("RGBA", (width, sum(p.height + 6 for p in parts)), (24, 24, 30, 255))
    y = 0
    for part in parts:
        sheet.alpha_composite(part, (0, y))
        y += part.height + 6
    sheet.save(args.out)


if __name__ == "__main__":
    main()
