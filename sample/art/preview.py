#!/usr/bin/python3
"""Assembles one contact sheet from what make_art.py wrote, reading it as the client does.

    preview.py --art DIR --out sheet.png

Frames are cut out of the atlas textures by their templates' records and put back by their padding, and the player's
layers are stacked in the client's order for each direction, so a record that is off shows as a figure that is off.
The map is shown small with its blocked cells tinted, and the panel pieces are sliced to sizes of their own.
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


def avatar_rows(art, models, motion, frames):
    """One row per frame of the motion, eight directions across: the player and then the slime."""
    cell = (112, 120)
    rows = []
    for frame in range(frames):
        row = Image.new("RGBA", (cell[0] * 8 * 2, cell[1]), GROUND)
        for direction in range(8):
            layers = {}
            for layer, (folder, model) in models.items():
                bundle = os.path.join(art, "Model", folder, str(model * 100 + motion))
                layers[layer] = Atlas(bundle, f"{direction}.template").frame(frame)
            cx, cy = direction * cell[0] + cell[0] / 2, cell[1] - 20
            order = ["weapon", "body", "hair"] if not WEAPON_IN_FRONT[direction] else ["body", "weapon", "hair"]
            for layer in order:
                centred(row, layers[layer], cx, cy)
            # The monster's body object stands 20 pixels above its feet.
            centred(row, layers["slime"], cx + 8 * cell[0], cy - 20)
        rows.append(row)
    return rows


def scene_view(art, summary, models, size=(960, 540)):
    """A window's worth of the map at the client's scale, from its blocks, with the player and a few slimes standing
    on open cells: what the first screen of the game shows."""
    name = summary["map"]["name"]
    with open(os.path.join(art, summary["map"]["cells"]), encoding="utf-8") as source:
        cells = json.load(source)
    sx, sy = cells["start"]
    left = max(0, min(cells["width"] - size[0], sx * 48 + 24 - size[0] // 2))
    top = max(0, min(cells["height"] - size[1], sy * 32 + 16 - size[1] // 2))
    view = Image.new("RGBA", size)
    columns = cells["blocks"]["columns"]
    for by in range(top // 256, (top + size[1]) // 256 + 1):
        for bx in range(left // 512, (left + size[0]) // 512 + 1):
            number = bx + by * columns + 1
            path = os.path.join(art, "Scene", name, f"{name}_{number}", f"{name}_{number}.jpg")
            if os.path.exists(path):
                view.paste(Image.open(path).convert("RGBA"), (bx * 512 - left, by * 256 - top))
    standing = [(sx, sy, "player", 4, 1, 0), (sx + 5, sy + 2, "player", 2, 2, 2), (sx - 4, sy + 4, "player", 7, 2, 4)]
    for i, (x, y) in enumerate(tuple(s) for s in cells["spawns"]):
        standing.append((x, y, "slime", (i * 3) % 8, 2, i % 6))
    for x, y in ((sx + 3, sy - 3), (sx - 6, sy - 2), (sx + 8, sy + 5)):
        if cells["cells"][y][x] == ".":
            standing.append((x, y, "slime", (x + y) % 8, 1, 0))
    for x, y, kind, direction, motion, frame in sorted(standing, key=lambda s: s[1]):
        cx, cy = x * 48 + 24 - left, y * 32 + 16 - top
        if not (-64 < cx < size[0] + 64 and -64 < cy < size[1] + 64):
            continue
        if kind == "slime":
            folder, model = models["slime"]
            picture = Atlas(os.path.join(art, "Model", folder, str(model * 100 + motion)), f"{direction}.template")
            centred(view, picture.frame(frame), cx, cy - 20)
            continue
        order = ["weapon", "body", "hair"] if not WEAPON_IN_FRONT[direction] else ["body", "weapon", "hair"]
        for layer in order:
            folder, model = models[layer]
            picture = Atlas(os.path.join(art, "Model", folder, str(model * 100 + motion)), f"{direction}.template")
            centred(view, picture.frame(frame), cx, cy)
    return view


def map_view(art, summary, width):
    name = summary["map"]["name"]
    picture = Image.open(os.path.join(art, "ScaleMap", name, name + ".jpg")).convert("RGBA")
    with open(os.path.join(art, summary["map"]["cells"]), encoding="utf-8") as source:
        cells = json.load(source)
    scale = picture.width / cells["columns"]
    overlay = Image.new("RGBA", picture.size)
    draw = ImageDraw.Draw(overlay)
    tints = {"#": (255, 60, 60, 110), "~": (60, 60, 255, 70), "^": (255, 160, 40, 90)}
    for y, row in enumerate(cells["cells"]):
        for x, kind in enumerate(row):
            if kind in tints:
                draw.rectangle([x * scale, y * scale * cells["cellHeight"] / cells["cellWidth"],
                                (x + 1) * scale - 1, (y + 1) * scale * cells["cellHeight"] / cells["cellWidth"] - 1],
                               fill=tints[kind])
    both = Image.new("RGBA", (picture.width * 2 + 8, picture.height), (0, 0, 0, 0))
    both.paste(picture, (0, 0))
    tinted = picture.copy()
    tinted.alpha_composite(overlay)
    both.paste(tinted, (picture.width + 8, 0))
    if both.width > width:
        both = both.resize((width, round(both.height * width / both.width)), Image.LANCZOS)
    return both


def interface_view(art):
    ui = Atlas(os.path.join(art, "ui", "common"), "common.template")
    back = Image.open(os.path.join(art, "ui", "background", "background.jpg")).convert("RGBA")
    view = back.resize((640, 360), Image.LANCZOS)
    centred(view, ui.sliced("panel", (300, 170)), 320, 150)
    for i, name in enumerate(("button", "button_hover", "button_pressed", "button_disabled")):
        view.alpha_composite(ui.sliced(name, (110, 34)), (20 + i * 152, 300))
    view.alpha_composite(ui.sliced("bar_track", (240, 18)), (200, 250))
    view.alpha_composite(ui.sliced("bar_fill", (150, 12)), (203, 253))
    view.alpha_composite(ui.sliced("panel_dark", (120, 26)), (260, 30))
    for i, name in enumerate(n for n in (r["name"] for r in ui.records) if n.startswith("icon_")):
        view.alpha_composite(ui.sprite(name), (205 + i * 46, 120))
    view.alpha_composite(ui.sprite("marker"), (300, 180))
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
    models = {"body": ("Player", players["body"]), "weapon": ("Weapon", players["weapon"]),
              "hair": ("Hair", players["hair"]), "slime": ("Monster", summary["avatars"]["monster"])}
    parts = [map_view(args.art, summary, 1792)]
    scene = scene_view(args.art, summary, models)
    parts.append(scene)
    for motion, frames in summary["avatars"]["motions"].items():
        parts += avatar_rows(args.art, models, int(motion), frames)[:3 if motion != "1" else 1]
    parts.append(interface_view(args.art))
    width = max(p.width for p in parts)
    sheet = Image.new("RGBA", (width, sum(p.height + 6 for p in parts)), (24, 24, 30, 255))
    y = 0
    for part in parts:
        sheet.alpha_composite(part, (0, y))
        y += part.height + 6
    sheet.save(args.out)


if __name__ == "__main__":
    main()
