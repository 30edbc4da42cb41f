#!/usr/bin/python3
"""The sample played round after round through the real program, on the driven clock, for many frames.

    soak.py --build DIR --source DIR [--frames N] [--keep DIR]

With SAMPLE_SOAK the sample's scripts loop through their rounds (scripts/soak.cs): visitors that the game server sends
and takes away, skill casts with their numbers and buffs, walks, a connection that the server drops, a change to the
second map and back, and a restart of the script domain. They write the live engine objects and the resident memory to
a file as they go. The run must end by itself with exit code 0 and no sanitizer report; after the warm-up, the fewest
live objects of the later half of the domains and of the rounds may be no more than 15 % above the middle of the
earlier half, and every sample of the resident memory must stay within 5 % of its level at the end of the warm-up (not
judged under the address sanitizer, whose own allocator it would measure). The default is CI's short form;
--frames 100000 is the long one. --keep keeps the client's output, the samples and the servers' logs in that folder.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))

import launch  # noqa: E402

BUILD = SOURCE = KEEP = None
# The short form. The servers keep real time while the driven clock runs frames as fast as the client can, so a faster
# client plays fewer rounds in as many frames: this leaves the checks at least four domains after the warm-up.
FRAMES = 24000
# The frames that warm the client up: the first round fetches the resources and makes each kind of thing for the first
# time, and the driven clock keeps the first five minutes of the mix (6,000 frames of 0.05 s).
WARM_UP_FRAMES = 6500
# How far, as a share, the resident memory may be from its level as the first round after the warm-up settles.
MOST_DRIFT = 0.05
# How far the fewest live objects of the later rounds may be above the middle of the earlier ones. The client keeps the
# atlases of the directions that its avatars last faced, so a run of rounds can hold some 80 more objects (a tenth)
# than another without growing; a leak goes on rising and shows in the long form.
MOST_OBJECT_GROWTH = 0.15
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer|SUMMARY: \w+Sanitizer|runtime error:")


class Soak(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = KEEP or tempfile.mkdtemp(prefix="sample-soak-")
        os.makedirs(cls.work, exist_ok=True)
        package = os.path.join(cls.work, "package")
        shutil.rmtree(package, ignore_errors=True)
        shutil.copytree(os.path.join(BUILD, "sample/package"), package)
        home = os.path.join(cls.work, "home")
        shutil.rmtree(home, ignore_errors=True)
        samples = os.path.join(cls.work, "samples.jsonl")
        if os.path.exists(samples):
            os.remove(samples)
        environment = dict(os.environ, SAMPLE_SOAK=str(FRAMES), SAMPLE_SOAK_SAMPLES=samples)
        environment.pop("DISPLAY", None)
        environment.pop("SAMPLE_TOUR", None)
        output = os.path.join(cls.work, "client.log")
        with launch.Servers(os.path.join(BUILD, "sample/publish"), os.path.join(SOURCE, "src"),
                            os.path.join(cls.work, "servers")) as servers:
            subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py"), "settings",
                            "--package", package, "--resource-host", servers.resource_url], check=True)
            began = time.monotonic()
            with open(output, "wb") as out:
                # The frame limit only backs up the scripts' own end, which the test looks for.
                client = subprocess.run(
                    [os.path.join(BUILD, "quorvane"), "--package", package, "--home", home, "--headless", "--size",
                     "1136x640", "--step", "0.05", "--frames", str(2 * FRAMES + 10000)],
                    env=environment, stdout=out, stderr=subprocess.STDOUT, timeout=max(600, FRAMES // 10))
            cls.seconds = time.monotonic() - began
            cls.code = client.returncode
            cls.game = servers.events("game")
        with open(output, encoding="utf-8", errors="replace") as source:
            cls.output = source.read()
        cls.samples = []
        if os.path.exists(samples):
            with open(samples, encoding="utf-8") as source:
                cls.samples = [json.loads(line) for line in source if line.strip()]
        cls.report()

    @classmethod
    def tearDownClass(cls):
        if not KEEP:
            shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def report(cls):
        """The figures of the run, for whoever reads the test's output."""
        print(f"soak: {FRAMES} frames in {cls.seconds:.0f} s, {len(cls.of_kind('round'))} rounds, "
              f"{len(cls.samples)} samples", file=sys.stderr)
        level = cls.level()
        if level is None:
            return
        residents = [sample["resident"] for sample in cls.later()]
        print(f"soak: resident after warm-up {level['resident'] / 2**20:.1f} MiB, later "
              f"{min(residents) / 2**20:.1f} to {max(residents) / 2**20:.1f} MiB", file=sys.stderr)
        for kind in ("start", "round"):
            print(f"soak: live objects as each {kind}: " + " ".join(str(s["objects"]) for s in cls.of_kind(kind)),
                  file=sys.stderr)

    @classmethod
    def of_kind(cls, kind):
        return [sample for sample in cls.samples if sample["kind"] == kind]

    @classmethod
    def level(cls):
        """The first round's own sample after the warm-up, which sets the level of the memory."""
        return next((s for s in cls.of_kind("round") if s["frame"] >= WARM_UP_FRAMES), None)

    @classmethod
    def later(cls):
        level = cls.level()
        return [sample for sample in cls.samples if level and sample["frame"] >= level["frame"]]

    def test_the_soak_ends_by_itself_with_no_error_and_no_sanitizer_report(self):
        self.assertEqual(self.code, 0, self.output[-5000:])
        # Frames that fall within a restart have no scripts to end the run: it ends as the next domain starts.
        over = re.search(r"sample: the soak is over after (\d+) frames", self.output)
        self.assertIsNotNone(over, self.output[-5000:])
        self.assertGreaterEqual(int(over[1]), FRAMES)
        report = SANITIZER_REPORT.search(self.output)
        self.assertIsNone(report, report and self.output[max(0, report.start() - 2000):report.start() + 5000])
        self.assertNotIn("sample: the soak is stuck", self.output)

    def test_each_round_brings_visitors_casts_walks_drops_changes_maps_and_restarts(self):
        output = self.output
        rounds = output.count("sample: the soak restarts the client")
        self.assertGreaterEqual(rounds, 2)
        self.assertGreaterEqual(output.count("======> EnterToFirstScene"), rounds)
        self.assertGreaterEqual(output.count("sample: arrived on map 2, hollow"), rounds)
        self.assertGreaterEqual(output.count("sample: arrived on map 1, meadow"), rounds)
        # Three casts a round, each of which lands with its number and buff.
        self.assertGreaterEqual(len(re.findall(r"sample: 史莱姆 \d+ takes \d+ damage", output)), 3 * rounds)
        self.assertGreaterEqual(output.count("the game server connection was lost"), rounds)
        events = [event["event"] for event in self.game]
        self.assertGreaterEqual(events.count("drop"), rounds)
        # Each round connects as it starts and again after the drop.
        self.assertGreaterEqual(events.count("connect"), 2 * rounds)
        visits = [event for event in self.game if event["event"] == "visit"]
        self.assertGreaterEqual(len([v for v in visits if not v.get("leaves")]), 4 * rounds)
        self.assertGreaterEqual(len([v for v in visits if v.get("leaves")]), 4 * rounds)

    def test_the_live_objects_do_not_grow_after_the_warm_up(self):
        level = self.level()
        self.assertIsNotNone(level, "no round after the warm-up")
        # As each domain starts, and as each round settles on the map: the fewest of the later half of the rounds
        # after the warm-up are no more than 15 % above the middle of the earlier half. A round can hold a few tens
        # more, the atlases of the directions that its avatars last faced, so the later floor is compared: what leaks
        # raises it. Against the middle rather than the floor of the earlier half, since the first domains after the
        # warm-up may still be filling what later ones find made. The scene objects alone vary less, and show a
        # smaller leak.
        for kind in ("start", "round"):
            for count in ("objects", "sceneObjects"):
                with self.subTest(kind=kind, count=count):
                    later = [s[count] for s in self.of_kind(kind) if s["frame"] >= level["frame"]]
                    self.assertGreaterEqual(len(later), 4, "too few rounds after the warm-up")
                    half = len(later) // 2
                    middle = sorted(later[:half])[half // 2]
                    self.assertLessEqual(min(later[half:]), middle * (1 + MOST_OBJECT_GROWTH), later)

    def test_the_resident_memory_stays_within_5_percent_of_its_level_after_the_warm_up(self):
        if sanitized():
            self.skipTest("the address sanitizer's quarantine and shadow make the resident memory its own")
        level = self.level()
        self.assertIsNotNone(level, "no round after the warm-up")
        for sample in self.later():
            drift = sample["resident"] / level["resident"] - 1
            self.assertLessEqual(abs(drift), MOST_DRIFT, sample)


def sanitized():
    """Whether the build under test has the address sanitizer."""
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
        return any(line.startswith("QV_SANITIZERS:") and "address" in line for line in cache)


def main():
    global BUILD, SOURCE, FRAMES, KEEP
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--frames", type=int, default=FRAMES)
    parser.add_argument("--keep")
    arguments, rest = parser.parse_known_args()
    BUILD = os.path.abspath(arguments.build)
    SOURCE = os.path.abspath(arguments.source)
    FRAMES = arguments.frames
    KEEP = arguments.keep and os.path.abspath(arguments.keep)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
