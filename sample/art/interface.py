"""Interface pieces: the start panel's backdrop and one atlas of panels, buttons, bars, markers and item icons.

Sliced pieces carry their borders in the atlas, so a panel or a bar of any size keeps its corners.
"""

import math

from PIL import Image, ImageDraw

import atlas
import paint
import palette

SCALE = 4
BACKGROUND = (1280, 720)


def _canvas(w, h):
    image = Image.new("RGBA", (w * SCALE, h * SCALE))
    return image, ImageDraw.Draw(image)


def _box(x0, y0, x1, y1):
    return [x0 * SCALE, y0 * SCALE, x1 * SCALE - 1, y1 * SCALE - 1]


def _rounded(draw, box, radius, fill):
    draw.rounded_rectangle(_box(*box), radius=radius * SCALE, fill=fill)


def _framed(w, h, radius, rim, tones, inner, inner_radius=None, shine=True):
    """A rounded frame of `tones` around a filled inside; the frame is lit on its top edge."""
    image, draw = _canvas(w, h)
    _rounded(draw, (0, 0, w, h), radius, palette.OUTLINE)
    _rounded(draw, (1, 1, w - 1, h - 1), radius - 1, tones["dark"])
    _rounded(draw, (1, 1, w - 1, h - 2), radius - 1, tones["base"])
    if shine:
        _rounded(draw, (2, 1.5, w - 2, h * 0.45), radius - 1.5, tones["light"])
        _rounded(draw, (1.5, 3, w - 1.5, h - 2), radius - 1.5, tones["base"])
    if inner is not None:
        r = inner_radius if inner_radius is not None else max(radius - rim, 1)
        _rounded(draw, (rim - 1, rim - 1, w - rim + 1, h - rim + 1), r + 1, tones["dark"])
        _rounded(draw, (rim, rim, w - rim, h - rim), r, inner)
    return paint.downsample(image, SCALE)


def panel():
    """A parchment panel in a wooden frame with gold corner studs; sliced at 18."""
    w = h = 64
    image = _framed(w, h, 9, 9, palette.UI_WOOD, palette.UI_PAPER["base"] + (255,), 4)
    big, draw = _canvas(w, h)
    big.paste(image.resize(big.size, Image.NEAREST))
    for cx, cy in ((5, 5), (w - 5, 5), (5, h - 5), (w - 5, h - 5)):
        draw.ellipse(_box(cx - 2.6, cy - 2.6, cx + 2.6, cy + 2.6), fill=palette.UI_GOLD["dark"])
        draw.ellipse(_box(cx - 2.0, cy - 2.2, cx + 1.6, cy + 1.2), fill=palette.UI_GOLD["base"])
        draw.ellipse(_box(cx - 1.2, cy - 1.6, cx + 0.2, cy - 0.4), fill=palette.UI_GOLD["light"])
    # A soft shade inside the frame's top edge.
    for i in range(4):
        draw.rectangle(_box(10, 9 + i, w - 10, 10 + i), fill=palette.UI_PAPER["dark"] + (110 - 25 * i,))
    return atlas.Frame("ui_panel", paint.downsample(big, SCALE), border=(18, 18, 18, 18))


def dark_panel():
    """A translucent dark plate for text over the map; sliced at 10."""
    w = h = 32
    image, draw = _canvas(w, h)
    _rounded(draw, (0, 0, w, h), 8, (14, 12, 24, 190))
    _rounded(draw, (1, 1, w - 1, h - 1), 7, (36, 32, 52, 170))
    _rounded(draw, (1.5, 1.5, w - 1.5, 4), 2, (120, 110, 150, 90))
    return atlas.Frame("ui_panel_dark", paint.downsample(image, SCALE), border=(10, 10, 10, 10))


def buttons():
    """Normal, lit, pressed and disabled, all sliced at 12 so that one picture fits any label."""
    w, h = 96, 36
    looks = {
        "ui_button": palette.UI_GOLD,
        "ui_button_hover": {k: tuple(min(255, c + 22) for c in v) for k, v in palette.UI_GOLD.items()},
        "ui_button_pressed": {"dark": (120, 80, 30), "base": (178, 134, 56), "light": (196, 156, 80)},
        "ui_button_disabled": {"dark": (96, 92, 90), "base": (146, 142, 138), "light": (178, 174, 170)},
    }
    frames = []
    for name, tones in looks.items():
        image = _framed(w, h, 10, 0, tones, None, shine=name != "ui_button_pressed")
        frames.append(atlas.Frame(name, image, border=(12, 12, 12, 12)))
    return frames


def bars():
    """A progress bar: its sunken track and its fill, sliced so that either stretches."""
    track = _framed(48, 18, 8, 3, palette.UI_WOOD, (30, 22, 24, 255), 5, shine=False)
    image, draw = _canvas(48, 12)
    _rounded(draw, (0, 0, 48, 12), 6, palette.UI_BAR["dark"])
    _rounded(draw, (0.5, 0.5, 47.5, 10.5), 5.5, palette.UI_BAR["base"])
    _rounded(draw, (2, 1.5, 46, 5), 2, palette.UI_BAR["light"])
    return [atlas.Frame("ui_bar_back", track, border=(8, 8, 8, 8)),
            atlas.Frame("ui_bar", paint.downsample(image, SCALE), border=(6, 4, 6, 4))]


def marker():
    """The ring that shows where a click sends the player, flat on the ground."""
    image, draw = _canvas(48, 24)
    draw.ellipse(_box(1, 1, 47, 23), outline=(255, 250, 210, 230), width=3 * SCALE)
    draw.ellipse(_box(5, 4, 43, 20), outline=(255, 220, 110, 150), width=2 * SCALE)
    return atlas.Frame("ui_marker", paint.downsample(image, SCALE))


def white():
    """A plain white square, for tinted fills."""
    return atlas.Frame("ui_white", Image.new("RGBA", (8, 8), (255, 255, 255, 255)), border=(3, 3, 3, 3))


def icons():
    """Item icons, 40 pixels, each on a small round slot."""
    frames = []
    for name, draw_icon in (("ui_icon_sword", _sword), ("ui_icon_potion_red", _potion((200, 50, 60))),
                            ("ui_icon_potion_blue", _potion((60, 110, 220))), ("ui_icon_coin", _coin),
                            ("ui_icon_herb", _herb)):
        image = Image.new("RGBA", (40 * SCALE, 40 * SCALE))
        pen = paint.Pen(image, SCALE, rim=1.3)
        draw_icon(pen)
        frames.append(atlas.Frame(name, paint.downsample(image, SCALE)))
    return frames


def _sword(pen):
    pen.capsule((12, 29), (30, 9), 5, palette.STEEL)
    pen.line([(14, 26), (29, 10)], 1, palette.STEEL["light"])
    pen.capsule((8, 25), (16, 33), 3.5, palette.HILT)
    pen.capsule((7, 34), (11, 30), 3.5, palette.HILT)
    pen.dot(6.5, 34.5, 2, palette.HILT["light"])


def _potion(colour):
    liquid = {"dark": tuple(c * 6 // 10 for c in colour), "base": colour,
              "light": tuple(min(255, c + 90) for c in colour)}
    glass = {"dark": (150, 170, 190), "base": (200, 220, 235), "light": (255, 255, 255)}
    cork = {"dark": (110, 76, 46), "base": (160, 116, 72), "light": (200, 160, 110)}

    def draw(pen):
        pen.capsule((20, 7), (20, 13), 7, glass)
        pen.ellipse(20, 25, 11, 10.5, glass, highlight=False)
        pen.ellipse(20, 26.5, 9, 8, liquid, outline=False)
        pen.capsule((20, 5), (20, 7), 6, cork)
        pen.draw.ellipse(pen._box(15, 21, 2, 3.5), fill=(255, 255, 255, 200))
    return draw


def _coin(pen):
    pen.ellipse(20, 21, 13, 13, palette.UI_GOLD)
    pen.ellipse(20, 21, 8.5, 8.5, {"dark": palette.UI_GOLD["base"], "base": palette.UI_GOLD["dark"],
                                   "light": palette.UI_GOLD["base"]}, highlight=False, outline=False)
    pen.line([(20, 15), (20, 27)], 2, palette.UI_GOLD["light"])


def _herb(pen):
    leaf = {"dark": (40, 110, 50), "base": (86, 170, 70), "light": (170, 220, 120)}
    pen.line([(20, 36), (20, 14)], 2, (60, 90, 40))
    for cx, cy, rx, ry in ((13, 20, 6, 4), (27, 17, 6, 4), (14, 29, 6.5, 4), (26, 26, 6.5, 4), (20, 9, 4, 6)):
        pen.ellipse(cx, cy, rx, ry, leaf, highlight=False)
        pen.line([(cx - rx * 0.6, cy), (cx + rx * 0.6, cy)], 0.8, leaf["light"])


def common_atlas():
    return [panel(), dark_panel()] + buttons() + bars() + [marker(), white()] + icons()


def background():
    """The start panel's backdrop: a dawn sky over layered hills, with the sea far off."""
    w, h = BACKGROUND
    sky = Image.new("RGB", (1, h))
    top, mid, low = palette.UI_NIGHT[0], palette.UI_NIGHT[1], (236, 176, 140)
    for y in range(h):
        t = y / (h * 0.62)
        if t < 0.6:
            c = _mix(top, mid, t / 0.6)
        else:
            c = _mix(mid, low, min(1.0, (t - 0.6) / 0.4))
        sky.putpixel((0, y), c)
    image = sky.resize((w, h))
    draw = ImageDraw.Draw(image, "RGBA")
    random_ = paint.rng("background/stars")
    for _ in range(140):
        x, y = random_.randrange(w), random_.randrange(int(h * 0.4))
        a = random_.randint(60, 200)
        draw.point((x, y), fill=(255, 250, 230, a))
    # The sun's glow on the horizon.
    glow = Image.new("L", (w, h))
    ImageDraw.Draw(glow).ellipse([w * 0.55, h * 0.38, w * 0.85, h * 0.78], fill=255)
    paint.tint(image, (255, 214, 150), paint.soft(glow, 60), 0.55)
    draw.ellipse([w * 0.67, h * 0.5, w * 0.73, h * 0.5 + w * 0.06], fill=(255, 236, 190, 255))
    sea = h * 0.62
    draw.rectangle([0, sea, w, h], fill=palette.WATER_DEEP)
    draw.line([(0, sea), (w, sea)], fill=(250, 210, 160), width=2)
    for i in range(30):
        y = sea + 6 + i * 5
        x = w * 0.7 + random_.uniform(-40, 40)
        draw.line([(x - 30 + i, y), (x + 30 - i, y)], fill=(255, 220, 170, 120))
    for layer, (colour, base, amplitude, scale) in enumerate((
            ((70, 104, 96), 0.66, 40, 260), ((66, 118, 70), 0.74, 50, 200), ((50, 96, 52), 0.86, 40, 150))):
        _hills(image, colour, h * base, amplitude, scale, f"background/hills/{layer}")
    return image


def _hills(image, colour, base, amplitude, scale, name):
    """A range of hills, lighter at its ridge and darker below, with round trees standing on the ridge."""
    w, h = image.size
    random_ = paint.rng(name)
    phases = [random_.uniform(0, 2 * math.pi) for _ in range(3)]
    ridge = []
    for x in range(0, w + 8, 8):
        y = base - amplitude * (0.6 * math.sin(x / scale + phases[0]) + 0.3 * math.sin(x / scale * 2.3 + phases[1]) +
                                0.1 * math.sin(x / scale * 5.1 + phases[2]))
        ridge.append((x, y))
    mask = Image.new("L", image.size)
    ImageDraw.Draw(mask).polygon([(0, h)] + ridge + [(w, h)], fill=255)
    top = min(y for _, y in ridge)
    shade = Image.new("RGB", (1, h))
    dark = tuple(max(0, c - 34) for c in colour)
    lit = tuple(min(255, c + 18) for c in colour)
    for y in range(h):
        shade.putpixel((0, y), _mix(lit, dark, min(1.0, max(0.0, (y - top) / max(1.0, h - top)))))
    image.paste(shade.resize(image.size), (0, 0), mask)
    draw = ImageDraw.Draw(image)
    draw.line(ridge, fill=tuple(min(255, c + 40) for c in colour), width=2)
    tree = tuple(max(0, c - 22) for c in colour)
    leaf = tuple(min(255, c + 26) for c in colour)
    x = random_.uniform(0, 120)
    while x < w:
        for _ in range(random_.choice((1, 2, 3))):
            r = random_.uniform(7, 14)
            cx = x + random_.uniform(-8, 8)
            cy = _ridge_at(ridge, cx) - r * 0.75
            draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=tree)
            draw.arc([cx - r, cy - r, cx + r, cy + r], 190, 290, fill=leaf, width=2)
        x += random_.uniform(60, 220)


def _ridge_at(ridge, x):
    """The ridge's height at x, between its points."""
    i = max(0, min(len(ridge) - 2, int(x // 8)))
    (x0, y0), (x1, y1) = ridge[i], ridge[i + 1]
    t = min(1.0, max(0.0, (x - x0) / (x1 - x0)))
    return y0 + (y1 - y0) * t


def _mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))
