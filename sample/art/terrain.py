"""The map: its cells (walkable or not) and its whole picture, which the packing step cuts into the client's blocks.

The coarse layout comes from a hand-written file. Kinds are widened to cells with noise, then to pixels with smooth
masks, so that the picture's shores and rock fields follow the cells that block.
"""

import os
from collections import deque

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import paint
import palette

CELL_W, CELL_H = 48, 32
BLOCK_W, BLOCK_H = 512, 256
COARSE = 4  # cells per character of the layout, each way

WALKABLE, WALL, WATER, ROCK = ".", "#", "~", "^"
BLOCKING = WALL + WATER + ROCK
KINDS = "~s.,^"


class MapError(Exception):
    pass


class Layout:
    """What the map file says, checked."""

    SCALE = COARSE
    cells = None

    def __init__(self, path):
        self.path = path
        self.name = None
        self.rows = []
        self.walls = []
        self.start = None
        self.spawns = []
        self.paths = []
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                self._read(line.rstrip("\n"), number)
        if not self.name or not self.rows or self.start is None:
            raise MapError(f"{path}: a map needs a name, a grid and a start")
        width = len(self.rows[0])
        if any(len(row) != width for row in self.rows):
            raise MapError(f"{path}: the grid's rows differ in length")
        self.columns = width * COARSE
        self.cell_rows = len(self.rows) * COARSE
        self.grid = self.rows
        for x0, y0, x1, y1, number in self.walls:
            if not (x0 == x1 or y0 == y1) or not all(self.inside(x, y) for x, y in ((x0, y0), (x1, y1))):
                raise MapError(f"{path}:{number}: a wall runs along one row or column, within the map")
        for x, y in [self.start] + self.spawns:
            if not self.inside(x, y):
                raise MapError(f"{path}: the cell {x} {y} is outside the map")

    def inside(self, x, y):
        return 0 <= x < self.columns and 0 <= y < self.cell_rows

    def _read(self, line, number):
        if not line.strip() or line.startswith("#"):
            return
        words = line.split()
        try:
            if words[0] == "name":
                self.name = words[1]
            elif words[0] == "wall":
                self.walls.append(tuple(int(w) for w in words[1:5]) + (number,))
            elif words[0] == "path":
                numbers = [int(w) for w in words[1:]]
                if len(numbers) < 4 or len(numbers) % 2:
                    raise ValueError
                self.paths.append(list(zip(numbers[::2], numbers[1::2])))
            elif words[0] == "start":
                self.start = (int(words[1]), int(words[2]))
            elif words[0] == "spawn":
                self.spawns.append((int(words[1]), int(words[2])))
            elif all(c in KINDS for c in line):
                self.rows.append(line)
            else:
                raise ValueError
        except (ValueError, IndexError):
            raise MapError(f"{self.path}:{number}: cannot read {line!r}") from None


class CellLayout:
    """A map that is already drawn a character a cell, with lines starting "#!" as comments: the picture is painted
    to fit those cells exactly. Walkable: "." grass, "," meadow, "s" sand, "L" tall grass; blocking: "~" water,
    "#" wall, "^" rock."""

    KINDS = ".,sL~#^"
    SCALE = 1

    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.walls, self.paths, self.start, self.spawns = [], [], None, []
        with open(path, encoding="utf-8") as source:
            lines = [line.rstrip("\n") for line in source if not line.startswith("#!")]
        self.rows = [line for line in lines if line]
        if not self.rows or len({len(r) for r in self.rows}) != 1:
            raise MapError(f"{path}: a cell map needs rows of one length")
        for number, row in enumerate(self.rows, 1):
            stray = set(row) - set(self.KINDS)
            if stray:
                raise MapError(f"{path}: row {number} has cells of no kind: {''.join(sorted(stray))}")
        self.columns = len(self.rows[0])
        self.cell_rows = len(self.rows)
        # Tall grass is meadow to the eye.
        self.grid = [row.replace("L", ",") for row in self.rows]
        self.cells = self.rows


class Terrain:
    """The kinds as smooth fields, the pixel masks drawn from them, and the cells read back from the masks.

    A field is the coarse layout enlarged to an eighth of the map's pixels, blurred and pushed about by noise. The
    masks are the fields at full size; a cell is water or rock where enough of its area is, so what blocks is what
    the picture shows.
    """

    FIELD = 8  # map pixels per field pixel

    def __init__(self, layout):
        self.layout = layout
        self.columns = layout.columns
        self.rows = layout.cell_rows
        self.width = self.columns * CELL_W
        self.height = self.rows * CELL_H
        given = layout.cells is not None
        if not given and (self.width % BLOCK_W or self.height % BLOCK_H):
            raise MapError(f"{layout.path}: the map should fill whole blocks of {BLOCK_W} x {BLOCK_H} pixels")
        self.size = (self.width, self.height)
        self.edge = paint.noise(self.size, 12, "edges")
        # Kind, blur in field pixels, noise weight and cut. Given cells are followed closely, so that the picture
        # shows what they say.
        tight = 0.25 if given else 1
        self.water = self._mask("~", 7 * tight, 40 if given else 70, 128)
        self.rock = self._mask("^", 5 * tight, 40 if given else 90, 118 if given else 140)
        self.path = self._paths()
        self.sand = self._mask("s", 6 * tight, 80, 120)
        self.meadow = self._mask(",", 8 * tight, 110, 128)
        self.cells = [list(row) for row in layout.cells] if given else self._classify()
        if not given:
            self._check()

    def _mask(self, kind, blur, wobble, cut):
        grid = self.layout.grid
        coarse = Image.new("L", (len(grid[0]), len(grid)))
        coarse.putdata([255 if c == kind else 0 for row in grid for c in row])
        field_size = (self.width // self.FIELD, self.height // self.FIELD)
        field = paint.soft(coarse.resize(field_size, Image.BICUBIC), blur)
        field = Image.blend(field, paint.noise(field_size, 6, "field/" + kind), wobble / 255)
        big = Image.blend(field.resize(self.size, Image.BICUBIC), self.edge, 0.08)
        return big.point(lambda v: max(0, min(255, (v - cut) * 12 + 128)))

    def _paths(self):
        """The dirt tracks, drawn through the cell centres that the layout lists, with ragged edges."""
        f = self.FIELD
        small = Image.new("L", (self.width // f, self.height // f))
        draw = ImageDraw.Draw(small)
        for points in self.layout.paths:
            centres = [((x + 0.5) * CELL_W / f, (y + 0.5) * CELL_H / f) for x, y in points]
            draw.line(centres, fill=255, width=7, joint="curve")
            for cx, cy in centres:
                draw.ellipse([cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5], fill=255)
        field = Image.blend(paint.soft(small, 1.5), paint.noise(small.size, 4, "field/path"), 0.2)
        big = Image.blend(field.resize(self.size, Image.BICUBIC), self.edge, 0.08)
        return big.point(lambda v: max(0, min(255, (v - 118) * 12 + 128)))

    def _coverage(self, mask):
        return mask.resize((self.columns, self.rows), Image.BOX).load()

    def _classify(self):
        water = self._coverage(self.water)
        rock = self._coverage(self.rock)
        cells = [[WALKABLE] * self.columns for _ in range(self.rows)]
        for y in range(self.rows):
            for x in range(self.columns):
                edge = x == 0 or y == 0 or x == self.columns - 1 or y == self.rows - 1
                if water[x, y] > 64:
                    cells[y][x] = WATER
                elif rock[x, y] > 110 or edge:
                    cells[y][x] = ROCK
        for x0, y0, x1, y1, _ in self.layout.walls:
            for y in range(min(y0, y1), max(y0, y1) + 1):
                for x in range(min(x0, x1), max(x0, x1) + 1):
                    cells[y][x] = WALL
        return cells

    def walkable(self, x, y):
        return self.cells[y][x] not in BLOCKING

    def _check(self):
        """Every walkable cell must be reachable from the start, so no monster or click is stranded."""
        for x, y in [self.layout.start] + self.layout.spawns:
            if not self.walkable(x, y):
                raise MapError(f"{self.layout.path}: the cell {x} {y} is not walkable")
        seen = {self.layout.start}
        todo = deque([self.layout.start])
        while todo:
            x, y = todo.popleft()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= nx < self.columns and 0 <= ny < self.rows and (nx, ny) not in seen and self.walkable(nx, ny):
                    seen.add((nx, ny))
                    todo.append((nx, ny))
        # Pockets that the start cannot reach take the kind around them, rather than failing on a stray cell of the
        # noise: water where water touches them, else rock.
        for y in range(self.rows):
            for x in range(self.columns):
                if self.cells[y][x] == WALKABLE and (x, y) not in seen:
                    self.cells[y][x] = WATER if self._near_water(x, y) else ROCK

    def _near_water(self, x, y):
        return any(self.cells[ny][nx] == WATER for nx in (x - 1, x, x + 1) for ny in (y - 1, y, y + 1)
                   if 0 <= nx < self.columns and 0 <= ny < self.rows)

    def describe(self):
        """The cell layout that the packing step turns into the client's cell file."""
        return {
            "name": self.layout.name,
            "width": self.width,
            "height": self.height,
            "cellWidth": CELL_W,
            "cellHeight": CELL_H,
            "columns": self.columns,
            "rows": self.rows,
            "legend": {WALKABLE: "walkable", WALL: "wall, blocked", WATER: "water, blocked", ROCK: "rock, blocked"},
            "start": list(self.layout.start) if self.layout.start else None,
            "spawns": [list(s) for s in self.layout.spawns],
            "cells": ["".join(row) for row in self.cells],
        }


def paint_map(terrain):
    """The whole map as one RGB picture."""
    size = terrain.size
    picture = paint.ramp(paint.fractal(size, 96, "grass"), palette.GRASS)
    meadow = paint.ramp(paint.fractal(size, 64, "meadow", octaves=2), palette.MEADOW)
    picture.paste(meadow, (0, 0), terrain.meadow)
    _scatter_tufts(picture, terrain)

    beach = ImageChops.lighter(terrain.sand, _widen(terrain.water, 14))
    picture.paste(paint.ramp(paint.fractal(size, 24, "sand", octaves=2), palette.SAND), (0, 0), beach)
    picture.paste(paint.ramp(paint.fractal(size, 20, "dirt", octaves=2), palette.DIRT), (0, 0), terrain.path)
    _scatter_pebbles(picture, terrain, beach)

    picture.paste(paint.ramp(paint.fractal(size, 16, "gravel", octaves=2), palette.ROCK_GROUND), (0, 0), terrain.rock)
    _paint_water(picture, terrain)
    _paint_walls(picture, terrain)
    _paint_boulders(picture, terrain)
    return picture


def _widen(mask, pixels):
    """The mask grown by about that many pixels, with a hard edge."""
    small = mask.resize((mask.width // 4, mask.height // 4), Image.BILINEAR)
    grown = small.filter(ImageFilter.MaxFilter(2 * round(pixels / 4) + 1))
    return grown.resize(mask.size, Image.BILINEAR).point(lambda v: max(0, min(255, (v - 128) * 6 + 128)))


def _scatter_tufts(picture, terrain):
    draw = ImageDraw.Draw(picture)
    random_ = paint.rng("tufts")
    for y in range(terrain.rows):
        for x in range(terrain.columns):
            if not terrain.walkable(x, y):
                continue
            meadow = terrain.meadow.getpixel((x, y)) > 0
            for _ in range(random_.randint(1, 3)):
                px = x * CELL_W + random_.randint(2, CELL_W - 3)
                py = y * CELL_H + random_.randint(3, CELL_H - 2)
                colour = palette.TUFT_DARK if random_.random() < 0.6 else palette.TUFT_LIGHT
                h = random_.randint(3, 5)
                draw.line([(px - 2, py - h), (px, py)], fill=colour)
                draw.line([(px + 2, py - h + 1), (px, py)], fill=colour)
                draw.line([(px, py - h - 1), (px, py)], fill=colour)
            if random_.random() < (0.7 if meadow else 0.12):
                colour = random_.choice(palette.FLOWERS)
                px = x * CELL_W + random_.randint(4, CELL_W - 5)
                py = y * CELL_H + random_.randint(4, CELL_H - 5)
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    draw.point((px + dx, py + dy), fill=colour)
                draw.point((px, py), fill=(255, 236, 120))


def _spots(terrain, name, per_cells, mask, level):
    """Random points where the mask reaches `level`, about one try for every `per_cells` cells, with the
    generator that chose them for the details."""
    random_ = paint.rng(name)
    for _ in range(terrain.columns * terrain.rows // per_cells):
        px = random_.randrange(terrain.width)
        py = random_.randrange(terrain.height)
        if mask.getpixel((px, py)) >= level:
            yield random_, px, py


def _scatter_pebbles(picture, terrain, sand_mask):
    draw = ImageDraw.Draw(picture)
    for random_, px, py in _spots(terrain, "pebbles", 6, sand_mask, 200):
        r = random_.choice((1, 1, 2))
        draw.ellipse([px - r, py - r + 1, px + r, py + r], fill=palette.PEBBLE)
        draw.point((px - 1 if r > 1 else px, py - r + 1), fill=palette.SAND[2])


def _paint_water(picture, terrain):
    """Deep in the middle, light at the shore, with a line of foam, wet sand and a few ripples."""
    water = terrain.water
    small = water.resize((water.width // 8, water.height // 8), Image.BILINEAR)
    depth = paint.soft(small, 5).resize(water.size, Image.BILINEAR)
    shades = paint.noise(water.size, 48, "water")
    deep = Image.new("RGB", water.size, palette.WATER_DEEP)
    body = Image.new("RGB", water.size, palette.WATER_SHALLOW)
    body.paste(deep, (0, 0), Image.blend(depth, shades, 0.1).point(lambda v: max(0, min(255, (v - 150) * 3))))
    shore = paint.soft(small, 1).resize(water.size, Image.BILINEAR)
    body.paste(Image.new("RGB", water.size, palette.WATER_SHORE), (0, 0),
               shore.point(lambda v: max(0, min(255, (200 - v) * 3))))
    _ripples(body, water, terrain)
    paint.tint(picture, (150, 128, 92), _widen(water, 5), 0.35)
    picture.paste(body, (0, 0), water)
    paint.tint(picture, palette.FOAM, paint.band(water, 60, 190), 0.8)


def _ripples(body, water, terrain):
    draw = ImageDraw.Draw(body)
    for random_, px, py in _spots(terrain, "ripples", 10, water, 250):
        length = random_.randint(5, 12)
        draw.line([(px, py), (px + length, py)], fill=palette.RIPPLE)
        draw.line([(px + 2, py + 1), (px + length - 2, py + 1)], fill=palette.WATER_SHALLOW)


def _paint_walls(picture, terrain):
    """Each wall cell is a stone block: a lit top and, where the cell below is open, a face of bricks."""
    shadow = Image.new("L", picture.size)
    sd = ImageDraw.Draw(shadow)
    for y, row in enumerate(terrain.cells):
        for x, kind in enumerate(row):
            if kind == WALL:
                sd.rectangle([x * CELL_W + 6, y * CELL_H + 10, (x + 1) * CELL_W + 6, (y + 1) * CELL_H + 10], fill=150)
    shadow = paint.soft(shadow, 5)
    paint.tint(picture, palette.SHADOW, shadow, 0.7)

    draw = ImageDraw.Draw(picture)
    random_ = paint.rng("walls")
    face_h = 14

    def wall(x, y):
        return 0 <= x < terrain.columns and 0 <= y < terrain.rows and terrain.cells[y][x] == WALL

    def stone(tones):
        """A tone between the dark and the light one, leaning to the base."""
        t = random_.uniform(-1, 1)
        a, b = (tones["base"], tones["light"]) if t > 0 else (tones["base"], tones["dark"])
        return tuple(round(a[i] + (b[i] - a[i]) * abs(t) * 0.6) for i in range(3))

    for y, row in enumerate(terrain.cells):
        for x, kind in enumerate(row):
            if kind != WALL:
                continue
            left, top = x * CELL_W, y * CELL_H
            right, bottom = left + CELL_W - 1, top + CELL_H - 1
            open_below = not wall(x, y + 1)
            top_bottom = bottom - face_h if open_below else bottom
            t = palette.WALL_TOP
            draw.rectangle([left, top, right, top_bottom], fill=t["dark"])
            # Flagstones on the top, in courses that are offset from cell to cell.
            for ry, sy in enumerate(range(top, top_bottom + 1, 9)):
                offset = ((x + y + ry) % 3) * 5
                for sx in range(left - offset, right + 1, 15):
                    x0, x1 = max(sx + 1, left), min(sx + 14, right)
                    y1 = min(sy + 8, top_bottom)
                    if x1 > x0 and y1 > sy:
                        draw.rectangle([x0, sy + 1, x1, y1], fill=stone(t))
                        draw.line([(x0, sy + 1), (x1, sy + 1)], fill=t["light"])
                        if random_.random() < 0.18:
                            mx, my = random_.randint(x0, x1), random_.randint(sy + 1, y1)
                            draw.ellipse([mx - 2, my - 1, mx + 2, my + 1], fill=(92, 132, 64))
            if not wall(x - 1, y):
                draw.line([(left, top), (left, top_bottom)], fill=palette.OUTLINE)
            if not wall(x + 1, y):
                draw.line([(right, top), (right, bottom)], fill=palette.OUTLINE)
            if not wall(x, y - 1):
                draw.line([(left, top), (right, top)], fill=palette.OUTLINE)
            if open_below:
                f = palette.WALL_FACE
                draw.rectangle([left, top_bottom + 1, right, bottom], fill=f["mortar"])
                for i, by in enumerate(range(top_bottom + 2, bottom, 5)):
                    shift = ((x * 3 + i) % 2) * 6
                    for bx in range(left - shift, right + 1, 12):
                        x0, x1 = max(bx + 1, left), min(bx + 11, right)
                        if x1 > x0:
                            draw.rectangle([x0, by, x1, min(by + 3, bottom - 1)], fill=stone(f))
                            draw.line([(x0, by), (x1, by)], fill=f["base"])
                draw.line([(left, top_bottom + 1), (right, top_bottom + 1)], fill=palette.OUTLINE)
                draw.line([(left, bottom), (right, bottom)], fill=palette.OUTLINE)
                if not wall(x - 1, y):
                    draw.line([(left, top_bottom), (left, bottom)], fill=palette.OUTLINE)


def _paint_boulders(picture, terrain):
    """Round stones and trees on the rock cells, drawn from the back row to the front one, so that nearer ones
    overlap. A tree stands only where the two cells above it block too: its crown covers them, and nothing can stand
    behind it there and be drawn over it."""
    random_ = paint.rng("boulders")
    things = []
    for y, row in enumerate(terrain.cells):
        for x, kind in enumerate(row):
            if kind != ROCK:
                continue
            sheltered = y >= 2 and all(terrain.cells[y - k][x] in BLOCKING for k in (1, 2))
            if sheltered and random_.random() < 0.3:
                cx = x * CELL_W + CELL_W / 2 + random_.uniform(-6, 6)
                things.append((y * CELL_H + CELL_H * 0.75, cx, "tree", random_.uniform(17, 23)))
                continue
            for _ in range(random_.choice((0, 1, 1, 2))):
                rx = random_.uniform(10, 26)
                cx = x * CELL_W + CELL_W / 2 + random_.uniform(-12, 12)
                cy = y * CELL_H + CELL_H / 2 + random_.uniform(-8, 6)
                things.append((cy, cx, "stone", rx, rx * random_.uniform(0.6, 0.8)))
    things.sort()
    for cy, cx, kind, *size in things:
        (_stone if kind == "stone" else _tree)(picture, cx, cy, *size)


def _sprite(picture, left, top, w, h, draw):
    """Draws on a small supersampled canvas of its own at (left, top) and lays it on the picture."""
    scale = 3
    canvas = Image.new("RGBA", (w * scale, h * scale))
    draw(paint.Pen(canvas, scale, outline=palette.ROCK["outline"]))
    canvas = canvas.reduce(scale)
    picture.paste(canvas, (left, top), canvas)


def _stone(picture, cx, cy, rx, ry):
    left, top = int(cx - rx) - 4, int(cy - ry) - 4

    def draw(pen):
        x, y = cx - left, cy - top
        pen.draw.ellipse(pen._box(x + 3, y + ry * 0.7, rx * 1.05, ry * 0.45), fill=palette.SHADOW + (90,))
        pen.ellipse(x, y, rx, ry, palette.ROCK)

    _sprite(picture, left, top, int(2 * rx) + 12, int(2 * ry) + 14, draw)


def _tree(picture, cx, base, r):
    """A round crown of leaves on a short trunk, its foot at (cx, base)."""
    left, top = int(cx - r * 1.9), int(base - r * 3.2)

    def draw(pen):
        x, y = cx - left, base - top
        pen.draw.ellipse(pen._box(x + 6, y - 1, r * 1.2, r * 0.42), fill=palette.SHADOW + (100,))
        pen.capsule((x, y - 2), (x, y - r * 1.2), r * 0.38, palette.BARK)
        crown = y - r * 1.9
        for dx, dy, k in ((-0.55, 0.2, 0.72), (0.55, 0.25, 0.7), (0, -0.35, 0.85)):
            pen.ellipse(x + dx * r, crown + dy * r, r * k * 1.05, r * k, palette.LEAVES)
        pen.ellipse(x, crown + 0.05 * r, r * 0.75, r * 0.7, palette.LEAVES, outline=False)

    _sprite(picture, left, top, int(r * 3.8) + 8, int(r * 3.4) + 6, draw)
