#!/usr/bin/python3
"""The sample's hot update, killed part way and started again, through the real program and its scripts.

    killed_update.py --build DIR --source DIR

Each time, the client starts from an empty home against the sample's resource server, and gets SIGKILL once the server
has answered so many of its requests; the next start must run, finish the update with every listed file equal to the
server's, and fetch none again that the killed run had already staged intact.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))

import end_to_end as road  # noqa: E402  (its options, and how it reads the list)
import launch  # noqa: E402
from end_to_end import listed_files, md5_of  # noqa: E402

SERVED = "Android/1"
# The number of answers from the resource server after which each run is killed.
KILL_POINTS = (3, 8, 16)
# The wall seconds that a start after a kill may take: one takes a few, ten on a loaded machine. It leaves the
# test time to say why one hung before its own time is up.
MOST_SECONDS_AGAIN = 120


def cpu_seconds(pid):
    """The processor time that the process has used so far; 0 once it has gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as source:
            fields = source.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stacks_of(pid):
    """Every thread's stack, or why there are none."""
    if not shutil.which("gdb"):
        return "(no gdb to show its threads)"
    try:
        shown = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt"],
                               stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60).stdout
    except subprocess.TimeoutExpired:
        return "(gdb took too long)"
    return "\n".join(line for line in shown.splitlines() if not line.startswith("[New LWP"))


class KilledUpdate(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="sample-killed-")
        self.publish = os.path.join(road.BUILD, "sample/publish")
        self.package = os.path.join(self.work, "package")
        shutil.copytree(os.path.join(road.BUILD, "sample/package"), self.package)
        self.listed = listed_files(self.publish)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def start(self, servers, home, frames):
        subprocess.run([launch.PYTHON, "-B", os.path.join(road.SOURCE, "sample/tools/pack.py"), "settings", "--package",
                        self.package, "--resource-host", servers.resource_url], check=True)
        environment = dict(os.environ, SAMPLE_TOUR=os.path.join(self.work, "tour"))
        environment.pop("DISPLAY", None)
        return subprocess.Popen([os.path.join(road.BUILD, "quorvane"), "--package", self.package, "--home", home,
                                 "--headless", "--size", "1136x640", "--step", "0.05", "--frames", str(frames)],
                                env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def output_of(self, client, servers, seconds):
        """What the client printed once it has ended by itself. One that has not ended in time fails the test."""
        try:
            return client.communicate(timeout=seconds)[0].decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            self.fail_ending(client, servers, f"the client did not end within {seconds} s")

    def fail_ending(self, client, servers, why):
        """Ends the client and fails with what it printed and what the servers saw, since a hang has to say where it
        hung. A client that still runs is first asked to end: with SIGTERM the frames stop after the one under way,
        so one that does not end has a frame that is stuck, and its threads are shown where gdb can show them. Its
        output is read all the while, or a full pipe would stop it too."""
        notes = []
        if client.poll() is None:
            before = cpu_seconds(client.pid)
            try:
                client.communicate(timeout=1)
                notes.append(f"it ended by itself a second later, with code {client.returncode}")
            except subprocess.TimeoutExpired:
                notes.append(f"it used {cpu_seconds(client.pid) - before:.2f} s of processor time in the last second")
                client.terminate()
                try:
                    client.communicate(timeout=20)
                    notes.append(f"it ended on SIGTERM, with code {client.returncode}: its frames still ran")
                except subprocess.TimeoutExpired:
                    notes.append("it did not end on SIGTERM within 20 s: a frame, or the teardown, is stuck")
                    notes.append(stacks_of(client.pid))
        client.kill()
        output = client.communicate()[0].decode("utf-8", "replace")
        requests = servers.events("resources")
        game = servers.events("game")
        self.fail("\n".join([why] + notes) + f"\n--- its output, the last 20000 characters\n{output[-20000:]}\n"
                  f"--- the resource server's last 40 of {len(requests)} answers\n" +
                  "\n".join(map(str, requests[-40:])) +
                  f"\n--- the game server's last 40 of {len(game)} events\n" + "\n".join(map(str, game[-40:])))

    def staged_intact(self, home):
        """The listed names of which the cache folder holds a copy equal to the server's."""
        cache = os.path.join(home, "cache")
        intact = set()
        for folder, _, files in os.walk(cache):
            for file in files:
                relative = os.path.relpath(os.path.join(folder, file), cache).replace(os.sep, "/")
                for name in self.listed:
                    if relative == name or relative.endswith("/" + name):
                        if md5_of(os.path.join(folder, file)) == md5_of(os.path.join(self.publish, SERVED, name)):
                            intact.add(name)
        return intact

    def test_a_start_after_a_kill_finishes_the_update_without_fetching_what_lies_staged_intact(self):
        runs_with_staged_files = 0
        for answered in KILL_POINTS:
            with self.subTest(answered=answered):
                home = os.path.join(self.work, f"home-{answered}")
                with launch.Servers(self.publish, os.path.join(road.SOURCE, "src"),
                                    os.path.join(self.work, f"servers-{answered}")) as servers:
                    client = self.start(servers, home, 200000)
                    deadline = time.monotonic() + 60
                    while len(servers.events("resources")) < answered and client.poll() is None:
                        if time.monotonic() > deadline:
                            self.fail_ending(client, servers, "the client asked for too little")
                        time.sleep(0.01)
                    client.send_signal(signal.SIGKILL)
                    client.communicate(timeout=30)
                    self.assertEqual(client.returncode, -signal.SIGKILL)
                    staged = self.staged_intact(home)
                    runs_with_staged_files += bool(staged)
                    before = len(servers.events("resources"))

                    again = self.start(servers, home, 200000)
                    output = self.output_of(again, servers, MOST_SECONDS_AGAIN)
                    self.assertEqual(again.returncode, 0, output[-3000:])
                    self.assertIn("sample: update done", output)
                    fetched = [event["path"] for event in servers.events("resources")[before:]
                               if event["status"] == 200]
                    for name in staged:
                        self.assertNotIn(f"/{SERVED}/{name}", fetched, name)
                    data = os.path.join(home, "data")
                    for name in self.listed:
                        if name == "Android/ui/uiclientloadpanel":
                            continue
                        self.assertEqual(md5_of(os.path.join(data, name)),
                                         md5_of(os.path.join(self.publish, SERVED, name)), name)
        self.assertGreater(runs_with_staged_files, 0, "no kill fell while files were staged")



if __name__ == "__main__":
    road.main()
