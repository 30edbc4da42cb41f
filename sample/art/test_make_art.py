"""Runs make_art.py and checks what the client and the packing step will find in its output."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import wave

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "make_art.py")


def run(out, *extra):
    return subprocess.run([sys.executable, "-B", TOOL, "--out", out, *extra], capture_output=True, text=True)


def files_under(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as source:
                found[os.path.relpath(path, folder)] = source.read()
    return found


class MakeArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.temp.name, "art")
        result = run(cls.out)
        if result.returncode != 0:
            raise AssertionError(result.stderr)
        with open(os.path.join(cls.out, "art.json"), encoding="utf-8") as source:
            cls.summary = json.load(source)
        with open(cls.path(cls.summary["map"]["layout"]), encoding="utf-8") as source:
            cls.cells = json.load(source)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    @classmethod
    def path(cls, relative):
        return os.path.join(cls.out, *relative.split("/"))

    def picture(self, relative):
        with Image.open(self.path(relative)) as image:
            return image.convert("RGBA")

    def test_a_second_run_writes_the_same_bytes(self):
        again = os.path.join(self.temp.name, "again")
        self.assertEqual(run(again).returncode, 0)
        first, second = files_under(self.out), files_under(again)
        self.assertEqual(sorted(first), sorted(second))
        changed = [name for name in first if first[name] != second[name]]
        self.assertEqual(changed, [])

    def test_a_run_that_fails_leaves_the_last_output_as_it_was(self):
        before = files_under(self.out)
        bad = os.path.join(self.temp.name, "bad.map")
        with open(bad, "w", encoding="utf-8") as out:
            out.write("name x\n~~~~~~~~\n~~~~~~~~\nstart 1 1\n")
        self.assertEqual(run(self.out, "--map", bad).returncode, 1)
        self.assertEqual(files_under(self.out), before)

    def test_the_summary_names_every_file_it_wrote(self):
        written = {name.replace(os.sep, "/") for name in files_under(self.out)} - {"art.json"}
        self.assertEqual(set(self.summary["files"]), written)

    def test_the_map_picture_covers_the_cells_in_whole_blocks(self):
        summary = self.summary["map"]
        with Image.open(self.path(summary["picture"])) as picture:
            self.assertEqual(picture.size, (summary["width"], summary["height"]))
        self.assertEqual((self.cells["columns"] * 48, self.cells["rows"] * 32), (summary["width"], summary["height"]))
        self.assertEqual((summary["width"] % 512, summary["height"] % 256), (0, 0))
        self.assertEqual(summary["size"], f"{summary['width']}#{summary['height']}")
        with open(self.path(summary["cells"]), encoding="utf-8") as source:
            rows = [line.rstrip("\n") for line in source if not line.startswith("#!")]
        self.assertEqual(rows, self.cells["cells"], "the text and the JSON give the same cells")

    def test_every_walkable_cell_is_reachable_from_the_start(self):
        rows = self.cells["cells"]
        self.assertEqual(len(rows), self.cells["rows"])
        self.assertEqual({len(r) for r in rows}, {self.cells["columns"]})
        self.assertLessEqual(set("".join(rows)), set(self.cells["legend"]))
        start = tuple(self.cells["start"])
        seen, todo = {start}, [start]
        while todo:
            x, y = todo.pop()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= ny < len(rows) and 0 <= nx < len(rows[0]) and rows[ny][nx] == "." and (nx, ny) not in seen:
                    seen.add((nx, ny))
                    todo.append((nx, ny))
        walkable = {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "."}
        self.assertEqual(walkable - seen, set())
        for x, y in [start] + [tuple(s) for s in self.cells["spawns"]]:
            self.assertEqual(rows[y][x], ".", (x, y))
        kinds = "".join(rows)
        self.assertGreater(kinds.count("."), len(kinds) // 2, "most of the map is open ground")
        for kind in "#~^":
            self.assertIn(kind, kinds)

    def test_the_picture_shows_water_where_the_cells_are_water_and_ground_where_they_are_open(self):
        picture = self.picture(self.summary["map"]["picture"])
        rows = self.cells["cells"]

        def water(x, y):
            r, g, b, _ = picture.getpixel((x * 48 + 24, y * 32 + 16))
            return b > g + 10 and r < 140

        # A water cell may show a little beach or foam at its centre; open ground never shows water.
        wet = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "." and water(x, y)]
        self.assertEqual(wet, [])
        water_cells = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "~"]
        self.assertGreater(sum(1 for x, y in water_cells if water(x, y)), len(water_cells) * 0.9)

    def frames(self, folder, model, motion, direction):
        count = self.summary["avatars"]["motions"][str(motion)]
        return [self.picture(f"{folder}/{model}/{motion}/{direction}_{f}.png") for f in range(count)]

    def test_each_part_has_every_frame_of_every_motion_and_direction_at_one_size(self):
        avatars = self.summary["avatars"]
        self.assertEqual(avatars["motions"], {"1": 4, "2": 6, "6": 6})
        parts = [("Model/Player", avatars["player"]["body"], "player"),
                 ("Model/Weapon", avatars["player"]["weapon"], "player"),
                 ("Model/Hair", avatars["player"]["hair"], "player"), ("Model/Monster", avatars["monster"], "monster")]
        for folder, model, kind in parts:
            names = sorted(os.listdir(self.path(f"{folder}/{model}")))
            self.assertEqual(names, sorted(avatars["motions"]))
            for motion, count in avatars["motions"].items():
                files = os.listdir(self.path(f"{folder}/{model}/{motion}"))
                self.assertEqual(sorted(files), sorted(f"{d}_{f}.png" for d in range(8) for f in range(count)))
                sizes = {self.picture(f"{folder}/{model}/{motion}/{name}").size for name in files[:3]}
                self.assertEqual(sizes, {tuple(avatars["frame"][kind])}, (folder, motion))

    def test_the_feet_stand_on_the_frames_centre_and_the_layers_line_up(self):
        avatars = self.summary["avatars"]
        w, h = avatars["frame"]["player"]
        for direction in range(8):
            bodies = self.frames("Model/Player", avatars["player"]["body"], 1, direction)
            hairs = self.frames("Model/Hair", avatars["player"]["hair"], 1, direction)
            for body, hair in zip(bodies, hairs):
                left, top, right, bottom = body.getbbox()
                # The near foot stands a little in front of the centre, so a little lower on the screen.
                self.assertTrue(h / 2 - 2 <= bottom <= h / 2 + 6, (direction, bottom))
                self.assertLess(abs((left + right) / 2 - w / 2), 8, direction)
                self.assertLess(hair.getbbox()[3], bottom - 30, "the hair sits on the head")
                self.assertLess(abs(hair.getbbox()[0] + hair.getbbox()[2] - left - right) / 2, 8, "over the body")
        mw, mh = avatars["frame"]["monster"]
        slime = self.frames("Model/Monster", avatars["monster"], 1, 4)[0]
        self.assertTrue(mh / 2 + 16 <= slime.getbbox()[3] <= mh / 2 + 26,
                        "a monster's feet, and its shadow, are 20 pixels below the centre, as its body stands higher")

    def test_frames_of_a_run_differ_and_each_direction_is_drawn_apart(self):
        body = self.summary["avatars"]["player"]["body"]
        run_frames = self.frames("Model/Player", body, 2, 4)
        self.assertEqual(len({f.tobytes() for f in run_frames}), len(run_frames))
        self.assertEqual(len({self.frames("Model/Player", body, 2, d)[0].tobytes() for d in range(8)}), 8)

    def test_the_interface_pieces_and_their_atlas_agree(self):
        ui = self.summary["interface"]
        wanted = {"ui_panel", "ui_panel_dark", "ui_button", "ui_button_hover", "ui_button_pressed",
                  "ui_button_disabled", "ui_bar_back", "ui_bar", "ui_marker", "ui_white", "ui_icon_sword",
                  "ui_icon_potion_red", "ui_icon_potion_blue", "ui_icon_coin", "ui_icon_herb"}
        self.assertEqual(set(ui["pieces"]), wanted)
        for name, piece in ui["pieces"].items():
            self.assertEqual(list(self.picture(f"ui/{name}.png").size), piece["size"], name)
            left, top, right, bottom = piece["border"]
            self.assertLess(left + right, piece["size"][0], name)
            self.assertLess(top + bottom, piece["size"][1], name)
        with open(self.path(f"{ui['atlas']}/ui_common.template"), encoding="utf-8") as source:
            (component,) = json.load(source)["components"]
        self.assertEqual(component["type"], "Widgets.UIAtlas")
        self.assertEqual(component["SpriteMaterial"]["textures"]["_MainTex"], {"asset": "ui_common"})
        sheet = self.picture(f"{ui['atlas']}/ui_common.png")
        records = {r["name"]: r for r in component["Records"]}
        self.assertEqual(set(records), wanted)
        for name, r in records.items():
            self.assertLessEqual(r["x"] + r["width"], sheet.width, name)
            self.assertLessEqual(r["y"] + r["height"], sheet.height, name)
            full = (r["width"] + r.get("paddingLeft", 0) + r.get("paddingRight", 0),
                    r["height"] + r.get("paddingTop", 0) + r.get("paddingBottom", 0))
            self.assertEqual(list(full), ui["pieces"][name]["size"], name)
            piece = self.picture(f"ui/{name}.png").crop((r.get("paddingLeft", 0), r.get("paddingTop", 0),
                                                        r.get("paddingLeft", 0) + r["width"],
                                                        r.get("paddingTop", 0) + r["height"]))
            packed = sheet.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))
            self.assertEqual(piece.tobytes(), packed.tobytes(), f"{name} is packed where its record says")
        self.assertEqual(self.picture(ui["background"]).size, (1280, 720))

    def test_the_skill_and_effect_atlases_have_their_frames_at_one_size_and_a_flash_for_each_facing(self):
        effects = self.summary["effects"]
        flashes = [f"Model/Skill/501_{facing}" for facing in range(5)]
        self.assertEqual(set(effects), set(flashes) | {"Model/Skill/502_0", "Model/Skill/503_0", "Model/Effect/aura",
                                                    "Model/Effect/ward"})
        for folder, atlas in effects.items():
            files = sorted(os.listdir(self.path(folder)))
            self.assertEqual(files, sorted(f"{f}.png" for f in range(atlas["frames"])), folder)
            sizes = {self.picture(f"{folder}/{name}").size for name in files}
            self.assertEqual(sizes, {tuple(atlas["size"])}, folder)
            # Something is drawn in every frame, and the frames move.
            pictures = [self.picture(f"{folder}/{name}") for name in files]
            self.assertTrue(all(p.getbbox() for p in pictures), folder)
            self.assertEqual(len({p.tobytes() for p in pictures}), len(pictures), folder)
        self.assertEqual(len({self.picture(f"{folder}/0.png").tobytes() for folder in flashes}), 5)

    def test_the_sounds_are_short_mono_clips_and_the_ambient_one_loops_without_a_click(self):
        lengths = {}
        for name in self.summary["sounds"]:
            with wave.open(self.path(f"Audio/{name}.wav")) as clip:
                self.assertEqual((clip.getnchannels(), clip.getsampwidth(), clip.getframerate()), (1, 2, 22050))
                frames = clip.readframes(clip.getnframes())
                lengths[name] = clip.getnframes() / 22050
                samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
                self.assertGreater(max(abs(s) for s in samples), 8000, name)
                if name == "ambient":
                    steps = [abs(b - a) for a, b in zip(samples, samples[1:])]
                    typical = sorted(steps)[len(steps) // 2]
                    self.assertLess(abs(samples[0] - samples[-1]), 6 * typical + 50)
        self.assertEqual(set(lengths), {"click", "footstep_1", "footstep_2", "ambient", "hit"})
        self.assertLess(lengths["click"], 0.2)
        self.assertLess(lengths["hit"], 0.4)
        self.assertLess(lengths["footstep_1"], 0.3)
        self.assertGreater(lengths["ambient"], 5)


class CellMapTest(unittest.TestCase):
    """A map that is drawn a cell a character gets a picture that fits those cells."""

    ROWS = ["~~~~~~~~~~~~", "~..,,...ss.~", "~..~~~..ss.~", "~..~~~.....~", "~.....##L..~", "~^...,##...~",
            "~~~~~~~~~~~~"]

    def test_the_picture_fits_the_cells_it_was_given(self):
        with tempfile.TemporaryDirectory() as temp:
            source = os.path.join(temp, "pond.txt")
            with open(source, "w", encoding="utf-8") as out:
                out.write("#! a pond\n" + "\n".join(self.ROWS) + "\n")
            result = run(os.path.join(temp, "art"), "--cells", source)
            self.assertEqual(result.returncode, 0, result.stderr)
            with Image.open(os.path.join(temp, "art", "ScaleMap", "pond.png")) as image:
                picture = image.convert("RGB")
            self.assertEqual(picture.size, (12 * 48, 7 * 32))
            with open(os.path.join(temp, "art", "maps", "pond.txt"), encoding="utf-8") as written:
                self.assertEqual([line.rstrip("\n") for line in written if not line.startswith("#!")], self.ROWS)
            for y, row in enumerate(self.ROWS):
                for x, kind in enumerate(row):
                    r, g, b = picture.getpixel((x * 48 + 24, y * 32 + 16))
                    self.assertEqual(b > g + 10 and r < 140, kind == "~", (x, y, kind))
                    if kind == "#":
                        self.assertLess(abs(r - g) + abs(g - b), 40, "a wall is grey stone")

    def test_a_cell_of_no_kind_is_refused(self):
        with tempfile.TemporaryDirectory() as temp:
            source = os.path.join(temp, "bad.txt")
            with open(source, "w", encoding="utf-8") as out:
                out.write("....\n..x.\n")
            result = run(os.path.join(temp, "art"), "--cells", source)
            self.assertEqual(result.returncode, 1)
            self.assertIn("bad.txt: row 2", result.stderr)


class BadLayoutTest(unittest.TestCase):
    CASES = [
        ("a letter that is no kind", "name x\n~~~~~~~~\n~~x.....\n~~~~~~~~\n~~~~~~~~\nstart 9 5\n", ":3:"),
        ("a start on water", "name x\n" + "~~~~~~~~\n" * 2 + "start 1 1\n", "1 1 is not walkable"),
        ("a wall across a diagonal", "name x\n" + "........\n" * 2 + "wall 1 1 3 3\nstart 5 5\n", ":4:"),
        ("rows of different lengths", "name x\n........\n.......\nstart 1 1\n", "differ in length"),
        ("a grid that does not fill whole blocks", "name x\n.......\n.......\nstart 9 5\n", "whole blocks"),
    ]

    def test_a_bad_layout_is_refused_with_where_it_is(self):
        with tempfile.TemporaryDirectory() as temp:
            for case, text, expected in self.CASES:
                with self.subTest(case):
                    path = os.path.join(temp, "bad.map")
                    with open(path, "w", encoding="utf-8") as out:
                        out.write(text)
                    result = run(os.path.join(temp, "out"), "--map", path)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(expected, result.stderr)
                    self.assertIn("bad.map", result.stderr)
                    self.assertEqual(sorted(os.listdir(temp)), ["bad.map"], "a failed run leaves nothing behind")

    def test_a_folder_that_the_tool_did_not_write_is_left_alone(self):
        with tempfile.TemporaryDirectory() as temp:
            with open(os.path.join(temp, "keep.txt"), "w", encoding="utf-8") as out:
                out.write("mine")
            result = run(temp)
            self.assertEqual(result.returncode, 2)
            self.assertTrue(os.path.exists(os.path.join(temp, "keep.txt")))


if __name__ == "__main__":
    unittest.main()
