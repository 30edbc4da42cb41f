#!/usr/bin/python3
"""The sample's road through the real program: from a fresh home to the player walking round a wall.

    end_to_end.py --build DIR --source DIR

It copies the built package, starts the two servers on free loopback ports and runs build/quorvane without a window,
on the driven clock, with the sample's tour. It checks what the servers saw (the login, heartbeats, each step of the
player, its greeting in the sample's own message), what is on disk and what is on the screen (the stages, the player
walked round a wall by the client's own paths, the others where the server moved them, a tip, the answer to the
greeting in the chat list, the message log and the debug tool), and what is heard; that a
second start fetches no resource; that a lost connection is shown and tried again; that a change to the scripts,
published to the resource server, is fetched and then running after a restart; and that in a real window on a virtual
display a pointer click walks the player.
"""

import argparse
import array
import hashlib
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import wave
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))

import launch  # noqa: E402

from PIL import Image  # noqa: E402

BUILD = SOURCE = None
LISTS = {"/server.json", "/Android/1/ResourceList.version", "/Android/1/ResourceList.bytes",
         "/Android/1/GameBackResourceList.json"}
# The title's colour, which the scripts set. The other colours are read from what was packed, art or stand-ins.
TITLE = (255, 219, 115)
# Where the camera puts the cell that the player stands on, in a window of 1136 × 640; a cell is 48 × 32 pixels.
MIDDLE = (568, 322)


class Run:
    """One start of the client against the servers, with what everyone saw."""

    def __init__(self, work, publish, package, home, drop_after=0, name="tour"):
        # Each start keeps its pictures in a folder of its own.
        self.tour = os.path.join(work, name)
        shutil.rmtree(self.tour, ignore_errors=True)
        os.makedirs(self.tour)
        environment = dict(os.environ, SAMPLE_TOUR=self.tour)
        environment.pop("DISPLAY", None)
        with launch.Servers(publish, os.path.join(SOURCE, "src"), os.path.join(work, "servers"), drop_after) as servers:
            subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "settings",
                            "--package", package, "--resource-host", servers.resource_url], check=True)
            client = subprocess.run(
                [os.path.join(BUILD, "quorvane"), "--package", package, "--home", home, "--headless", "--size",
                 "1136x640", "--step", "0.05", "--frames", "200000"],
                env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
            self.output = client.stdout.decode("utf-8", "replace")
            self.code = client.returncode
            self.requests = servers.events("resources")
            self.game = servers.events("game")

    def fetched(self):
        """The resource files fetched, not counting the lists."""
        return [r["path"] for r in self.requests if r["status"] == 200 and r["path"] not in LISTS]

    def picture(self, stage):
        names = [name for name in os.listdir(self.tour) if name.endswith("-" + stage + ".png")]
        if not names:
            raise AssertionError(f"no picture of '{stage}' in {sorted(os.listdir(self.tour))}")
        return Image.open(os.path.join(self.tour, names[0])).convert("RGB")


def listed_files(publish):
    """The relative names of the published resource list, read with the sample's own decoder."""
    sys.path.insert(0, os.path.join(SOURCE, "sample/tools"))
    import protowire

    schema = protowire.Schema()
    schema.read(os.path.join(SOURCE, "src/resources/update/resource_lists.proto"))
    with open(os.path.join(publish, "Android/1/ResourceList.bytes"), "rb") as source:
        return [row["name"] for row in protowire.decode(schema, "RESOURCELISTARRAY", source.read())["rows"]]


def packed_picture(publish, bundle, entry):
    with zipfile.ZipFile(os.path.join(publish, "Android/1", bundle)) as archive:
        return Image.open(io.BytesIO(archive.read(entry))).convert("RGBA")


def packed_atlas(publish, bundle):
    """The sheet of a packed atlas bundle, the one picture in it."""
    with zipfile.ZipFile(os.path.join(publish, "Android/1", bundle)) as archive:
        name = next(entry for entry in archive.namelist() if entry.endswith(".png"))
    return packed_picture(publish, bundle, name)


def on_picture(screen):
    """A point that the scripts give from the bottom left of the screen, as a pixel of a picture."""
    return round(float(screen[0])), 640 - round(float(screen[1]))


def box_round(point, left, top, right, bottom):
    return point[0] - left, point[1] - top, point[0] + right, point[1] + bottom


def main_colour(picture):
    """The commonest colour of the picture's opaque pixels."""
    counts = {}
    for pixel in picture.getdata():
        if pixel[3] > 200:
            counts[pixel[:3]] = counts.get(pixel[:3], 0) + 1
    return max(counts, key=counts.get)


def md5_of(path):
    with open(path, "rb") as source:
        return hashlib.md5(source.read()).hexdigest()


def count_near(picture, colour, box, tolerance=12):
    """How many pixels in the box are within `tolerance` of the colour in each channel."""
    count = 0
    for pixel in picture.crop(box).getdata():
        if all(abs(pixel[i] - colour[i]) <= tolerance for i in range(3)):
            count += 1
    return count


class SampleRoad(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sample-road-")
        cls.package = os.path.join(cls.work, "package")
        cls.publish = os.path.join(BUILD, "sample/publish")
        cls.home = os.path.join(cls.work, "home")
        shutil.copytree(os.path.join(BUILD, "sample/package"), cls.package)
        cls.first = Run(cls.work, cls.publish, cls.package, cls.home, name="first")
        cls.second = Run(cls.work, cls.publish, cls.package, cls.home, drop_after=0.5, name="second")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_the_first_start_fetches_every_listed_file_but_the_shipped_one(self):
        first = self.first
        self.assertEqual(first.code, 0, first.output)
        expected = {"/Android/1/" + name for name in listed_files(self.publish)}
        expected.discard("/Android/1/Android/ui/uiclientloadpanel")
        self.assertEqual(set(first.fetched()), expected)
        self.assertEqual(len(first.fetched()), len(expected), "a file was fetched twice")
        self.assertIn("sample: update done", first.output)

    def test_the_fetched_files_and_the_list_are_in_the_data_folder(self):
        data = os.path.join(self.home, "data")
        served = os.path.join(self.publish, "Android/1")
        for name in listed_files(self.publish) + ["ResourceList.bytes"]:
            self.assertTrue(os.path.exists(os.path.join(data, name)), name)
            self.assertEqual(md5_of(os.path.join(data, name)), md5_of(os.path.join(served, name)), name)

    def test_the_road_reaches_the_map_and_the_player_walks_round_the_wall(self):
        output = self.first.output
        for line in ("sample: connected to the game server",
                     "sample: the client's tables loaded: 2 maps, 1 monsters, 1 models, 5 items, 1 skill effects, "
                     "1 sounds, 2 effects, 1 safe areas",
                     "sample: 3 monster spawns loaded", "sample: 3 monsters placed", "sample: playing on map meadow",
                     "sample: walking"):
            self.assertIn(line, output)
        self.assertNotIn("mapID==0", output)
        arrived = re.search(r"the player stands on (\d+),(\d+) after (\d+) steps", output)
        self.assertIsNotNone(arrived, output)
        self.assertEqual((int(arrived[1]), int(arrived[2])), (31, 12))
        # The straight way is walled off; the way round through the gap is longer than the 11 columns across.
        self.assertGreaterEqual(int(arrived[3]), 11)
        # The controller had the terrain stream its blocks round the view.
        shown = re.search(r"sample: (\d+) moves from the server, (\d+) terrain blocks loaded", output)
        self.assertIsNotNone(shown, output)
        self.assertGreater(int(shown[2]), 0)

    def test_the_server_saw_each_step_of_the_player(self):
        steps = [event for event in self.first.game if event["event"] == "step"]
        arrived = re.search(r"the player stands on (\d+),(\d+) after (\d+) steps", self.first.output)
        self.assertIsNotNone(arrived, self.first.output)
        self.assertEqual(len(steps), int(arrived[3]), steps)
        self.assertEqual((steps[-1]["x"], steps[-1]["y"]), (31, 12))
        # Each step starts where the one before it ended, one cell away.
        for before, after in zip(steps, steps[1:]):
            self.assertEqual((after["fromX"], after["fromY"]), (before["x"], before["y"]))
            self.assertLessEqual(max(abs(after["x"] - before["x"]), abs(after["y"] - before["y"])), 1)

    def test_the_others_walk_where_the_server_moves_them_with_their_names_from_the_tables(self):
        output = self.first.output
        others = re.findall(r"sample: (\S+) (\d+) stands on (\d+),(\d+) for (\d+),(\d+) with (\d+) atlas batches",
                            output)
        self.assertEqual({(name, int(number)) for name, number, *_ in others},
                         {("史莱姆", 1001), ("史莱姆", 1002), ("史莱姆", 1003), ("行者", 2001)}, output)
        moves = {}
        for event in self.first.game:
            if event["event"] == "move":
                moves.setdefault(event["id"], []).append((event["x"], event["y"]))
        placed = {1001: (18, 8), 1002: (8, 14), 1003: (22, 14), 2001: (16, 12)}
        walked = 0
        for name, number, x, y, server_x, server_y, batches in others:
            with self.subTest(avatar=number):
                self.assertGreater(int(batches), 0, "no atlas came for " + name)
                # The cell that the client has from the server is one of the last that the server sent; moves sent
                # as the client ended may not have arrived.
                server = (int(server_x), int(server_y))
                self.assertIn(server, moves[int(number)][-3:])
                # The controller walks there a cell at a time, on the client's clock, which may lag the server's.
                self.assertLessEqual(max(abs(int(x) - server[0]), abs(int(y) - server[1])), 4, (server, x, y))
                walked += (int(x), int(y)) != placed[int(number)]
        self.assertGreater(walked, 0, "nobody left the cell where the sample placed them")
        # Every motion that an avatar took, walking a cell or running further, has its pictures.
        self.assertNotIn("sample: no art for", output)

    def test_the_game_server_saw_the_connection_and_its_heartbeats(self):
        events = [event["event"] for event in self.first.game]
        self.assertEqual(events.count("connect"), 1, self.first.game)
        self.assertGreaterEqual(events.count("heartbeat"), 1, self.first.game)
        self.assertEqual(events[-1], "disconnect")

    def test_the_screen_shows_each_stage(self):
        start = self.first.picture("login")
        self.assertGreater(count_near(start, TITLE, (380, 160, 760, 240)), 200, "no title on the start screen")

        # The camera follows the player, which stands facing down: its body's first frame is in the middle.
        body = packed_picture(self.publish, "Model/Player/101", "4_0.png")
        colour = main_colour(body)
        width, height = body.size
        frame = (MIDDLE[0] - width // 2 - 16, MIDDLE[1] - height // 2 - 16,
                 MIDDLE[0] + width // 2 + 16, MIDDLE[1] + height // 2 + 16)
        expected = count_near(body, colour, (0, 0, width, height), tolerance=0)
        self.assertGreater(count_near(self.first.picture("map"), colour, frame), expected // 2, "no player")

        # At the end the wall that the player walked round stands five cells to its left (cell 26, 10). The
        # whole-map picture, a quarter of the map's size, shows the map from half a block right and down on.
        whole = packed_picture(self.publish, "ScaleMap/meadow", "meadow.png")
        wall = whole.getpixel(((26 * 48 + 24 - 256) // 4, (10 * 32 + 16 - 128) // 4))[:3]
        arrived = self.first.picture("arrived")
        left = MIDDLE[0] - 5 * 48
        self.assertGreater(count_near(arrived, wall, (left - 20, 200, left + 20, 300)), 1000, "no wall to the left")
        # The name's outline blends to a few such pixels; a wall's cell is 48 × 32 of them.
        self.assertLess(count_near(arrived, wall, (540, 200, 600, 440)), 100, "the player stands in a wall")

    def test_the_map_is_pictured_once_its_ground_and_avatars_are_drawn(self):
        picture = self.first.picture("map")
        # Before the terrain's blocks, the whole-map picture leaves the top of the map black.
        self.assertLess(count_near(picture, (0, 0, 0), (0, 0, 1136, 110), tolerance=8), 50, "a black band at the top")
        # Before their atlases, the monsters are names without bodies.
        names = [name for name in zipfile.ZipFile(os.path.join(self.publish, "Android/1/Model/Monster/5001")).namelist()
                 if name.endswith(".png")]
        slime = main_colour(packed_picture(self.publish, "Model/Monster/5001", names[0]))
        self.assertGreater(count_near(picture, slime, (0, 0, 1136, 640)), 500, "no monster's body")

    def test_the_clients_start_panel_goes_once_the_games_start_screen_is_up(self):
        # The panel's repair button, a white frame round white letters below the middle, would be drawn over the start
        # screen's stages and over the map: some 1,900 pixels all but white, where the map's flowers and the posts'
        # glints are a few.
        repair = (448, 408, 690, 472)
        for stage in ("tables", "map"):
            with self.subTest(stage=stage):
                self.assertLess(count_near(self.first.picture(stage), (255, 255, 255), repair, tolerance=15), 100)

    def test_the_map_screen_shows_a_tip_the_message_log_and_the_debug_tool(self):
        output = self.first.output
        self.assertIn('sample: tip "到达 31,12", 1 shown', output)
        logged = re.search(r"the message log holds (\d+) messages", output)
        self.assertIsNotNone(logged, output)
        self.assertGreaterEqual(int(logged[1]), 1)
        arrived, log, debug = (self.first.picture(name) for name in ("arrived", "messagelog", "debug"))
        # The tip's dark strip below the player, from the client's own tip template.
        strip = (470, 450, 660, 480)
        self.assertGreater(count_near(arrived, (40, 40, 48), strip, tolerance=12), 2000, "no tip")
        # The log window's captions of the server's messages are red, top left.
        captions = (70, 80, 200, 250)
        self.assertLess(count_near(arrived, (255, 0, 0), captions, tolerance=60), 20)
        self.assertGreater(count_near(log, (255, 0, 0), captions, tolerance=60), 100, "no message in the log")
        # The debug tool's icon, dark, in the top left corner.
        icon = (12, 10, 136, 32)
        self.assertLess(count_near(arrived, (0, 0, 0), icon, tolerance=40), 100)
        self.assertGreater(count_near(debug, (0, 0, 0), icon, tolerance=40), 1000, "no debug tool")

    def test_a_tap_on_an_open_window_or_panel_never_walks_the_player(self):
        output = self.first.output
        arrived = re.search(r"the player stands on (\d+),(\d+) after (\d+) steps", output)
        self.assertIsNotNone(arrived, output)
        taps = re.findall(r"sample: the tour taps the (.+?) at \S+ over cell (\d+),(\d+)", output)
        self.assertEqual([what for what, *_ in taps], ["bag", "message log", "debug tool's icon", "debug tool"], output)
        cells = self.meadow_cells()
        for what, x, y in taps:
            with self.subTest(window=what):
                # Without the window the tap would walk: the cell under it is open ground.
                self.assertIn(cells[int(y)][int(x)], ".,s", (what, x, y))
                self.assertIn(f"sample: after the tap on the {what} the player stays on {arrived[1]},{arrived[2]}",
                              output)
        self.assertNotIn("the player walks on", output)
        self.assertEqual(output.count("sample: walking"), 1, "a walk besides the tour's one")
        # The message log's close button lies on the debug button, which takes no tap through it.
        self.assertIn("sample: SampleDebugButton ignores a tap on a tool window", output)
        self.assertIn("sample: the message log is closed, the debug tool stayed shut", output)
        # Open, the tool covers the screen.
        tool = self.first.picture("tool")
        self.assertGreater(count_near(tool, (0, 0, 0), (0, 0, 1136, 640), tolerance=40), 1136 * 640 // 3)

    def test_the_bag_and_the_message_log_are_readable_over_the_map(self):
        output = self.first.output
        self.assertIn("sample: the message log's first row reads 收到 20001 move.ObjectMoveResponse", output)
        # The bag's panel lies behind its cells, between the icons and the names.
        panel = (24, 28, 41)
        between = (620, 390, 1120, 540)
        self.assertLess(count_near(self.first.picture("arrived"), panel, between, tolerance=10), 500)
        self.assertGreater(count_near(self.first.picture("bag"), panel, between, tolerance=10), 30000, "no bag panel")
        # The chat's light blue name shows over the map, and hardly through the log's background.
        name = (127, 212, 255)
        chat = (20, 600, 80, 636)
        self.assertLess(count_near(self.first.picture("messagelog"), name, chat, tolerance=30),
                        count_near(self.first.picture("bag"), name, chat, tolerance=30) // 5)

    def test_the_corner_buttons_stand_on_plates_over_the_map(self):
        # The debug button's plate, top right; the names and the map that pass below do not show through it.
        plate = (1024, 22, 1112, 50)
        for stage in ("map", "arrived", "bag"):
            with self.subTest(stage=stage):
                picture = self.first.picture(stage)
                self.assertGreater(count_near(picture, (24, 28, 41), plate, tolerance=12), 800)

    def meadow_cells(self):
        with open(os.path.join(SOURCE, "sample/content/maps/meadow.txt"), encoding="utf-8") as source:
            return [line.rstrip("\n") for line in source if line.strip() and not line.startswith("#!")]

    def test_the_bag_shows_the_rows_of_the_item_table_with_their_icons(self):
        self.assertIn("sample: the bag shows 5 items: 红药水, 蓝药水, 草药, 铁剑, 金币", self.first.output)
        # The first cell, right of the middle and below it, shows the red potion's picture.
        icon = packed_picture(self.publish, "ResourceRes/ui_icon_potion_red", "ui_icon_potion_red.png")
        colour = main_colour(icon)
        cell = (640, 420, 720, 510)
        self.assertLess(count_near(self.first.picture("arrived"), colour, cell), 20)
        self.assertGreater(count_near(self.first.picture("bag"), colour, cell), 50, "no red potion in the bag")

    def test_the_chat_list_shows_what_was_said_with_coloured_names(self):
        output = self.first.output
        self.assertIn("sample: chat 系统：欢迎来到meadow，点击地面行走，点击史莱姆攻击。", output)
        self.assertRegex(output, r"sample: chat 系统：你对史莱姆造成了 \d+ 点伤害")
        # Newest at the bottom: the other player's name in its light blue, the hit's line above in red.
        bag = self.first.picture("bag")
        self.assertGreater(count_near(bag, (127, 212, 255), (20, 600, 80, 636), tolerance=30), 50, "no 行者")
        self.assertGreater(count_near(bag, (255, 106, 77), (20, 570, 80, 605), tolerance=30), 50, "no hit line")

    def test_the_players_greeting_is_answered_by_the_server_in_the_chat_list(self):
        output = self.first.output
        stands = re.search(r"the player stands on (\d+),(\d+) after", output)
        self.assertIsNotNone(stands, output)
        x, y = int(stands[1]), int(stands[2])
        self.assertIn(f"sample: the player greets from {x},{y}", output)
        # The server decoded the sample's own message: who, where and what.
        greetings = [event for event in self.first.game if event["event"] == "greeting"]
        self.assertEqual([(g["name"], g["x"], g["y"], g["text"]) for g in greetings], [("旅人", x, y, "你好！")])
        # Its answer, parsed by the scripts' own class, is the chat list's newest line.
        self.assertIn(f"sample: chat 行者：你好，旅人！欢迎来到 {x},{y}。", output)
        self.assertEqual(output.count("sample: chat 行者："), 1, output)
        self.assertGreater(output.find("sample: chat 行者："), output.find("sample: the player greets from"))

    def test_a_hit_on_a_monster_shows_its_damage(self):
        output = self.first.output
        hit = re.search(r"sample: 史莱姆 (\d+) takes (\d+) damage", output)
        self.assertIsNotNone(hit, output)
        # The chat tells the damage as the hit lands, not as the cast begins.
        told = output.find(f"sample: chat 系统：你对史莱姆造成了 {hit[2]} 点伤害")
        self.assertGreater(told, hit.start(), output)
        self.assertGreater(hit.start(), output.find("sample: the bolt flies"))
        # The digits' dark edge, which nothing else on the map has.
        edge = (42, 24, 12)
        whole = (0, 0, 1136, 640)
        before = count_near(self.first.picture("map"), edge, whole, tolerance=15)
        after = count_near(self.first.picture("hit"), edge, whole, tolerance=15)
        self.assertGreater(after - before, 80, "no damage number")

    def test_a_cast_flashes_on_the_player_and_its_hit_bursts_on_the_monster(self):
        output = self.first.output
        # The tour taps the monster's body, which is drawn above its cell.
        tapped = re.search(r"sample: the tour hits (\d+) on (\d+),(\d+) at its body, \S+, over cell (\d+),(\d+)", output)
        self.assertIsNotNone(tapped, output)
        self.assertNotEqual(tapped.group(2, 3), tapped.group(4, 5))
        self.assertIn(f"sample: the player casts at 史莱姆 {tapped[1]}", output)
        self.assertIn("sample: the flash shows before the hit", output)
        self.assertIn("sample: the bolt flies", output)
        landed = re.search(r"the hit burst at ([\d.]+),([\d.]+) on the monster at ([\d.]+),([\d.]+)", output)
        self.assertIsNotNone(landed, output)
        # The flash is drawn additively round the player's chest, 0.6 of its height: over grass it comes out near
        # white, which the map there shows only in the player's blade and a few flowers (the name above is out of the
        # box).
        chest = box_round((MIDDLE[0], MIDDLE[1] - 58), 80, 40, 80, 40)

        def bright(picture):
            return sum(1 for r, g, b in picture.crop(chest).getdata() if r >= 250 and g >= 235)

        before = bright(self.first.picture("map"))
        self.assertLess(before, 100)
        self.assertGreater(bright(self.first.picture("cast")) - before, 120, "no flash on the player")
        # The hit, drawn normally, shows its own colours where it burst, which were not there before the cast.
        burst = on_picture(landed.groups()[:2])
        colour = main_colour(packed_atlas(self.publish, "Model/Skill/502_0"))
        around = box_round(burst, 40, 40, 40, 40)
        self.assertLess(count_near(self.first.picture("map"), colour, around), 10)
        self.assertGreater(count_near(self.first.picture("struck"), colour, around), 60, "no hit on the monster")

    def test_the_hit_leaves_a_buff_on_the_monster_scaled_to_its_height(self):
        landed = re.search(r"on the monster at ([\d.]+),([\d.]+); (\d+) buff shown", self.first.output)
        self.assertIsNotNone(landed, self.first.output)
        self.assertEqual(landed[3], "1")
        # The aura's ring lies round the monster's feet: drawn 58 to 68 pixels across as it pulses, for an avatar of
        # 80, it is scaled to the slime's 60.
        feet = on_picture(landed.groups()[:2])
        ring = main_colour(packed_atlas(self.publish, "Model/Effect/aura"))
        around = box_round(feet, 60, 30, 60, 30)
        self.assertLess(count_near(self.first.picture("map"), ring, around), 10)
        struck = self.first.picture("struck")
        self.assertGreater(count_near(struck, ring, around), 40, "no buff on the monster")
        columns = [x for x in range(around[0], around[2])
                   if count_near(struck, ring, (x, around[1], x + 1, around[3])) > 0]
        width = columns[-1] - columns[0] + 1
        self.assertGreaterEqual(width, 58 * 60 / 80 - 3, columns)
        self.assertLessEqual(width, 68 * 60 / 80 + 3, columns)

    def test_the_safe_area_border_stands_round_the_start(self):
        # Posts every 64 units along the area from cell 13,5 to 24,15, each drawn a little above its point; the player
        # starts on 20,10, in the middle of the screen.
        post = main_colour(packed_atlas(self.publish, "Model/Effect/ward"))
        whole = packed_picture(self.publish, "ScaleMap/meadow", "meadow.png")
        self.assertLess(count_near(whole, post, (0, 0) + whole.size), whole.size[0] * whole.size[1] // 1000)

        def cell(x, y, player):
            """The centre of a cell on the screen while the camera follows the player on that cell."""
            return MIDDLE[0] + (x - player[0]) * 48, MIDDLE[1] + (y - player[1]) * 32

        left, right = cell(13, 5, (20, 10)), cell(24, 5, (20, 10))
        top = (left[0] - 10, left[1] - 50, right[0] + 10, right[1] + 10)
        self.assertGreater(count_near(self.first.picture("map"), post, top), 400, "no border along the top")
        # From the player's end, 31,12, its right-hand edge stands on the left of the screen.
        high, low = cell(24, 5, (31, 12)), cell(24, 15, (31, 12))
        edge = (high[0] - 15, high[1] - 50, low[0] + 15, low[1] + 10)
        self.assertGreater(count_near(self.first.picture("arrived"), post, edge), 200, "no border by the end")

    def test_the_hit_sounds_as_it_lands(self):
        output = self.first.output
        self.assertIn("sample: the hit's sound plays 1 times", output)
        with wave.open(os.path.join(self.first.tour, "landed.wav")) as landed:
            landed_at = landed.getnframes()
        with wave.open(os.path.join(self.first.tour, "mix.wav")) as mix:
            rate, channels = mix.getframerate(), mix.getnchannels()
            samples = array.array("h", mix.readframes(mix.getnframes()))

        def loudest(begin, end):
            return max(abs(sample) for sample in samples[int(begin * rate) * channels:int(end * rate) * channels])

        # The hit began a frame or two before the mix so far was saved, and the walk's click comes half a second later;
        # the music alone, as in the last second, is far quieter.
        at = landed_at / rate
        end = len(samples) / channels / rate
        self.assertGreater(loudest(at - 0.15, at + 0.3), 2 * loudest(end - 1, end), "no hit heard")

    def test_the_music_the_steps_and_the_click_are_heard(self):
        output = self.first.output
        played = dict((name, int(count)) for name, count in
                      re.findall(r"sample: the sound (\w+) started (\d+) times", output))
        steps = int(re.search(r"the player stands on \d+,\d+ after (\d+) steps", output)[1])
        self.assertEqual(played.get("footstep_1", 0) + played.get("footstep_2", 0), steps, played)
        self.assertEqual(played.get("ambient"), 1, played)
        self.assertGreaterEqual(played.get("click", 0), 1, "the walk's click")
        with wave.open(os.path.join(self.first.tour, "mix.wav")) as mix:
            rate, channels = mix.getframerate(), mix.getnchannels()
            samples = array.array("h", mix.readframes(mix.getnframes()))
        self.assertGreater(max(abs(sample) for sample in samples), 1000)
        # The last second, well after the last step and click, holds the music alone.
        self.assertGreater(max(abs(sample) for sample in samples[-rate * channels:]), 1000, "no music")

    def test_a_second_start_fetches_no_resource(self):
        second = self.second
        self.assertEqual(second.code, 0, second.output)
        self.assertEqual(second.fetched(), [])
        self.assertIn("sample: playing on map meadow", second.output)

    def test_a_lost_connection_is_shown_and_tried_again(self):
        events = [event["event"] for event in self.second.game]
        self.assertIn("drop", events)
        self.assertGreaterEqual(events.count("connect"), 2, self.second.output)
        self.assertIn("the game server connection was lost", self.second.output)
        output = self.second.output
        self.assertGreater(output.rfind("sample: connected to the game server"), output.find("was lost"), output)

    def test_changed_scripts_are_fetched_and_run_after_a_restart(self):
        work = os.path.join(self.work, "edition2")
        scripts = os.path.join(work, "scripts")
        shutil.copytree(os.path.join(SOURCE, "sample/scripts"), scripts)
        screen = os.path.join(scripts, "start_screen.cs")
        with open(screen, encoding="utf-8") as source:
            text = source.read()
        with open(screen, "w", encoding="utf-8") as out:
            out.write(text.replace('Title = "Quorvane 示例"', 'Title = "Quorvane 示例 2"'))
        # A new edition is published under a later list version.
        content = os.path.join(work, "content")
        shutil.copytree(os.path.join(SOURCE, "sample/content"), content)
        game = os.path.join(content, "game.json")
        with open(game, encoding="utf-8") as source:
            text = source.read()
        with open(game, "w", encoding="utf-8") as out:
            out.write(text.replace('"listVersion": "1.0.0.1"', '"listVersion": "1.0.0.2"'))
        assembly = os.path.join(work, "UIHotResPanel.dll")
        subprocess.run(["mcs", "-nologo", "-noconfig", "-langversion:7.2", "-r:System.dll", "-r:System.Core.dll",
                        "-target:library", "-r:" + os.path.join(BUILD, "script/UIMainResPanel.dll"),
                        "-out:" + assembly] + sorted(os.path.join(scripts, name) for name in os.listdir(scripts)),
                       check=True)
        subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "content", "--content",
                        content, "--schemas", os.path.join(SOURCE, "src"),
                        "--assembly", assembly, "--art", os.path.join(BUILD, "sample/drawn"), "--out", work],
                       check=True, stdout=subprocess.DEVNULL)
        publish = os.path.join(work, "publish")
        # A home of its own, as the first two starts left it, so the other tests still see theirs.
        home = os.path.join(work, "home")
        shutil.copytree(self.home, home)

        fetching = Run(work, publish, self.package, home)
        self.assertEqual(fetching.fetched(), ["/Android/1/Android/ui/uiclientloadpanel"])
        self.assertIn("sample: title Quorvane 示例\n", fetching.output)
        restarted = Run(work, publish, self.package, home)
        self.assertEqual(restarted.code, 0, restarted.output)
        self.assertEqual(restarted.fetched(), [])
        self.assertIn("sample: title Quorvane 示例 2\n", restarted.output)


class Lines:
    """The lines that a process writes, gathered on a thread, so that a test can wait for one."""

    def __init__(self, process):
        self.lines = []
        self.condition = threading.Condition()
        threading.Thread(target=self._gather, args=(process,), daemon=True).start()

    def _gather(self, process):
        for raw in process.stdout:
            with self.condition:
                self.lines.append(raw.decode("utf-8", "replace"))
                self.condition.notify_all()

    def wait_for(self, pattern, seconds):
        """The first line that matches, waiting at most that long; None if none came."""
        deadline = time.monotonic() + seconds
        with self.condition:
            while True:
                for line in self.lines:
                    match = re.search(pattern, line)
                    if match:
                        return match
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.condition.wait(left)

    def text(self):
        with self.condition:
            return "".join(self.lines)


class RealWindow(unittest.TestCase):
    """A new user's try: the game in a real window on a virtual display, walked by a real pointer click."""

    def test_a_click_in_the_window_walks_the_player(self):
        work = tempfile.mkdtemp(prefix="sample-window-")
        self.addCleanup(shutil.rmtree, work, True)
        package = os.path.join(work, "package")
        shutil.copytree(os.path.join(BUILD, "sample/package"), package)
        display = subprocess.Popen(["/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                                    "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(display.wait)
        self.addCleanup(display.terminate)
        name = ":" + display.stdout.readline().decode().strip()
        # In a real window a sanitized client loads so many libraries that the leak checker's own thread crashed at
        # exit reading their thread-local storage: this run checks memory errors but not leaks.
        environment = dict(os.environ, DISPLAY=name, LSAN_OPTIONS="detect_leaks=0")
        environment.pop("SAMPLE_TOUR", None)
        with launch.Servers(os.path.join(BUILD, "sample/publish"), os.path.join(SOURCE, "src"),
                            os.path.join(work, "servers")) as servers:
            subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "settings",
                            "--package", package, "--resource-host", servers.resource_url], check=True)
            client = subprocess.Popen([os.path.join(BUILD, "quorvane"), "--package", package, "--home",
                                       os.path.join(work, "home"), "--size", "1136x640"],
                                      env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            lines = Lines(client)
            try:
                self.assertIsNotNone(lines.wait_for("sample: playing on map", 60), lines.text())
                window = subprocess.run(["xdotool", "search", "--sync", "--name", "Quorvane sample"], env=environment,
                                        stdout=subprocess.PIPE, check=True, timeout=30).stdout.split()[0]
                # The player stands in the middle; four cells right and two up of it is open ground where no monster
                # wanders (a click on a monster hits it). The pointer enters the window first, and then clicks, as a
                # hand would; a click lost while the window was still settling is tried again.
                walk = None
                for attempt in range(3):
                    subprocess.run(["xdotool", "mousemove", "--window", window, "760", "258"], env=environment,
                                   check=True, timeout=30)
                    time.sleep(0.5)
                    subprocess.run(["xdotool", "click", "1"], env=environment, check=True, timeout=30)
                    walk = lines.wait_for(r"sample: walking (\d+) cells to (\d+),(\d+)", 5)
                    if walk:
                        break
                self.assertIsNotNone(walk, lines.text())
                self.assertEqual((walk[2], walk[3]), ("24", "8"))
            finally:
                client.send_signal(signal.SIGINT)
                code = client.wait(timeout=60)
            self.assertEqual(code, 0, lines.text())
            self.assertIn("sample: OnDestroy", lines.text())


def main():
    global BUILD, SOURCE
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    arguments, rest = parser.parse_known_args()
    BUILD = os.path.abspath(arguments.build)
    SOURCE = os.path.abspath(arguments.source)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
