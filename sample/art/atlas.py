"""Packs pictures into one texture and writes the atlas template that the widget library reads.

A picture is trimmed to what it draws, and its trimmed margins are kept as padding, so the client places it where the
untrimmed picture would have been.
"""

import json

from PIL import Image

GAP = 2  # transparent pixels between packed pictures, so that filtering never bleeds


class Frame:
    def __init__(self, name, image, border=(0, 0, 0, 0)):
        self.name = name
        self.source = image
        self.full = image.size
        self.border = border
        # A sliced picture keeps its margins, which its border counts from.
        box = (0, 0) + image.size if any(border) else image.getbbox() or (0, 0, 1, 1)
        left, top, right, bottom = box
        self.image = image.crop((left, top, right, bottom))
        self.padding = {"paddingLeft": left, "paddingTop": top, "paddingRight": image.width - right,
                        "paddingBottom": image.height - bottom}
        self.x = self.y = 0


def pack(frames, width=1024):
    """Shelf packing, tallest first; returns the texture. Each frame learns its place."""
    order = sorted(frames, key=lambda f: (-f.image.height, f.name))
    x = y = shelf = 0
    for frame in order:
        w, h = frame.image.size
        if w + GAP > width:
            raise ValueError(f"{frame.name} is wider than the texture")
        if x + w + GAP > width:
            x, y, shelf = 0, y + shelf, 0
        frame.x, frame.y = x + GAP, y + GAP
        x += w + GAP
        shelf = max(shelf, h + GAP)
    height = y + shelf + GAP
    height = (height + 3) // 4 * 4
    sheet = Image.new("RGBA", (width, height))
    for frame in frames:
        sheet.paste(frame.image, (frame.x, frame.y))
    return sheet


def record(frame):
    left, top, right, bottom = frame.border
    entry = {"name": frame.name, "x": frame.x, "y": frame.y, "width": frame.image.width,
             "height": frame.image.height}
    if any(frame.border):
        entry.update({"borderLeft": left, "borderTop": top, "borderRight": right, "borderBottom": bottom})
    entry.update({k: v for k, v in frame.padding.items() if v})
    return entry


def template(name, texture, frames, shader):
    """The JSON of an atlas: one object with a `Widgets.UIAtlas` whose material shows the texture of the bundle."""
    atlas = {
        "type": "Widgets.UIAtlas",
        "SpriteMaterial": {"shader": shader, "textures": {"_MainTex": {"asset": texture}}},
    }
    atlas["Records"] = [record(f) for f in frames]
    return json.dumps({"name": name, "components": [atlas]}, indent=1) + "\n"
