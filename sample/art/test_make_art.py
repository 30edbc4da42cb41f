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
        with open(os.path.join(cls.out, cls.summary["map"]["cells"]), encoding="utf-8") as source:
            cls.cells = json.load(source)
        cls.bundles = {b["bundle"]: b["entries"] for b in cls.summary["bundles"]}

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def folder(self, bundle):
        return os.path.join(self.out, *bundle.split("/"))

    def template(self, bundle, name):
        with open(os.path.join(self.folder(bundle), name), encoding="utf-8") as source:
            return json.load(source)

    def test_a_second_run_writes_the_same_bytes(self):
        again = os.path.join(self.temp.name, "again")
        self.assertEqual(run(again).returncode, 0)
        first, second = files_under(self.out), files_under(again)
        self.assertEqual(sorted(first), sorted(second))
        changed = [name for name in first if first[name] != second[name]]
        self.assertEqual(changed, [])

    def test_the_list_names_every_file_and_only_files_that_exist(self):
        listed = {os.path.join(*b.split("/"), e) for b, entries in self.bundles.items() for e in entries}
        written = set(files_under(self.out)) - {"art.json", self.summary["map"]["cells"]}
        self.assertEqual(listed, written)

    def test_the_map_is_cut_into_numbered_blocks_that_cover_it(self):
        name = self.summary["map"]["name"]
        blocks = self.cells["blocks"]
        self.assertEqual((blocks["columns"] * 512, blocks["rows"] * 256), (self.cells["width"], self.cells["height"]))
        self.assertEqual(self.summary["map"]["size"], f"{self.cells['width']}#{self.cells['height']}")
        numbers = sorted(int(b.rsplit("_", 1)[1]) for b in self.bundles if b.startswith(f"Scene/{name}/"))
        self.assertEqual(numbers, list(range(1, blocks["columns"] * blocks["rows"] + 1)))
        for number in (1, numbers[-1]):
            with Image.open(os.path.join(self.folder(f"Scene/{name}/{name}_{number}"), f"{name}_{number}.jpg")) as im:
                self.assertEqual(im.size, (512, 256))
        with Image.open(os.path.join(self.folder(f"ScaleMap/{name}"), f"{name}.jpg")) as scale:
            self.assertEqual(scale.size, (self.cells["width"] // 8, self.cells["height"] // 8))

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
        name = self.summary["map"]["name"]
        pictures = {}
        rows = self.cells["cells"]

        def centre(x, y):
            px, py = x * 48 + 24, y * 32 + 16
            number = px // 512 + py // 256 * self.cells["blocks"]["columns"] + 1
            if number not in pictures:
                path = os.path.join(self.folder(f"Scene/{name}/{name}_{number}"), f"{name}_{number}.jpg")
                pictures[number] = Image.open(path).convert("RGB")
            return pictures[number].getpixel((px % 512, py % 256))

        def water(pixel):
            r, g, b = pixel
            return b > g + 10 and r < 140

        # A water cell may show a little beach or foam at its centre; open ground never shows water.
        wet = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "." and water(centre(x, y))]
        self.assertEqual(wet, [])
        water_cells = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "~"]
        shown = sum(1 for x, y in water_cells if water(centre(x, y)))
        self.assertGreater(shown, len(water_cells) * 0.9)

    def avatar_bundles(self):
        avatars = self.summary["avatars"]
        models = [("Player", avatars["player"]["body"]), ("Weapon", avatars["player"]["weapon"]),
                  ("Hair", avatars["player"]["hair"]), ("Monster", avatars["monster"])]
        for folder, model in models:
            for motion, frames in avatars["motions"].items():
                yield f"Model/{folder}/{model * 100 + int(motion)}", frames

    def test_each_avatar_bundle_holds_its_texture_then_a_template_for_each_of_eight_directions(self):
        expected_motions = {"1": 4, "2": 6, "6": 6}
        self.assertEqual(self.summary["avatars"]["motions"], expected_motions)
        for bundle, frames in self.avatar_bundles():
            name = bundle.rsplit("/", 1)[1]
            self.assertEqual(self.bundles[bundle], [f"{name}.png"] + [f"{d}.template" for d in range(8)], bundle)
            with Image.open(os.path.join(self.folder(bundle), f"{name}.png")) as texture:
                size = texture.size
            for direction in range(8):
                root = self.template(bundle, f"{direction}.template")
                (component,) = root["components"]
                self.assertEqual(component["type"], "Widgets.UIAtlas")
                self.assertEqual(component["SpriteMaterial"]["textures"]["_MainTex"], {"asset": name})
                records = component["Records"]
                self.assertEqual([r["name"] for r in records], [f"{direction}_{f}" for f in range(frames)], bundle)
                for r in records:
                    self.assertTrue(0 <= r["x"] and r["x"] + r["width"] <= size[0], (bundle, r))
                    self.assertTrue(0 <= r["y"] and r["y"] + r["height"] <= size[1], (bundle, r))

    def full_size(self, record):
        return (record["width"] + record.get("paddingLeft", 0) + record.get("paddingRight", 0),
                record["height"] + record.get("paddingTop", 0) + record.get("paddingBottom", 0))

    def test_the_layers_share_one_frame_and_the_feet_stand_on_its_pivot(self):
        avatars = self.summary["avatars"]
        layers = [f"Model/{folder}/{model * 100 + 1}" for folder, model in
                  (("Player", avatars["player"]["body"]), ("Weapon", avatars["player"]["weapon"]),
                   ("Hair", avatars["player"]["hair"]))]
        for direction in range(8):
            records = [self.template(b, f"{direction}.template")["components"][0]["Records"] for b in layers]
            for frame in range(4):
                sizes = {self.full_size(layer[frame]) for layer in records}
                self.assertEqual(len(sizes), 1, (direction, frame, sizes))
                body = records[0][frame]
                full_w, full_h = sizes.pop()
                self.assertEqual(body.get("paddingLeft", 0), body.get("paddingRight", 0),
                                 "trimmed evenly, so the click box stays under the figure")
                feet = full_h - body.get("paddingBottom", 0)
                # The near foot stands a little in front of the pivot, so a little lower on the screen.
                self.assertTrue(full_h / 2 - 2 <= feet <= full_h / 2 + 6, (direction, frame, feet, full_h))
                hair = records[2][frame]
                self.assertLess(hair.get("paddingTop", 0) + hair["height"], feet - 30, "the hair sits on the head")
        slime = self.template(f"Model/Monster/{avatars['monster'] * 100 + 1}", "4.template")
        record = slime["components"][0]["Records"][0]
        full_w, full_h = self.full_size(record)
        feet = full_h - record.get("paddingBottom", 0)
        self.assertTrue(full_h / 2 + 16 <= feet <= full_h / 2 + 26,
                        "a monster's feet, and its shadow, are 20 pixels below its pivot")

    def test_frames_of_a_walk_differ_and_each_direction_is_drawn_apart(self):
        bundle = f"Model/Player/{self.summary['avatars']['player']['body'] * 100 + 2}"
        name = bundle.rsplit("/", 1)[1]
        with Image.open(os.path.join(self.folder(bundle), f"{name}.png")) as texture:
            texture = texture.convert("RGBA")

            def picture(direction, frame):
                r = self.template(bundle, f"{direction}.template")["components"][0]["Records"][frame]
                return texture.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"])).tobytes()

            self.assertEqual(len({picture(4, f) for f in range(6)}), 6)
            self.assertEqual(len({picture(d, 0) for d in range(8)}), 8)

    def test_the_interface_atlas_has_its_pieces_with_borders_inside_them(self):
        ui = self.summary["interface"]
        self.assertEqual(self.bundles[ui["atlas"]], ["common.png", "common.template"])
        records = {r["name"]: r for r in self.template(ui["atlas"], "common.template")["components"][0]["Records"]}
        wanted = {"panel", "panel_dark", "button", "button_hover", "button_pressed", "button_disabled", "bar_track",
                  "bar_fill", "marker", "white", "icon_sword", "icon_potion_red", "icon_potion_blue", "icon_coin",
                  "icon_herb"}
        self.assertLessEqual(wanted, set(records))
        for name in ("panel", "button", "bar_track", "bar_fill"):
            r = records[name]
            self.assertLess(r["borderLeft"] + r["borderRight"], r["width"], name)
            self.assertLess(r["borderTop"] + r["borderBottom"], r["height"], name)
        with Image.open(os.path.join(self.folder(ui["background"]), "background.jpg")) as back:
            self.assertEqual(back.size, (1280, 720))

    def test_the_sounds_are_short_mono_clips_and_the_ambient_one_loops_without_a_click(self):
        lengths = {}
        for name in self.summary["sounds"]:
            with wave.open(os.path.join(self.folder(f"Audio/{name}"), f"{name}.wav")) as clip:
                self.assertEqual((clip.getnchannels(), clip.getsampwidth(), clip.getframerate()), (1, 2, 22050))
                frames = clip.readframes(clip.getnframes())
                lengths[name] = clip.getnframes() / 22050
                samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
                self.assertGreater(max(abs(s) for s in samples), 8000, name)
                if name == "ambient":
                    steps = [abs(b - a) for a, b in zip(samples, samples[1:])]
                    typical = sorted(steps)[len(steps) // 2]
                    self.assertLess(abs(samples[0] - samples[-1]), 6 * typical + 50)
        self.assertEqual(set(lengths), {"click", "footstep_1", "footstep_2", "ambient"})
        self.assertLess(lengths["click"], 0.2)
        self.assertLess(lengths["footstep_1"], 0.3)
        self.assertGreater(lengths["ambient"], 5)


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

    def test_a_folder_that_the_tool_did_not_write_is_left_alone(self):
        with tempfile.TemporaryDirectory() as temp:
            with open(os.path.join(temp, "keep.txt"), "w", encoding="utf-8") as out:
                out.write("mine")
            result = run(temp)
            self.assertEqual(result.returncode, 2)
            self.assertTrue(os.path.exists(os.path.join(temp, "keep.txt")))


if __name__ == "__main__":
    unittest.main()
