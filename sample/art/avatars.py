"""The avatars: a player of three layers (body, weapon, hair) and a slime, in eight directions.

Each figure is posed in three dimensions and projected with the map's slight top-down tilt, so one description gives
every direction, and the layers, drawn from the same pose, line up frame by frame. The client centres the untrimmed
frame on the avatar's object, which stands on its cell's centre; so the feet go to the frame's centre (a monster's
body object stands 20 pixels higher, so its feet go that much below).
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import paint
import palette

SCALE = 3  # supersampling
TILT = 0.45  # how much of a step north shows as a step up the screen

# Motions and their frame counts, as the client numbers and plays them.
STAND, RUN, WALK = 1, 2, 6
FRAMES = {STAND: 4, RUN: 6, WALK: 6}
DIRECTIONS = range(8)  # clockwise from facing up the screen

PLAYER_CANVAS = (128, 160)
MONSTER_CANVAS = (96, 112)
MONSTER_RAISE = 20


class Pose:
    """Facing and the projection of body coordinates: lateral (to the right hand), forward and up, in pixels."""

    def __init__(self, direction, ground):
        angle = math.radians(direction * 45)
        self.fx, self.fz = math.sin(angle), math.cos(angle)
        self.rx, self.rz = math.cos(angle), -math.sin(angle)
        self.gx, self.gy = ground

    def world(self, lateral, forward):
        return lateral * self.rx + forward * self.fx, lateral * self.rz + forward * self.fz

    def point(self, lateral, forward, up):
        x, z = self.world(lateral, forward)
        return self.gx + x, self.gy - up - z * TILT

    def depth(self, lateral, forward):
        """Larger is farther from the viewer."""
        return self.world(lateral, forward)[1]

    def width(self, lateral, forward):
        """Half the screen width of a body `lateral` wide and `forward` deep."""
        return math.hypot(lateral * self.rx, forward * self.fx)


def _gait(motion, frame):
    """Stride, foot lift, arm swing, bob and lean for one frame; legs and arms are given per side by `limb`."""
    count = FRAMES[motion]
    phase = 2 * math.pi * frame / count
    if motion == STAND:
        return {"stride": 0, "lift": 0, "arms": 0, "bob": 0.8 * math.sin(phase), "lean": 0, "phase": phase}
    stride, arms, lean, lift = (9, 8, 2.5, 4) if motion == RUN else (6, 5, 0.8, 2.5)
    return {"stride": stride, "lift": lift, "arms": arms, "bob": abs(math.sin(phase)) * (2 if motion == RUN else 1.2),
            "lean": lean, "phase": phase}


def limb(g, side):
    """How far the foot of that side is forward and up, and how far its hand is forward; the right leg steps with
    the left arm. A foot lifts while it swings forward."""
    leg = g["phase"] + (0 if side > 0 else math.pi)
    return g["stride"] * math.sin(leg), g["lift"] * max(0.0, math.cos(leg)), -g["arms"] * math.sin(leg)


def _canvas(size):
    return Image.new("RGBA", (size[0] * SCALE, size[1] * SCALE))


def _finish(image):
    return paint.downsample(image, SCALE)


def player_frame(direction, motion, frame):
    """The body, weapon and hair layers of one frame."""
    w, h = PLAYER_CANVAS
    pose = Pose(direction, (w / 2, h / 2))
    g = _gait(motion, frame)
    body = _canvas(PLAYER_CANVAS)
    pen = paint.Pen(body, SCALE)
    bob = g["bob"]
    lean = g["lean"]

    parts = []
    for side in (-1, 1):
        swing, lift, reach = limb(g, side)
        hip = (side * 4.5, lean * 0.3, 21 + bob)
        foot = (side * 4.5, swing, lift)
        parts.append((pose.depth(side * 4.5, swing), "leg", hip, foot))
        shoulder = (side * 10, lean, 40 + bob)
        hand = (side * 11.5, reach + lean + (3 if motion == STAND and side > 0 else 0), 27 + bob)
        parts.append((pose.depth(side * 11, 0) - 0.5, "arm", shoulder, hand))
    parts.append((0.0, "torso", None, None))
    parts.append((-0.1, "head", None, None))
    parts.sort(key=lambda p: -p[0])

    for _, kind, a, b in parts:
        if kind == "leg":
            pen.capsule(pose.point(*a), pose.point(*b[:2], b[2] + 5), 7.5, palette.PANTS)
            toe = pose.point(b[0], b[1] + 3.5, b[2] + 2.5)
            pen.capsule(pose.point(b[0], b[1] - 0.5, b[2] + 3.5), toe, 6.5, palette.BOOTS)
        elif kind == "arm":
            pen.capsule(pose.point(*a), pose.point(*b), 6, palette.TUNIC)
            hx, hy = pose.point(*b)
            pen.ellipse(hx, hy + 1, 3.2, 3.2, palette.SKIN, highlight=False)
        elif kind == "torso":
            _torso(pen, pose, bob, lean)
        else:
            _head(pen, pose, bob, lean)

    weapon = _canvas(PLAYER_CANVAS)
    _sword(paint.Pen(weapon, SCALE), pose, g, motion, bob, lean)
    hair = _canvas(PLAYER_CANVAS)
    _hair(hair, pose, bob, lean)
    return {"body": _finish(body), "weapon": _finish(weapon), "hair": _finish(hair)}


def _torso(pen, pose, bob, lean):
    cx, cy = pose.point(0, lean * 0.7, 31 + bob)
    rx = pose.width(10.5, 7)
    # The tunic flares below the belt.
    skirt = [pose.point(-9.5, lean * 0.4, 24 + bob), pose.point(9.5, lean * 0.4, 24 + bob)]
    (lx, ly), (rx_, ry) = skirt
    half = max(abs(rx_ - lx) / 2, pose.width(9.5, 7))
    mid = (lx + rx_) / 2
    pen.polygon([(mid - half, ly - 2), (mid + half, ry - 2), (mid + half + 1.5, ry + 6), (mid - half - 1.5, ly + 6)],
                palette.TUNIC)
    pen.ellipse(cx, cy, rx, 11.5, palette.TUNIC, highlight=False)
    bx, by = pose.point(0, lean * 0.5, 24.5 + bob)
    pen.ellipse(bx, by, pose.width(10, 7) + 0.3, 2.2, palette.BELT, highlight=False)
    # The buckle shows where the belt faces the viewer.
    fx, fy = pose.point(0, 7.5 + lean * 0.5, 24.5 + bob)
    if pose.depth(0, 7.5) < 2:
        pen.dot(fx, fy, 1.6, palette.BELT["light"])


def _head(pen, pose, bob, lean):
    cx, cy = pose.point(0, lean, 53 + bob)
    pen.ellipse(cx, cy, 11, 10.5, palette.SKIN)
    for side in (-1, 1):
        if pose.depth(side * 4.2, 7.5) < 1.5:
            ex, ey = pose.point(side * 4.2, 7.5 + lean, 51 + bob)
            pen.draw.ellipse(pen._box(ex, ey, 1.3, 2.0), fill=palette.EYE)
            pen.dot(ex - 0.4, ey - 0.8, 0.5, (255, 255, 255))
            bx, by = pose.point(side * 6.5, 7 + lean, 47.5 + bob)
            pen.draw.ellipse(pen._box(bx, by, 1.8, 1.0), fill=(240, 150, 140))


def _hair(image, pose, bob, lean):
    s = SCALE
    mask = Image.new("L", image.size)
    draw = ImageDraw.Draw(mask)
    cx, cy = pose.point(0, lean, 53 + bob)

    def ellipse(x, y, rx, ry, fill):
        draw.ellipse([(x - rx) * s, (y - ry) * s, (x + rx) * s, (y + ry) * s], fill=fill)

    ellipse(cx, cy - 2, 12.2, 11, 255)
    # A tail at the back of the head, seen unless the face is towards the viewer.
    tx, ty = pose.point(0, -9 + lean, 47 + bob)
    ellipse(tx, ty, 5, 6.5, 255)
    # The face shows through below the hairline wherever it faces the viewer.
    if pose.depth(0, 11) < 6:
        fx, fy = pose.point(0, 8 + lean, 49.5 + bob)
        ellipse(fx, fy, 9.4, 9.2, 0)
        # A fringe swept to one side over the forehead, and locks that fall beside the face.
        for offset, drop, size in ((-5, 1.2, 3.0), (-1.5, 0.6, 2.7), (2, 0, 2.4), (5, -0.5, 2.1)):
            lx, ly = pose.point(offset, 10 + lean, 59.5 - drop + bob)
            ellipse(lx, ly, size, size * 0.85, 255)
        for side in (-1, 1) if pose.depth(0, 11) < -9 else ():
            lx, ly = pose.point(side * 10.5, 3 + lean, 50 + bob)
            ellipse(lx, ly, 2.0, 5.0, 255)
    _shade_mask(image, mask, palette.HAIR)
    pen = paint.Pen(image, SCALE)
    for offset in (-5, -1, 3):
        x, y = cx + offset - 1, cy - 8.5
        pen.line([(x, y), (x + 2, y + 2.5)], 1.0, palette.HAIR["light"])


def _shade_mask(image, mask, tones):
    """Fills a mask with an outline, its dark tone and its base tone moved towards the light."""
    s = SCALE
    box = mask.getbbox()
    if box is None:
        return
    margin = 4 * s
    box = (max(box[0] - margin, 0), max(box[1] - margin, 0), min(box[2] + margin, mask.width),
           min(box[3] + margin, mask.height))
    region = image.crop(box)
    _shade_region(region, mask.crop(box), tones)
    image.paste(region, box[:2])


def _shade_region(image, mask, tones):
    s = SCALE
    outline = mask.filter(ImageFilter.MaxFilter(2 * round(1.2 * s) + 1))
    image.paste(tones.get("outline", palette.OUTLINE), (0, 0), ImageChops.subtract(outline, mask))
    image.paste(tones["dark"], (0, 0), mask)
    inner = mask.filter(ImageFilter.MinFilter(2 * round(1.0 * s) + 1))
    lit = ImageChops.multiply(inner, paint.shift(inner, -round(1.5 * s), -round(1.5 * s)))
    image.paste(tones["base"], (0, 0), ImageChops.multiply(lit, mask))


def _sword(pen, pose, g, motion, bob, lean):
    hand_forward = limb(g, 1)[2] + lean + (3 if motion == STAND else 0)
    hand = (11.5, hand_forward, 27 + bob)
    # Held forward and up, a little out to the side.
    d = (0.35, 0.5, 0.7)
    n = math.sqrt(sum(c * c for c in d))
    d = tuple(c / n for c in d)

    def along(t):
        return pose.point(hand[0] + d[0] * t, hand[1] + d[1] * t, hand[2] + d[2] * t)

    pen.capsule(along(4), along(30), 3.6, palette.STEEL)
    pen.line([along(6), along(28)], 0.8, palette.STEEL["light"])
    pen.capsule(along(-4), along(2), 2.8, palette.HILT)
    guard = [pose.point(hand[0] + d[0] * 3 + c * 4.5, hand[1] + d[1] * 3, hand[2] + d[2] * 3 + c * 0.5)
             for c in (-1, 1)]
    pen.capsule(guard[0], guard[1], 2.6, palette.HILT)
    px, py = along(-5)
    pen.dot(px, py, 1.8, palette.HILT["light"])


def monster_frame(direction, motion, frame):
    """A slime: it breathes standing, and hops along when it moves."""
    w, h = MONSTER_CANVAS
    pose = Pose(direction, (w / 2, h / 2 + MONSTER_RAISE))
    image = _canvas(MONSTER_CANVAS)
    pen = paint.Pen(image, SCALE, outline=palette.SLIME["outline"], rim=1.4)
    phase = 2 * math.pi * frame / FRAMES[motion]
    if motion == STAND:
        height, squash = 0.0, 1 + 0.06 * math.sin(phase)
    else:
        hop = math.sin(phase)
        height = max(0.0, hop) * (10 if motion == RUN else 6)
        squash = 1 + (0.2 * -hop if hop < 0 else -0.1 * hop)
    rx, ry = 21 * squash, 16 / squash
    # A shadow of its own on the ground, smaller when it is in the air.
    shrink = 1 - height / 30
    pen.draw.ellipse(pen._box(pose.gx, pose.gy - 1, 18 * shrink, 5.5 * shrink), fill=palette.SHADOW + (80,))
    cx, cy = pose.gx, pose.gy - height - ry
    # A drop's point on top, leaning back as it moves.
    tip = -2.5 * (height / 10) if motion != STAND else 0
    tx, ty = pose.point(0, tip, height + ry * 1.8)
    pen.ellipse(tx, ty, rx * 0.36, ry * 0.55, palette.SLIME, highlight=False)
    pen.ellipse(cx, cy, rx, ry, palette.SLIME, highlight=False)
    pen.draw.ellipse(pen._box(tx - 0.3, ty + ry * 0.15, rx * 0.2, ry * 0.3), fill=palette.SLIME["base"])
    pen.draw.ellipse(pen._box(cx - rx * 0.42, cy - ry * 0.42, rx * 0.2, ry * 0.14), fill=palette.SLIME["light"])
    pen.dot(cx - rx * 0.62, cy - ry * 0.1, 1.3, palette.SLIME["light"])
    for side in (-1, 1):
        if pose.depth(side * 7, 14) < 4:
            ex, ey = pose.point(side * 7, 14, height + ry * 1.1)
            pen.draw.ellipse(pen._box(ex, ey, 2.8, 3.9), fill=palette.EYE)
            pen.dot(ex - 0.9, ey - 1.4, 1.1, (255, 255, 255))
    if pose.depth(0, 16) < 2:
        mx, my = pose.point(0, 16, height + ry * 0.65)
        pen.draw.arc(pen._box(mx, my - 1.5, 3.2, 2.2), 20, 160, fill=palette.EYE, width=SCALE)
    return _finish(image)
