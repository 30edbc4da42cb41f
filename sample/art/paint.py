"""Drawing helpers shared by the sheets: seeded noise, colour ramps and shaded shapes.

Everything is drawn with Pillow's own operations, so a sheet costs milliseconds, and every random choice comes from a
`random.Random` seeded by name, so the same sources give the same bytes on every run.
"""

import hashlib
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import palette


def rng(name):
    """A generator of its own for each named use, so that adding a use elsewhere changes nothing here."""
    return random.Random(int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "little"))


def noise(size, scale, name):
    """Smooth value noise ('L') with features about `scale` pixels across."""
    width, height = size
    random_ = rng(name)
    cols = width // scale + 3
    rows = height // scale + 3
    seed = Image.frombytes("L", (cols, rows), random_.randbytes(cols * rows))
    big = seed.resize((cols * scale, rows * scale), Image.BICUBIC)
    return big.crop((scale, scale, scale + width, scale + height))


def fractal(size, scale, name, octaves=3):
    """Noise summed over octaves, each half the size and half the weight of the one before, stretched to 0..255."""
    total = noise(size, scale, name + "/0")
    for octave in range(1, octaves):
        layer = noise(size, max(scale >> octave, 1), f"{name}/{octave}")
        total = Image.blend(total, layer, 1.0 / (octave + 1.5))
    return stretch(total)


def stretch(gray):
    low, high = gray.getextrema()
    span = max(high - low, 1)
    return gray.point(lambda v: (v - low) * 255 // span)


def ramp(gray, colours):
    """Maps a grey image through three colours: dark, middle and light."""
    dark, mid, light = colours
    table = []
    for channel in range(3):
        for v in range(256):
            if v < 128:
                t = v / 127
                table.append(round(dark[channel] + (mid[channel] - dark[channel]) * t))
            else:
                t = (v - 128) / 127
                table.append(round(mid[channel] + (light[channel] - mid[channel]) * t))
    return Image.merge("RGB", (gray, gray, gray)).point(table)


def soft(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def band(gray, low, high):
    """255 where the grey lies between `low` and `high`, fading at both ends."""
    mid = (low + high) / 2
    half = max((high - low) / 2, 1)
    return gray.point(lambda v: max(0, round(255 * (1 - abs(v - mid) / half))))


def tint(image, colour, mask, strength=1.0):
    """Paints `colour` over the image where the mask is, in place."""
    if strength != 1.0:
        mask = mask.point(lambda v: round(v * strength))
    image.paste(Image.new(image.mode, image.size, colour + ((255,) if image.mode == "RGBA" else ())), (0, 0), mask)


def shift(mask, dx, dy):
    return ImageChops.offset(mask, dx, dy)


def downsample(image, factor):
    """Averages each factor × factor square: the supersampled drawing's antialiasing."""
    return image.reduce(factor)


class Pen:
    """Draws outlined, shaded shapes on a supersampled RGBA canvas; coordinates are in final pixels.

    Each shape is an outline, a shadow tone, the base tone moved towards the light and a small highlight, which gives
    soft round forms without per-pixel work.
    """

    def __init__(self, image, scale, outline=palette.OUTLINE, rim=1.2):
        self.image = image
        self.scale = scale
        self.draw = ImageDraw.Draw(image)
        self.outline = outline
        self.rim = rim

    def _box(self, cx, cy, rx, ry):
        s = self.scale
        return [(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s]

    def ellipse(self, cx, cy, rx, ry, tones, light=(-0.35, -0.4), highlight=True, outline=True):
        if outline:
            o = self.rim
            self.draw.ellipse(self._box(cx, cy, rx + o, ry + o), fill=tones.get("outline", self.outline))
        self.draw.ellipse(self._box(cx, cy, rx, ry), fill=tones["dark"])
        lx, ly = light
        self.draw.ellipse(self._box(cx + lx * rx * 0.25, cy + ly * ry * 0.25, rx * 0.82, ry * 0.8), fill=tones["base"])
        if highlight:
            self.draw.ellipse(self._box(cx + lx * rx * 0.9, cy + ly * ry * 0.9, rx * 0.28, ry * 0.22),
                              fill=tones["light"])

    def capsule(self, a, b, width, tones, outline=True):
        """A limb from `a` to `b`, `width` pixels thick, with round ends."""
        if outline:
            self._stroke(a, b, width + 2 * self.rim, tones.get("outline", self.outline))
        self._stroke(a, b, width, tones["dark"])
        off = width * 0.18
        self._stroke((a[0] - off, a[1] - off * 0.6), (b[0] - off, b[1] - off * 0.6), width * 0.55, tones["base"])

    def _stroke(self, a, b, width, colour):
        s = self.scale
        w = width * s
        self.draw.line([a[0] * s, a[1] * s, b[0] * s, b[1] * s], fill=colour, width=max(1, round(w)))
        for x, y in (a, b):
            self.draw.ellipse([x * s - w / 2, y * s - w / 2, x * s + w / 2, y * s + w / 2], fill=colour)

    def polygon(self, points, tones, outline=True):
        s = self.scale
        scaled = [(x * s, y * s) for x, y in points]
        if outline:
            self.draw.polygon(scaled, fill=tones["dark"], outline=tones.get("outline", self.outline),
                              width=max(1, round(self.rim * s)))
        else:
            self.draw.polygon(scaled, fill=tones["dark"])

    def dot(self, cx, cy, r, colour):
        self.draw.ellipse(self._box(cx, cy, r, r), fill=colour)

    def line(self, points, width, colour):
        s = self.scale
        self.draw.line([(x * s, y * s) for x, y in points], fill=colour, width=max(1, round(width * s)), joint="curve")
