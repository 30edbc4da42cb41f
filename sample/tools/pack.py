#!/usr/bin/python3
"""Packs a game's small sources into what the client and the resource server read.

    pack.py content --content DIR --schemas DIR --assembly FILE [--art DIR] --out DIR
    pack.py settings --package DIR [--resource-host URL] [--app-name NAME] [--app-version NAME]

`content` writes two folders below --out:

    package/    what ships with the client: the start-up bundle, the resource list that vouches for it, its version file
    publish/    what the resource server serves: server.json, and Android/<resource version>/ with the version file,
                the list, the background list and every resource file

The sources (see the sample's README for the folder layout): game.json, and where the game has them tables/*.json,
maps/*.txt, data/*, and the pictures and sounds of --art. A folder that the game does not use may be left out; where
--art is missing, flat-coloured stand-ins are drawn instead.

`settings` writes the package's settings.json, which names the servers once they have their ports.

A missing or bad input stops the tool with one line that names it, and exit code 2.
"""

import argparse
import hashlib
import io
import json
import os
import re
import shutil
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The art's atlas module trims and packs pictures; it needs PIL, which only the drawing steps import.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import protowire  # noqa: E402

PLATFORM = "Android"
START_UP_BUNDLE = "Android/ui/uiclientloadpanel"
START_UP_PREFIX = 50
START_UP_ASSET = "UIHotResPanel.bytes"
RESOURCE_LIST = "ResourceList.bytes"
RESOURCE_LIST_VERSION = "ResourceList.version"
BACKGROUND_LIST = "GameBackResourceList.json"
RESOURCE_LIST_SCHEMA = "resources/update/resource_lists.proto"

CELL_WIDTH, CELL_HEIGHT = 48, 32
BLOCK_WIDTH, BLOCK_HEIGHT = 512, 256
# The cell file's flags: what blocks a walker, and what only dims it.
BLOCKED, TRANSLUCENT = 8, 4
CELL_KINDS = {".": 0, ",": 0, "s": 0, "#": BLOCKED, "~": BLOCKED, "^": BLOCKED, "L": TRANSLUCENT}
# The stand-in colours of the cell kinds, for a map without pictures.
PLACEHOLDER_COLOURS = {
    ".": (96, 152, 72), ",": (110, 164, 80), "s": (200, 184, 128), "#": (120, 116, 110),
    "~": (52, 96, 168), "^": (132, 124, 112), "L": (80, 136, 64),
}
# Fixed, so that an unchanged source packs to the same bytes and a client has nothing new to fetch.
ZIP_TIME = (1980, 1, 1, 0, 0, 0)


class SourceError(Exception):
    """A source file that cannot be packed; the message names it."""


def source_entries(folder, extensions):
    """The names in a folder of the sources, sorted; none when the game has no such folder. Each ends in one of the
    extensions, and no two name the same resource (which takes the name in lower case, without its extension)."""
    if not os.path.exists(folder):
        return []
    if not os.path.isdir(folder):
        raise SourceError(f"{folder}: is not a folder")
    try:
        entries = sorted(os.listdir(folder))
    except OSError as error:
        raise SourceError(f"{folder}: {error.strerror}") from None
    stems = {}
    for entry in entries:
        stem, extension = os.path.splitext(entry)
        if extension not in extensions or not os.path.isfile(os.path.join(folder, entry)):
            raise SourceError(f"{os.path.join(folder, entry)}: {os.path.basename(folder)}/ holds only files that end "
                              f"in {' or '.join(extensions)}")
        if stem.lower() in stems:
            raise SourceError(f"{os.path.join(folder, entry)}: names the same resource as {stems[stem.lower()]}")
        stems[stem.lower()] = entry
    return entries


def read_bytes(path):
    try:
        with open(path, "rb") as source:
            return source.read()
    except OSError as error:
        raise SourceError(f"{path}: {error.strerror}") from None


# --- bundles -------------------------------------------------------------------------------------------------------


def bundle_bytes(entries, prefix_length=0):
    """A zip archive of (name, bytes) in order, behind `prefix_length` bytes; its offsets count from its own start."""
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as zipped:
        for name, content in entries:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            zipped.writestr(info, content)
    return b"\0" * prefix_length + archive.getvalue()


def read_assembly(path):
    """The bytes of --assembly, once they are a compiled assembly: a PE image with a CLI header, as mcs makes."""
    data = read_bytes(path)

    def number(offset, size):
        return int.from_bytes(data[offset:offset + size], "little") if offset + size <= len(data) else None

    image = number(0x3C, 4) if data[:2] == b"MZ" else None
    optional = image + 24 if image is not None and data[image:image + 4] == b"PE\0\0" else None
    # The data directories follow the optional header's fixed part, 96 bytes in PE32 and 112 in PE32+; the 15th is
    # the CLI header's.
    fixed = {0x10B: 96, 0x20B: 112}.get(number(optional, 2)) if optional is not None else None
    directories = number(optional + fixed - 4, 4) if fixed else None
    if not directories or directories < 15 or not number(optional + fixed + 14 * 8, 8):
        raise SourceError(f"--assembly {path}: not a compiled assembly; give the UIHotResPanel.dll that mcs "
                          "-target:library compiles from the scripts")
    return data


def start_up_bundle(assembly):
    """The bundle that holds the scripts' assembly, which it stores with its first and last byte exchanged."""
    stored = bytearray(assembly)
    if stored:
        stored[0], stored[-1] = stored[-1], stored[0]
    return bundle_bytes([(START_UP_ASSET, bytes(stored))], START_UP_PREFIX)


# --- tables --------------------------------------------------------------------------------------------------------


def read_json(path):
    try:
        with open(path, encoding="utf-8") as source:
            return json.load(source)
    except OSError as error:
        raise SourceError(f"{path}: {error.strerror}") from None
    except UnicodeDecodeError as error:
        raise SourceError(f"{path}: {error}") from None
    except json.JSONDecodeError as error:
        raise SourceError(f"{path}:{error.lineno}: not JSON: {error.msg}") from None


def table_file(path, schemas):
    """(relative name, bytes) of a table source: {"schema": "...proto", "message": "ITEM", "rows": [{...}, ...]}."""
    source = read_json(path)
    if not isinstance(source, dict) or not {"schema", "message", "rows"} <= source.keys():
        raise SourceError(f"{path}: needs \"schema\", \"message\" and \"rows\"")
    if not isinstance(source["rows"], list) or not all(isinstance(row, dict) for row in source["rows"]):
        raise SourceError(f"{path}: \"rows\" must be a list of objects")
    if not isinstance(source["schema"], str) or not isinstance(source["message"], str):
        raise SourceError(f"{path}: \"schema\" and \"message\" must be texts")
    schema = protowire.Schema()
    try:
        schema.read(os.path.join(schemas, source["schema"]), root=schemas)
    except (OSError, UnicodeDecodeError) as error:
        raise SourceError(f"{path}: the schema cannot be read: {error}") from None
    message = source["message"]
    try:
        data = schema.encode(message + "ARRAY", {"rows": source["rows"]}, where=os.path.basename(path))
    except protowire.SchemaError as error:
        raise SourceError(f"{path}: {error}") from None
    name = os.path.splitext(os.path.basename(path))[0].lower()
    return f"Table/{name}.bytes", data


# --- maps ----------------------------------------------------------------------------------------------------------


class CellMap:
    """A map drawn as text, a character a cell: see CELL_KINDS. Lines starting with "#!" are comments."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        try:
            with open(path, encoding="utf-8") as source:
                lines = [line.rstrip("\n") for line in source if not line.startswith("#!")]
        except (OSError, UnicodeDecodeError) as error:
            raise SourceError(f"{path}: {error}") from None
        self.rows = [line for line in lines if line]
        if not self.rows:
            raise SourceError(f"{path}: the map has no rows")
        self.columns = len(self.rows[0])
        for number, row in enumerate(self.rows, 1):
            if len(row) != self.columns:
                raise SourceError(f"{path}: row {number} has {len(row)} cells, the first has {self.columns}")
            for column, kind in enumerate(row, 1):
                if kind not in CELL_KINDS:
                    raise SourceError(f"{path}: row {number}, column {column}: unknown cell '{kind}'")

    @property
    def width(self):
        return self.columns * CELL_WIDTH

    @property
    def height(self):
        return len(self.rows) * CELL_HEIGHT

    def cell_file(self):
        """A 4-byte head, four bits a cell row by row (the high half of a byte first), then three empty area lists."""
        out = bytearray(4)
        high = True
        for row in self.rows:
            for kind in row:
                value = CELL_KINDS[kind]
                if high:
                    out.append(value << 4)
                else:
                    out[-1] |= value
                high = not high
        return bytes(out) + b"\0" * 6

    def picture(self, art):
        """The whole map: the art's own picture where there is one, else each cell in its stand-in colour."""
        from PIL import Image

        drawn = art and os.path.join(art, "ScaleMap", self.name + ".png")
        if drawn and os.path.exists(drawn):
            try:
                picture = Image.open(drawn).convert("RGB")
            except OSError as error:
                raise SourceError(f"{drawn}: {error}") from None
            return picture.resize((self.width, self.height)) if picture.size != (self.width, self.height) else picture
        picture = Image.new("RGB", (self.width, self.height))
        for y, row in enumerate(self.rows):
            for x, kind in enumerate(row):
                box = (x * CELL_WIDTH, y * CELL_HEIGHT, (x + 1) * CELL_WIDTH, (y + 1) * CELL_HEIGHT)
                picture.paste(PLACEHOLDER_COLOURS[kind], box)
        return picture

    def files(self, art):
        """(relative name, bytes) of the cell file, the terrain blocks and the whole-map picture."""
        yield f"Scene/map/{self.name}.bytes", self.cell_file()
        picture = self.picture(art)
        columns = -(-self.width // BLOCK_WIDTH)
        rows = -(-self.height // BLOCK_HEIGHT)
        # Blocks are numbered from 1, left to right and then top to bottom; those at the edge are padded.
        for y in range(rows):
            for x in range(columns):
                number = x + y * columns + 1
                block = picture.crop((x * BLOCK_WIDTH, y * BLOCK_HEIGHT, (x + 1) * BLOCK_WIDTH, (y + 1) * BLOCK_HEIGHT))
                name = f"{self.name}_{number}"
                yield f"Scene/{self.name}/{name}", bundle_bytes([(name + ".png", png(block))])
        # The client lays the whole-map picture out from the centre of the first block on, so it shows the map from
        # there; it is drawn at a quarter of the size, under the blocks until they are there.
        shifted = picture.crop((BLOCK_WIDTH // 2, BLOCK_HEIGHT // 2,
                                BLOCK_WIDTH // 2 + self.width, BLOCK_HEIGHT // 2 + self.height))
        small = shifted.resize((max(1, self.width // 4), max(1, self.height // 4)))
        yield f"ScaleMap/{self.name}", bundle_bytes([(self.name + ".png", png(small))])


def png(picture):
    out = io.BytesIO()
    picture.save(out, "PNG", optimize=True)
    return out.getvalue()


# --- the scripts' own data and the art -----------------------------------------------------------------------------


def data_files(folder):
    """Each file of data/ becomes a bundle ResourceRes/<stem> whose one asset is that file."""
    for entry in source_entries(folder, (".txt", ".bytes", ".json")):
        stem, extension = os.path.splitext(entry)
        content = read_bytes(os.path.join(folder, entry))
        if extension == ".json":
            read_json(os.path.join(folder, entry))
            extension = ".txt"
        yield f"ResourceRes/{stem.lower()}", bundle_bytes([(stem + extension, content)])


def art_files(art):
    """The art's pictures and sounds that are packed as they are: ui/*.png and Audio/*.wav, a bundle each."""
    for folder, kind, extension in (("ui", "ResourceRes", ".png"), ("Audio", "Audio", ".wav")):
        path = art and os.path.join(art, folder)
        if not path or not os.path.isdir(path):
            continue
        for entry in sorted(os.listdir(path)):
            stem, found = os.path.splitext(entry)
            if found != extension:
                continue
            with open(os.path.join(path, entry), "rb") as source:
                yield f"{kind}/{stem.lower()}", bundle_bytes([(entry, source.read())])


def placeholder_sounds():
    """A short falling chirp for a build without art: the sound of a click on the map."""
    import math
    import struct
    import wave

    rate = 22050
    samples = []
    for i in range(rate // 6):
        t = i / rate
        fade = 1 - i / (rate // 6)
        samples.append(int(12000 * fade * math.sin(2 * math.pi * (880 - 1800 * t) * t)))
    out = io.BytesIO()
    with wave.open(out, "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(rate)
        sound.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    yield "Audio/click", bundle_bytes([("click.wav", out.getvalue())])


def placeholder_ui():
    """Flat-coloured interface pieces for a build without art."""
    from PIL import Image

    for name, colour in (("ui_panel", (24, 32, 48, 220)), ("ui_bar", (236, 196, 72, 255)),
                         ("ui_bar_back", (60, 60, 72, 255))):
        yield f"ResourceRes/{name}", bundle_bytes([(name + ".png", png(Image.new("RGBA", (16, 16), colour)))])


# The digits of the damage numbers: an atlas of one sprite a digit, named by the digit, which the client's atlas labels
# show a character at a time.
DIGITS = "0123456789"
DIGIT_WIDTH, DIGIT_HEIGHT = 22, 30
DIGIT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
INTERFACE_SHADER = "Unlit/Transparent Colored"


def digits_atlas():
    """The bundle ResourceRes/digits: the sheet digits.png and its atlas digits.template."""
    from PIL import Image, ImageDraw, ImageFont

    try:
        font = ImageFont.truetype(DIGIT_FONT, 26)
    except OSError:
        font = ImageFont.load_default()
    sheet = Image.new("RGBA", (DIGIT_WIDTH * len(DIGITS), DIGIT_HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sheet)
    records = []
    for index, digit in enumerate(DIGITS):
        left = index * DIGIT_WIDTH
        # White, so that the label's colour tints it; a dark edge keeps it readable on grass and sand.
        draw.text((left + DIGIT_WIDTH // 2, DIGIT_HEIGHT // 2), digit, font=font, anchor="mm",
                  fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(40, 20, 10, 255))
        records.append({"name": digit, "x": left, "y": 0, "width": DIGIT_WIDTH, "height": DIGIT_HEIGHT})
    atlas = {"type": "Widgets.UIAtlas",
             "SpriteMaterial": {"shader": INTERFACE_SHADER, "textures": {"_MainTex": {"asset": "digits"}}},
             "Records": records}
    template = json.dumps({"components": [atlas]}).encode()
    yield "ResourceRes/digits", bundle_bytes([("digits.template", template), ("digits.png", png(sheet))])


# --- avatars ------------------------------------------------------------------------------------------------------

# The avatar parts that the sample packs: (resource folder, model number, stand-in look). A part's bundle per motion is
# <folder>/<model × 100 + motion>, with for each of the eight directions an atlas "<d>.template" over the sheet "<d>.png",
# and each frame f as the picture "<d>_<f>.png".
# Bundles are named by model and motion alone, so no two parts share a model number.
AVATAR_PARTS = [("Model/Player", 1, "body"), ("Model/Weapon", 2, "weapon"), ("Model/Hair", 3, "hair"),
                ("Model/Monster", 50, "slime")]
MOTIONS = {1: "stand", 2: "run", 6: "walk"}
DIRECTIONS = 8
STAND_IN_FRAMES = 4
# What the scripts look for.
MOST_FRAMES = 8
# The client centres a frame on its part's object, which stands on the cell's centre: the feet are drawn there.
FRAME_WIDTH, FRAME_HEIGHT = 96, 176
AVATAR_SHADER = "Mobile/DVH/ColorSet"


def avatar_files(art):
    for folder, model, look in AVATAR_PARTS:
        for motion in MOTIONS:
            entries = []
            for direction in range(DIRECTIONS):
                frames = drawn_frames(art, folder, model, motion, direction) or stand_in_frames(look, motion, direction)
                sheet, records = atlas_sheet(frames, direction)
                # The template first: a name without its extension finds the first entry of that name.
                entries.append((f"{direction}.template", atlas_template(direction, records)))
                entries.append((f"{direction}.png", png(sheet)))
                # Each frame also as a picture of its own, for what shows one picture at a time.
                entries.extend((f"{direction}_{index}.png", png(frame)) for index, frame in enumerate(frames))
            yield f"{folder}/{model * 100 + motion}", bundle_bytes(entries)


def drawn_frames(art, folder, model, motion, direction):
    """The art's frames <art>/<folder>/<model>/<motion>/<direction>_<frame>.png, in order; none if it has none."""
    from PIL import Image

    path = art and os.path.join(art, folder, str(model), str(motion))
    if not path or not os.path.isdir(path):
        return []
    frames = []
    while os.path.exists(os.path.join(path, f"{direction}_{len(frames)}.png")):
        if len(frames) == MOST_FRAMES:
            raise SourceError(f"{path}: more than {MOST_FRAMES} frames of direction {direction}")
        name = os.path.join(path, f"{direction}_{len(frames)}.png")
        try:
            frames.append(Image.open(name).convert("RGBA"))
        except OSError as error:
            raise SourceError(f"{name}: {error}") from None
    if not frames:
        raise SourceError(f"{path}: no frame {direction}_0.png")
    return frames


def stand_in_frames(look, motion, direction):
    """Flat-coloured figures: a body with a mark on the side it faces, a stick, a cap, or a blob, bobbing as it runs."""
    from PIL import Image, ImageDraw

    # Unit steps towards each direction, 0 being up and counting clockwise.
    dx = [0, 1, 1, 1, 0, -1, -1, -1][direction]
    dy = [-1, -1, 0, 1, 1, 1, 0, -1][direction]
    frames = []
    for frame in range(STAND_IN_FRAMES):
        bob = (frame % 2) * 4 if motion in (2, 6) else 0
        picture = Image.new("RGBA", (FRAME_WIDTH, FRAME_HEIGHT), (0, 0, 0, 0))
        draw = ImageDraw.Draw(picture)
        cx, top = FRAME_WIDTH // 2, 6 - bob
        if look == "body":
            draw.rectangle((cx - 16, top + 22, cx + 16, top + 70), fill=(70, 110, 200, 255))
            draw.ellipse((cx - 13, top - 4, cx + 13, top + 22), fill=(240, 200, 160, 255))
            stride = (frame % 2 * 2 - 1) * 6 if motion in (2, 6) else 0
            draw.rectangle((cx - 14 + stride, top + 70, cx - 4 + stride, top + 86), fill=(60, 50, 40, 255))
            draw.rectangle((cx + 4 - stride, top + 70, cx + 14 - stride, top + 86), fill=(60, 50, 40, 255))
            draw.ellipse((cx + dx * 9 - 4, top + 5 + dy * 4, cx + dx * 9 + 4, top + 13 + dy * 4), fill=(30, 30, 30, 255))
        elif look == "weapon":
            hand = cx + (dx or 1) * 20
            draw.line((hand, top + 30, hand + (dx or 1) * 8, top + 66), fill=(200, 200, 210, 255), width=5)
            draw.rectangle((hand - 5, top + 58, hand + 5, top + 62), fill=(150, 110, 60, 255))
        elif look == "hair":
            draw.pieslice((cx - 15, top - 8, cx + 15, top + 18), 180, 360, fill=(120, 60, 30, 255))
        else:
            # A monster's body object stands 20 pixels higher than its cell's centre.
            squash = (frame % 2) * 6 if motion in (2, 6) else frame % 2 * 2
            draw.ellipse((cx - 26 - squash, top + 62 + squash, cx + 26 + squash, top + 102), fill=(120, 200, 80, 255))
            draw.ellipse((cx + dx * 10 - 4, top + 74, cx + dx * 10 + 4, top + 82), fill=(20, 40, 20, 255))
        frames.append(picture)
    return frames


def atlas_sheet(frames, prefix):
    """The frames in one row, each trimmed to what it draws with its margins kept as padding, and the atlas's records
    of them, <prefix>_0, <prefix>_1, ...: the client draws only the trimmed quad, where the whole frame would lie."""
    import atlas
    from PIL import Image

    size = frames[0].size
    trimmed = []
    for index, frame in enumerate(frames):
        if frame.size != size:
            raise SourceError(f"the frames of {prefix} differ in size")
        trimmed.append(atlas.Frame(f"{prefix}_{index}", frame))
    # Every sheet's sides are powers of two, so that any two of them may share a draw: on some renderers the client
    # batches only textures alike in that.
    width = power_of_two(sum(frame.image.width + atlas.GAP for frame in trimmed) + atlas.GAP)
    packed = atlas.pack(trimmed, width=width)
    sheet = Image.new("RGBA", (width, power_of_two(packed.height)))
    sheet.paste(packed, (0, 0))
    return sheet, [atlas.record(frame) for frame in trimmed]


def power_of_two(length):
    return 1 << (length - 1).bit_length()


def atlas_template(direction, records):
    atlas = {"type": "Widgets.UIAtlas",
             "SpriteMaterial": {"shader": AVATAR_SHADER, "textures": {"_MainTex": {"asset": str(direction)}}},
             "Records": records}
    return json.dumps({"components": [atlas]}).encode()


# --- skill and effect atlases -------------------------------------------------------------------------------------

# The stages of a skill-effect row: the column of its model and of its list of facings. A stage with a list is drawn
# for each facing from up round to down, <model>_0 to <model>_4, which the client mirrors for the left ones; one
# without is the one atlas <model>_0.
SKILL_STAGES = (("model", "modelframelist"), ("model2", "modelframelist2"), ("model3", "modelframelist3"),
                ("model4", "modelframelist4"))
FACINGS = 5
EFFECT_RESOURCE_TYPE = 6
STAND_IN_EFFECT = (48, 48)


def wanted_atlases(content):
    """(resource folder, atlas name) of every atlas that the tables' skill-effect and effect rows ask for, in order."""
    wanted = []
    folder = os.path.join(content, "tables")
    for entry in source_entries(folder, (".json",)):
        path = os.path.join(folder, entry)
        source = read_json(path)
        message = source.get("message") if isinstance(source, dict) else None
        for row in source.get("rows", []) if message in ("SKILLEFFECT", "EFFECT") else []:
            if message == "EFFECT":
                if row.get("resourceType") == EFFECT_RESOURCE_TYPE:
                    if not isinstance(row.get("name"), str) or not row["name"]:
                        raise SourceError(f"{path}: effect {row.get('id')} has no name")
                    wanted.append(("Model/Effect", row["name"]))
                continue
            for model, facings in SKILL_STAGES:
                if row.get(model, 0) > 0:
                    each = isinstance(row.get(facings), dict) and row[facings].get("list")
                    wanted.extend(("Model/Skill", f"{row[model]}_{facing}") for facing in range(FACINGS if each else 1))
    return list(dict.fromkeys(wanted))


def effect_files(content, art):
    """A bundle <folder>/<name> for each atlas wanted: the template <name>.template over the sheet <name>.png, its
    frames <name>_0, <name>_1, ... from <art>/<folder>/<name>/<frame>.png, or flat-coloured rings where it has none."""
    for folder, name in wanted_atlases(content):
        frames = drawn_effect_frames(art, folder, name) or stand_in_effect_frames(name)
        sheet, records = atlas_sheet(frames, name)
        atlas = {"type": "Widgets.UIAtlas",
                 "SpriteMaterial": {"shader": AVATAR_SHADER, "textures": {"_MainTex": {"asset": name}}},
                 "Records": records}
        template = json.dumps({"components": [atlas]}).encode()
        yield f"{folder}/{name}", bundle_bytes([(name + ".template", template), (name + ".png", png(sheet))])


def drawn_effect_frames(art, folder, name):
    from PIL import Image

    path = art and os.path.join(art, folder, name)
    frames = []
    while path and os.path.exists(os.path.join(path, f"{len(frames)}.png")):
        picture = os.path.join(path, f"{len(frames)}.png")
        try:
            frames.append(Image.open(picture).convert("RGBA"))
        except OSError as error:
            raise SourceError(f"{picture}: {error}") from None
    return frames


def stand_in_effect_frames(name):
    """A ring that grows over four frames, in a colour of its own for each name."""
    from PIL import Image, ImageDraw

    colour = tuple(hashlib.md5(name.encode()).digest()[:3]) + (255,)
    frames = []
    for frame in range(STAND_IN_FRAMES):
        picture = Image.new("RGBA", STAND_IN_EFFECT, (0, 0, 0, 0))
        reach = 10 + frame * 4
        centre = STAND_IN_EFFECT[0] // 2
        ImageDraw.Draw(picture).ellipse((centre - reach, centre - reach, centre + reach, centre + reach),
                                        outline=colour, width=5)
        frames.append(picture)
    return frames


# --- the resource list ---------------------------------------------------------------------------------------------


def resource_list(files, schemas):
    """The list of (name, bytes), every file fetched before play, and its version file's JSON."""
    schema = protowire.Schema()
    path = os.path.join(schemas, RESOURCE_LIST_SCHEMA)
    try:
        schema.read(path)
    except (OSError, UnicodeDecodeError) as error:
        raise SourceError(f"{path}: the resource list's schema cannot be read ({getattr(error, 'strerror', error)}); "
                          "--schemas names the client's src folder") from None
    rows = [{"name": name, "length": len(data), "resType": "1", "md5": hashlib.md5(data).hexdigest()}
            for name, data in files]
    return schema.encode("RESOURCELISTARRAY", {"rows": rows})


def version_file(resource_version, listed):
    return json.dumps({"resVersion": resource_version, "manifestMd5": hashlib.md5(listed).hexdigest()}).encode()


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "wb") as out:
        out.write(data)
    os.replace(path + ".part", path)


# The resource version names a folder on the server; the list's version is what the client compares.
RESOURCE_VERSION = re.compile(r"[A-Za-z0-9][A-Za-z0-9._-]*")
LIST_VERSION = re.compile(r"\d+(\.\d+){1,3}")


def read_game(content):
    """game.json: the resource version and the list's version."""
    path = os.path.join(content, "game.json")
    game = read_json(path)
    if not isinstance(game, dict):
        raise SourceError(f"{path}: needs an object with \"resVersion\" and \"listVersion\"")
    for key in ("resVersion", "listVersion"):
        if not isinstance(game.get(key), str):
            raise SourceError(f"{path}: needs the text \"{key}\"")
    if not RESOURCE_VERSION.fullmatch(game["resVersion"]) or game["resVersion"] in (".", ".."):
        raise SourceError(f"{path}: \"resVersion\" names a folder on the server: letters, digits, '.', '_' and '-'")
    if not LIST_VERSION.fullmatch(game["listVersion"]):
        raise SourceError(f"{path}: \"listVersion\" is two to four numbers with dots between them, as 1.0.0.1")
    return game


def pack_content(arguments):
    content = arguments.content
    if not os.path.isdir(content):
        raise SourceError(f"{content}: no such content folder")
    if not os.path.isdir(arguments.schemas):
        raise SourceError(f"{arguments.schemas}: no such schema folder (--schemas names the client's src folder)")
    game = read_game(content)
    assembly = read_assembly(arguments.assembly)
    art = arguments.art if arguments.art and os.path.isdir(arguments.art) else None

    files = [(START_UP_BUNDLE, start_up_bundle(assembly))]
    for entry in source_entries(os.path.join(content, "tables"), (".json",)):
        files.append(table_file(os.path.join(content, "tables", entry), arguments.schemas))
    for entry in source_entries(os.path.join(content, "maps"), (".txt",)):
        files.extend(CellMap(os.path.join(content, "maps", entry)).files(art))
    files.extend(data_files(os.path.join(content, "data")))
    files.extend(avatar_files(art))
    files.extend(effect_files(content, art))
    files.extend(art_files(art))
    files.extend(digits_atlas())
    if not (art and os.path.isdir(os.path.join(art, "ui"))):
        files.extend(placeholder_ui())
    if not (art and os.path.isfile(os.path.join(art, "Audio", "click.wav"))):
        files.extend(placeholder_sounds())

    listed = resource_list(files, arguments.schemas)
    # The package holds only the start-up bundle, so the first run fetches the rest.
    shipped = resource_list(files[:1], arguments.schemas)

    # Everything is made before the last output goes.
    out = arguments.out
    for folder in ("package", "publish"):
        shutil.rmtree(os.path.join(out, folder), ignore_errors=True)
    served = os.path.join(out, "publish", PLATFORM, game["resVersion"])
    for name, data in files:
        write(served, name, data)
    write(served, RESOURCE_LIST, listed)
    write(served, RESOURCE_LIST_VERSION, version_file(game["listVersion"], listed))
    write(served, BACKGROUND_LIST, b"[]")
    # What the resource server tells a client first; it adds where the game server is.
    write(os.path.join(out, "publish"), "server.json", json.dumps({"resVersion": game["resVersion"]}).encode())

    package = os.path.join(out, "package")
    write(package, START_UP_BUNDLE, files[0][1])
    write(package, RESOURCE_LIST, shipped)
    write(package, RESOURCE_LIST_VERSION, version_file("0.0.0.0", shipped))
    print(f"pack: {len(files)} files for resource version {game['resVersion']} in {out}"
          + ("" if art else " (no art: flat-coloured stand-ins)"))


HOST_LABEL = re.compile(r"[A-Za-z0-9_](?:[A-Za-z0-9_-]*[A-Za-z0-9_])?")
IPV6_HOST = re.compile(r"\[[0-9A-Fa-f:.]+\]")
URL_PATH = re.compile(r"[A-Za-z0-9\-._~!$&'()*+,;=:@/%]*")


def checked_host(url):
    """The resource host as given, once the client would take it: http or https, a host name of dot-separated labels
    (an IPv4 address is one) or an IPv6 address in brackets, a port from 1 to 65535, and a path of what a URL need not
    escape, with no query, fragment or user name."""
    refused = SourceError(f"--resource-host {url!r}: not an address of the form http://HOST[:PORT][/PATH]")
    scheme, separator, rest = url.partition("://")
    if not separator or scheme not in ("http", "https"):
        raise refused
    authority, slash, path = rest.partition("/")
    # The port follows the last colon outside the brackets of an IPv6 address.
    host, colon, port = authority.rpartition(":")
    if not colon or "]" in port:
        host, port = authority, None
    if not (IPV6_HOST.fullmatch(host) or all(HOST_LABEL.fullmatch(label) for label in host.split("."))):
        raise refused
    if port is not None and not (port.isascii() and port.isdigit() and len(port) <= 5 and 1 <= int(port) <= 65535):
        raise refused
    # A second address in the path is a slip of the hand.
    if not URL_PATH.fullmatch(slash + path) or "://" in path:
        raise refused
    return url


def pack_settings(arguments):
    settings = {"appName": arguments.app_name, "debugLog": True}
    if arguments.resource_host:
        settings["resourceHost"] = checked_host(arguments.resource_host)
    if arguments.app_version is not None:
        # A new one has a home install the package's start-up bundle again.
        if not LIST_VERSION.fullmatch(arguments.app_version):
            raise SourceError(f"--app-version {arguments.app_version!r}: two to four numbers with dots between them")
        settings["appVersionName"] = arguments.app_version
    if not os.path.isdir(arguments.package):
        raise SourceError(f"{arguments.package}: no such package folder")
    write(arguments.package, "settings.json", json.dumps(settings, indent=4).encode() + b"\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    content = commands.add_parser("content", help="the package and the published files")
    content.add_argument("--content", required=True, help="the sources: game.json, tables/, maps/, data/")
    content.add_argument("--schemas", required=True, help="where the tables' .proto files are found")
    content.add_argument("--assembly", required=True, help="the compiled scripts, UIHotResPanel.dll")
    content.add_argument("--art", help="pictures and sounds; flat-coloured stand-ins where it is missing")
    content.add_argument("--out", required=True)
    settings = commands.add_parser("settings", help="the package's settings.json")
    settings.add_argument("--package", required=True)
    settings.add_argument("--resource-host", help="http://127.0.0.1:PORT")
    settings.add_argument("--app-name", default="Quorvane sample")
    settings.add_argument("--app-version", help="the package's version, as 1.0.0.2: a new one installs it again")
    arguments = parser.parse_args()
    try:
        (pack_content if arguments.command == "content" else pack_settings)(arguments)
    except SourceError as error:
        print(f"pack: {error}", file=sys.stderr)
        return 2
    except OSError as error:
        # What is left is writing the output.
        print(f"pack: {error.filename}: {error.strerror}" if error.filename else f"pack: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
