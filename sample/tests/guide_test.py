#!/usr/bin/python3
"""docs/scripting.md as a reader follows it: every block that it marks is run, and what each shows is checked.

    guide_test.py --build DIR --source DIR [--keep DIR]

With --keep, the last picture of each script block's run is kept there as <name>.png.

The guide marks its blocks in the fence's info string, after the language:

    ```csharp script NAME    a whole script assembly: compiled against the client's assembly, packed with the guide's
                             content, served and run without a window; NAME says what is checked
    ```json PATH             a file of the reader's folder, written there before anything runs
    ```sh run                commands that the reader types in the folder where the source tree is: run with bash

A script block runs under a small driver of this test's own: the block's `HotMain` becomes `GuideMain`, and the
driver's `HotMain` calls it and, when the test asks, taps a point of the screen or a cell of the map, saves a picture
and ends the run.
"""

import argparse
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))

import launch  # noqa: E402

from PIL import Image  # noqa: E402

BUILD = SOURCE = KEEP = None
FENCE = re.compile(r"^```(\S+)[ \t]*(.*?)\n(.*?)^```[ \t]*$", re.MULTILINE | re.DOTALL)
SIZE = (1136, 640)

# The driver: the block's HotMain under another name, and frames counted from the block's InIt.
DRIVER = r"""
using Engine;

public static class HotMain {
    static int frames;
    static int readyAt = -1;
    static int tappedAt = -1;
    static readonly int last = Number("GUIDE_FRAMES", 100);
    static readonly int tapAfter = Number("GUIDE_TAP_AFTER", -1);
    static readonly string[] tap = (System.Environment.GetEnvironmentVariable("GUIDE_TAP") ?? "").Split(',');

    public static void InIt() { GuideMain.InIt(); }

    // A tap comes that many frames after it can land: on a cell once the main scene is there. The picture is taken
    // and the run ends that many frames after the tap, or after the start without one.
    public static void Update() {
        GuideMain.Update();
        ++frames;
        if (readyAt < 0 && Ready()) readyAt = frames;
        if (tapAfter >= 0 && tappedAt < 0 && readyAt >= 0 && frames - readyAt == tapAfter) {
            Tap();
            tappedAt = frames;
        }
        int from = tapAfter >= 0 ? tappedAt : 0;
        if (from < 0) return;
        if (frames - from == last) {
            string picture = System.Environment.GetEnvironmentVariable("GUIDE_PICTURE");
            if (!string.IsNullOrEmpty(picture)) Driver.SaveFrame(picture);
        }
        if (frames - from == last + 2) Application.Quit();
    }

    static bool Ready() {
        if (tap[0] != "cell") return true;
        CSGameState state = CSGame.Sington.CurrentState;
        return state != null && state.State == GameState.MainScene && CSPreLoadingBase.Sington != null;
    }

    public static void MonitorEvent(object info) { GuideMain.MonitorEvent(info); }
    public static void Reset() { GuideMain.Reset(); }
    public static void OnDestroy() { GuideMain.OnDestroy(); }

    // A point of the screen, or the centre of a cell of the map as the main scene's camera shows it.
    static void Tap() {
        float x = float.Parse(tap[1]);
        float y = float.Parse(tap[2]);
        if (tap[0] == "cell") {
            Vector2 world = UtilityMain.GetCellWorldPosition((int)x, (int)y);
            Vector3 screen = CSPreLoadingBase.Sington.Camera.WorldToScreenPoint(new Vector3(world.x, world.y, 0));
            x = screen.x;
            y = screen.y;
        }
        Log.Info("guide: tapping " + x + "," + y);
        Driver.Click(new Vector2(x, y));
    }

    static int Number(string name, int otherwise) {
        string text = System.Environment.GetEnvironmentVariable(name);
        return string.IsNullOrEmpty(text) ? otherwise : int.Parse(text);
    }
}
"""


def guide_blocks():
    with open(os.path.join(SOURCE, "docs/scripting.md"), encoding="utf-8") as source:
        text = source.read()
    return [(language, words.split(), body) for language, words, body in FENCE.findall(text)]


def count_near(picture, colour, box, tolerance=40):
    return sum(1 for pixel in picture.crop(box).getdata()
               if all(abs(pixel[i] - colour[i]) <= tolerance for i in range(3)))


class Guide(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.blocks = guide_blocks()
        cls.work = cls.reader_folder()

    @classmethod
    def reader_folder(cls):
        """A new folder as the reader has it: the source tree's tools and the build where the guide says they are,
        and the files of the guide's blocks."""
        folder = tempfile.mkdtemp(prefix="guide-")
        for name, target in (("build", BUILD), ("sample", os.path.join(SOURCE, "sample")),
                             ("src", os.path.join(SOURCE, "src"))):
            os.symlink(target, os.path.join(folder, name))
        for language, words, body in cls.blocks:
            if language != "csharp" and words and "/" in words[0]:
                path = os.path.join(folder, words[0])
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(body)
        return folder

    @classmethod
    def tearDownClass(cls):
        runs = os.path.join(cls.work, "runs")
        if KEEP and os.path.isdir(runs):
            os.makedirs(KEEP, exist_ok=True)
            for name in os.listdir(runs):
                if os.path.exists(os.path.join(runs, name, "last.png")):
                    shutil.copy(os.path.join(runs, name, "last.png"), os.path.join(KEEP, name + ".png"))
        shutil.rmtree(cls.work, ignore_errors=True)

    def scripts(self):
        return {words[1]: body for language, words, body in self.blocks
                if language == "csharp" and words[:1] == ["script"]}

    def commands(self, name):
        return next(body for language, words, body in self.blocks if language == "sh" and words == [name])

    def run_commands(self, folder, *names):
        """The guide's command blocks of those names, typed one after the other in the reader's folder: gives bash's
        exit code and what was shown."""
        environment = dict(os.environ)
        environment.pop("DISPLAY", None)
        done = subprocess.run(["bash", "-e", "-c", "\n".join(self.commands(name) for name in names)], cwd=folder,
                              env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=180)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def run_script(self, name, frames, tap=None, tap_after=-1, resource_host=None, run=None, block=None):
        """Compiles the block with the driver, packs it with the guide's content, and runs it; gives the client's
        output and its last picture. With `resource_host`, a function of the resource server's address, the package
        names what it gives; such a run may log errors, and gives its output alone. `block` stands for the block's
        text, changed as a reader would."""
        folder = os.path.join(self.work, "runs", run or name)
        os.makedirs(folder)
        block = re.sub(r"\bclass HotMain\b", "class GuideMain", block or self.scripts()[name])
        for file_name, text in (("block.cs", block), ("driver.cs", DRIVER)):
            with open(os.path.join(folder, file_name), "w", encoding="utf-8") as out:
                out.write(text)
        assembly = os.path.join(folder, "UIHotResPanel.dll")
        compiled = subprocess.run(["mcs", "-nologo", "-target:library", "-langversion:7.2",
                                   "-r:" + os.path.join(BUILD, "script/UIMainResPanel.dll"), "-out:" + assembly,
                                   os.path.join(folder, "block.cs"), os.path.join(folder, "driver.cs")],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stdout)
        out = os.path.join(folder, "out")
        packed = subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "content",
                                 "--content", os.path.join(self.work, "mygame/content"), "--schemas",
                                 os.path.join(SOURCE, "src"), "--assembly", assembly, "--out", out],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(packed.returncode, 0, packed.stdout)
        picture = os.path.join(folder, "last.png")
        environment = dict(os.environ, GUIDE_FRAMES=str(frames), GUIDE_PICTURE=picture,
                           GUIDE_TAP_AFTER=str(tap_after), GUIDE_TAP=tap or "")
        environment.pop("DISPLAY", None)
        environment.pop("SAMPLE_TOUR", None)
        with launch.Servers(os.path.join(out, "publish"), os.path.join(SOURCE, "src"),
                            os.path.join(folder, "servers")) as servers:
            host = resource_host(servers.resource_url) if resource_host else servers.resource_url
            subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "settings",
                            "--package", os.path.join(out, "package"), "--resource-host", host], check=True)
            client = subprocess.run([os.path.join(BUILD, "quorvane"), "--package", os.path.join(out, "package"),
                                     "--home", os.path.join(folder, "home"), "--headless", "--size",
                                     f"{SIZE[0]}x{SIZE[1]}", "--step", "0.05", "--frames", "20000"],
                                    env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        output = client.stdout.decode("utf-8", "replace")
        self.assertEqual(client.returncode, 0, output)
        if resource_host:
            return output
        failures = [line for line in output.splitlines() if line.startswith(("error: ", "exception: ", "assertion: "))]
        self.assertEqual(failures, [], output)
        return output, Image.open(picture).convert("RGB")

    def test_every_marked_block_is_one_that_this_test_checks(self):
        kinds = [(language, words[:1]) for language, words, _ in self.blocks if words]
        self.assertEqual(sorted(self.scripts()), ["empty", "screen", "walk"])
        self.assertIn(("sh", ["run"]), kinds)
        self.assertIn(("sh", ["again"]), kinds)
        for language, words, _ in self.blocks:
            with self.subTest(block=(language, words)):
                self.assertTrue(not words or words[0] in ("script", "run", "again") or "/" in words[0], words)

    def save_empty_game(self, folder, said="InIt"):
        scripts = os.path.join(folder, "mygame/scripts")
        os.makedirs(scripts, exist_ok=True)
        with open(os.path.join(scripts, "hot_main.cs"), "w", encoding="utf-8") as out:
            out.write(self.scripts()["empty"].replace('"my game: InIt"', f'"my game: {said}"'))

    def test_the_loop_as_typed_runs_the_empty_game(self):
        # The reader saves the empty game where the guide says, and types the commands.
        self.save_empty_game(self.work)
        code, output = self.run_commands(self.work, "run")
        self.assertEqual(code, 0, output)
        self.assertIn("my game: InIt", output)
        self.assertIn("my game: OnDestroy", output)

    def test_a_home_refuses_a_game_packed_again_until_its_package_has_a_later_version(self):
        # The reader runs the loop, changes the game and publishes it under a later list version, and runs the loop
        # again in the same home, which never finished an update.
        folder = self.reader_folder()
        self.addCleanup(shutil.rmtree, folder, True)
        self.save_empty_game(folder)
        code, output = self.run_commands(folder, "run")
        self.assertEqual(code, 0, output)
        self.save_empty_game(folder, said="InIt, packed again")
        with open(os.path.join(folder, "mygame/content/game.json"), "w", encoding="utf-8") as out:
            out.write('{"resVersion": "1", "listVersion": "1.0.0.2"}')
        code, output = self.run_commands(folder, "run")
        self.assertNotEqual(code, 0, output)
        self.assertIn("The start-up bundle", output)
        self.assertNotIn("my game: InIt", output)
        # The way on that the guide gives: the package takes a later version, and the same home runs it.
        code, output = self.run_commands(folder, "again")
        self.assertEqual(code, 0, output)
        client = subprocess.run([os.path.join(folder, "build/quorvane"), "--package", "mygame/out/package", "--home",
                                 "mygame/home", "--headless", "--frames", "100"], cwd=folder,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        output = client.stdout.decode("utf-8", "replace")
        self.assertEqual(client.returncode, 0, output)
        self.assertIn("my game: InIt, packed again", output)

    def test_the_walk_says_why_the_resource_server_did_not_answer(self):
        # A port where nothing listens, and a folder where the server has no server.json.
        with socket.socket() as unused:
            unused.bind(("127.0.0.1", 0))
            closed = f"http://127.0.0.1:{unused.getsockname()[1]}/"
        for run, host, words in (("unreachable", lambda url: closed, "Couldn't connect to server"),
                                 ("misplaced", lambda url: url + "/nowhere/", "HTTP status 404")):
            with self.subTest(run):
                output = self.run_script("walk", frames=20, resource_host=host, run=run)
                errors = [line for line in output.splitlines() if line.startswith("error: my game: ")]
                self.assertEqual(len(errors), 1, output)
                self.assertIn("server.json: ", errors[0])
                self.assertIn(words, errors[0])

    def test_something_on_the_screen_draws_the_label_and_its_button_shows_a_tip(self):
        # The button stands 120 pixels below the middle of the screen.
        output, picture = self.run_script("screen", frames=40, tap=f"screen,{SIZE[0] // 2},{SIZE[1] // 2 - 120}",
                                          tap_after=20)
        middle = (SIZE[0] // 2 - 150, SIZE[1] // 2 - 60, SIZE[0] // 2 + 150, SIZE[1] // 2 + 60)
        self.assertGreater(count_near(picture, (255, 217, 77), middle), 300, "no label in the middle")
        self.assertIn("my game: the button was tapped", output)
        self.assertIn("my game: 1 tip shown", output)

    def test_the_walking_player_walks_round_the_wall_to_the_tapped_cell(self):
        cells = self.map_cells()
        output, picture = self.run_script("walk", frames=200, tap="cell,14,6", tap_after=20)
        self.assertIn("my game: the player stands on 4,6", output)
        steps = [(int(x), int(y)) for x, y in re.findall(r"my game: stepped onto (\d+),(\d+)", output)]
        self.assertTrue(steps, output)
        self.assertEqual(steps[-1], (14, 6), output)
        previous = (4, 6)
        for step in steps:
            self.assertLessEqual(max(abs(step[0] - previous[0]), abs(step[1] - previous[1])), 1, steps)
            self.assertNotIn(cells[step[1]][step[0]], "#~", f"{step} is blocked: {steps}")
            previous = step
        # The straight way is walled off.
        self.assertGreater(len(steps), 10, steps)
        # The camera follows the player, and the clamp keeps the view on the map: no black beyond its edge.
        self.assertLess(count_near(picture, (0, 0, 0), (0, 0) + SIZE, tolerance=8), SIZE[0] * SIZE[1] // 100)
        # The client's start panel is gone: its repair button, a white frame below the middle, would be up by now.
        self.assertLess(count_near(picture, (255, 255, 255), (448, 408, 690, 472), tolerance=55), 100)

    def test_the_camera_shows_a_player_on_each_corner_of_the_fields_walkable_cells_whole(self):
        # The avatar's stand-in: its head, body and legs.
        parts = [(240, 200, 160), (70, 110, 200), (60, 50, 40)]
        cells = self.map_cells()
        walkable = [(x, y) for y, row in enumerate(cells) for x, cell in enumerate(row) if cell == "."]
        corners = {"south-west": (min(x for x, _ in walkable), max(y for _, y in walkable)),
                   "north-east": (max(x for x, _ in walkable), min(y for _, y in walkable))}
        for corner, (x, y) in corners.items():
            with self.subTest(corner):
                self.assertIn((x, y), walkable)
                block = self.scripts()["walk"].replace("const int StartX = 4, StartY = 6;",
                                                       f"const int StartX = {x}, StartY = {y};")
                self.assertNotEqual(block, self.scripts()["walk"])
                output, picture = self.run_script("walk", frames=40, tap=f"cell,{x},{y}", tap_after=5, block=block,
                                                  run=corner)
                self.assertIn(f"my game: the player stands on {x},{y}", output)
                for colour in parts:
                    self.assertGreater(count_near(picture, colour, (0, 0) + SIZE, tolerance=4), 30, colour)
                # Nothing of it touches the picture's edges.
                for edge in ((0, 0, SIZE[0], 1), (0, SIZE[1] - 1, SIZE[0], SIZE[1]), (0, 0, 1, SIZE[1]),
                             (SIZE[0] - 1, 0, SIZE[0], SIZE[1])):
                    for colour in parts:
                        self.assertEqual(count_near(picture, colour, edge, tolerance=4), 0, (edge, colour))
                if corner == "south-west":
                    # The clamp's band beside the west edge, as the guide tells it.
                    self.assertEqual(count_near(picture, (0, 0, 0), (0, 0, 16, SIZE[1]), tolerance=8),
                                     16 * SIZE[1])
                    self.assertEqual(count_near(picture, (0, 0, 0), (16, 0, 17, SIZE[1]), tolerance=8), 0)

    def map_cells(self):
        with open(os.path.join(self.work, "mygame/content/maps/field.txt"), encoding="utf-8") as source:
            return [line.rstrip("\n") for line in source if line.strip() and not line.startswith("#!")]


def main():
    global BUILD, SOURCE, KEEP
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--keep")
    arguments, rest = parser.parse_known_args()
    BUILD = os.path.abspath(arguments.build)
    SOURCE = os.path.abspath(arguments.source)
    KEEP = arguments.keep and os.path.abspath(arguments.keep)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
