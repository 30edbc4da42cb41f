"""The skill's and the effects' frames: a sword's flash for each facing, a bolt that flies, a hit's burst, a buff's
aura and the post that marks a safe area's border.

Frames are drawn supersampled on transparent canvases, in glowing tones: the flash and the hit are meant for additive
or normal blending, so their edges fade through alpha rather than through an outline. A skill's flash is drawn for
the five facings from up round to down (0 to 4); the client mirrors those for the three facings on the left.
"""

import math

from PIL import Image, ImageDraw, ImageFilter

import paint

SCALE = 3

# Skill stages, by facing: 0 up, 1 up-right, 2 right, 3 down-right, 4 down.
FACINGS = range(5)
FLASH_FRAMES = 6
FLASH_CANVAS = (128, 128)
BOLT_FRAMES = 4
# Drawn pointing right: the client turns it towards where it flies.
BOLT_CANVAS = (64, 32)
HIT_FRAMES = 5
HIT_CANVAS = (96, 96)
AURA_FRAMES = 6
# The aura is drawn for an avatar this tall; the client scales it to each avatar's own height.
AURA_CANVAS = (96, 72)
WARD_FRAMES = 4
WARD_CANVAS = (24, 44)
# The crystal's light over the loop: brightening quickly, dimming slowly.
WARD_GLOW = (0.45, 1.0, 0.8, 0.6)

FLASH = {"core": (255, 250, 228), "glow": (255, 210, 110), "edge": (240, 140, 50)}
HIT = {"core": (255, 255, 240), "glow": (255, 196, 40), "edge": (230, 90, 30)}
AURA = {"ring": (60, 230, 200), "spark": (210, 255, 240)}
WARD = {"stone": (70, 92, 150), "crystal": (90, 150, 255), "light": (220, 236, 255)}


def _canvas(size):
    return Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE))


def _glow(image, radius):
    """The drawing over a soft halo of itself."""
    halo = image.filter(ImageFilter.GaussianBlur(radius * SCALE))
    return Image.alpha_composite(halo, image)


def _finish(image):
    return paint.downsample(image, SCALE)


def flash_frame(facing, frame):
    """A crescent of light swept round the caster towards its facing, widening and fading as the swing ends."""
    width, height = FLASH_CANVAS
    image = _canvas(FLASH_CANVAS)
    draw = ImageDraw.Draw(image)
    progress = frame / (FLASH_FRAMES - 1)
    # Screen angle of the facing: 0 up, clockwise; the arc is squashed by the map's tilt.
    facing_angle = math.radians(facing * 45)
    sweep = math.radians(100 + 100 * progress)
    radius = 34 + 18 * progress
    fade = 1 - progress * 0.5
    cx, cy = width / 2 * SCALE, height / 2 * SCALE
    for layer, (colour, thickness) in enumerate(((FLASH["edge"], 22), (FLASH["glow"], 13), (FLASH["core"], 6))):
        alpha = round(255 * fade * (0.75 + 0.25 * layer / 2))
        points = []
        steps = 24
        for i in range(steps + 1):
            a = facing_angle - sweep / 2 + sweep * i / steps
            # The arc thins towards both ends.
            taper = math.sin(math.pi * i / steps)
            r = radius * SCALE
            points.append((cx + math.sin(a) * r, cy - math.cos(a) * r * 0.62, taper))
        for (x0, y0, t0), (x1, y1, _) in zip(points, points[1:]):
            w = max(1, round(thickness * SCALE * (0.3 + 0.7 * t0)))
            draw.line((x0, y0, x1, y1), fill=colour + (alpha,), width=w)
    return _finish(_glow(image, 3))


def bolt_frame(frame):
    """A streak of light flying right: a bright head and a tail that flickers."""
    width, height = BOLT_CANVAS
    image = _canvas(BOLT_CANVAS)
    draw = ImageDraw.Draw(image)
    cy = height / 2 * SCALE
    head = (width - 14) * SCALE
    flicker = (1.0, 0.8, 0.95, 0.7)[frame % BOLT_FRAMES]
    for i in range(12):
        t = i / 11
        x = head - t * (width - 20) * SCALE
        r = (6 - 4.5 * t) * SCALE
        alpha = round(255 * (1 - t) * (flicker if i else 1))
        draw.ellipse((x - r * 1.6, cy - r, x + r * 1.6, cy + r), fill=FLASH["glow"] + (alpha,))
    draw.ellipse((head - 5 * SCALE, cy - 3.5 * SCALE, head + 5 * SCALE, cy + 3.5 * SCALE), fill=FLASH["core"] + (255,))
    return _finish(_glow(image, 2))


def hit_frame(frame):
    """A burst: a bright core and rays that shoot out and thin, then sparks that drift apart."""
    width, height = HIT_CANVAS
    image = _canvas(HIT_CANVAS)
    draw = ImageDraw.Draw(image)
    progress = frame / (HIT_FRAMES - 1)
    cx, cy = width / 2 * SCALE, height / 2 * SCALE
    random_ = paint.rng("effects/hit")
    rays = [(random_.uniform(0, 2 * math.pi), random_.uniform(0.7, 1.0)) for _ in range(9)]
    fade = 1 - progress * 0.6
    for angle, reach in rays:
        inner = (6 + 16 * progress) * SCALE
        outer = (18 + 24 * progress) * reach * SCALE
        x0, y0 = cx + math.cos(angle) * inner, cy + math.sin(angle) * inner
        x1, y1 = cx + math.cos(angle) * outer, cy + math.sin(angle) * outer
        w = max(1, round((5 - 3 * progress) * SCALE))
        draw.line((x0, y0, x1, y1), fill=HIT["glow"] + (round(255 * fade),), width=w)
    core = (14 - 6 * progress) * SCALE
    draw.ellipse((cx - core * 1.4, cy - core, cx + core * 1.4, cy + core), fill=HIT["edge"] + (round(230 * fade),))
    draw.ellipse((cx - core, cy - core * 0.7, cx + core, cy + core * 0.7), fill=HIT["glow"] + (round(255 * fade),))
    draw.ellipse((cx - core * 0.5, cy - core * 0.35, cx + core * 0.5, cy + core * 0.35),
                 fill=HIT["core"] + (round(255 * fade),))
    return _finish(_glow(image, 2))


def aura_frame(frame):
    """A ring round the feet with sparks that rise and fade, looping."""
    width, height = AURA_CANVAS
    image = _canvas(AURA_CANVAS)
    draw = ImageDraw.Draw(image)
    phase = frame / AURA_FRAMES
    cx, ground = width / 2 * SCALE, (height - 12) * SCALE
    pulse = 0.925 + 0.075 * math.sin(2 * math.pi * phase)
    rx, ry = 34 * pulse * SCALE, 11 * pulse * SCALE
    draw.ellipse((cx - rx, ground - ry, cx + rx, ground + ry), outline=AURA["ring"] + (235,), width=4 * SCALE)
    random_ = paint.rng("effects/aura")
    for _ in range(7):
        x = random_.uniform(-28, 28)
        start = random_.uniform(0, 1)
        t = (start + phase) % 1
        y = ground / SCALE - 4 - t * (height - 20)
        r = (2.6 - 1.6 * t) * SCALE
        alpha = round(255 * (1 - t))
        draw.ellipse((cx + x * SCALE - r, y * SCALE - r, cx + x * SCALE + r, y * SCALE + r),
                     fill=AURA["spark"] + (alpha,))
    return _finish(_glow(image, 2))


def ward_frame(frame):
    """A small standing stone with a crystal on top whose light pulses."""
    width, height = WARD_CANVAS
    image = _canvas(WARD_CANVAS)
    draw = ImageDraw.Draw(image)
    s = SCALE
    cx = width / 2
    base = height - 6
    draw.ellipse(((cx - 9) * s, (base - 3) * s, (cx + 9) * s, (base + 4) * s), fill=(20, 24, 48, 110))
    draw.polygon([((cx - 6) * s, base * s), ((cx - 4) * s, (base - 16) * s), ((cx + 4) * s, (base - 16) * s),
                  ((cx + 6) * s, base * s)], fill=WARD["stone"] + (255,))
    glow = WARD_GLOW[frame % WARD_FRAMES]
    top = base - 16
    draw.polygon([(cx * s, (top - 18) * s), ((cx + 6) * s, (top - 8) * s), (cx * s, (top + 1) * s),
                  ((cx - 6) * s, (top - 8) * s)], fill=WARD["crystal"] + (255,))
    draw.polygon([(cx * s, (top - 15) * s), ((cx + 2.5) * s, (top - 9) * s), (cx * s, (top - 5) * s),
                  ((cx - 2.5) * s, (top - 9) * s)], fill=WARD["light"] + (round(255 * glow),))
    return _finish(_glow(image, 1.5))


def skill_atlases():
    """Atlas name → frames, for the sample's skill: the client asks for <model>_<facing>."""
    atlases = {f"501_{facing}": [flash_frame(facing, f) for f in range(FLASH_FRAMES)] for facing in FACINGS}
    atlases["502_0"] = [hit_frame(f) for f in range(HIT_FRAMES)]
    atlases["503_0"] = [bolt_frame(f) for f in range(BOLT_FRAMES)]
    return atlases


def effect_atlases():
    """Atlas name → frames, for the effect table's rows."""
    return {"aura": [aura_frame(f) for f in range(AURA_FRAMES)], "ward": [ward_frame(f) for f in range(WARD_FRAMES)]}
