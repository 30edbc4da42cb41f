"""Starts the sample's two servers on free loopback ports, and stops them again."""

import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
MAP = os.path.join(HERE, "..", "content", "maps", "meadow.txt")


class Servers:
    """The game server and the resource server, as a context: both run inside it, and neither outlives it.

    What each of them sees is logged to game.log and resources.log in `folder`, a line of JSON an event.
    """

    def __init__(self, publish, schemas, folder, drop_after=0):
        self.publish = publish
        self.schemas = schemas
        self.folder = folder
        self.drop_after = drop_after
        self.processes = []
        self.resource_url = None
        self.game_address = None

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        for name in ("game", "resources"):
            if os.path.exists(self.log_of(name)):
                os.remove(self.log_of(name))
        try:
            self.game_address = self._start("game", [
                os.path.join(HERE, "game_server.py"), "--schemas", self.schemas, "--map", MAP,
                "--drop-after", str(self.drop_after)])
            self.resource_url = self._start("resources", [
                os.path.join(HERE, "resource_server.py"), "--root", self.publish, "--game", self.game_address])
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *failure):
        self.stop()

    def log_of(self, name):
        return os.path.join(self.folder, name + ".log")

    def events(self, name):
        """What the server has logged so far, an object a line."""
        if not os.path.exists(self.log_of(name)):
            return []
        with open(self.log_of(name), encoding="utf-8") as source:
            return [json.loads(line) for line in source if line.strip()]

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []

    def _start(self, name, command):
        port_file = os.path.join(self.folder, name + ".port")
        if os.path.exists(port_file):
            os.remove(port_file)
        command = [PYTHON, "-B"] + command + ["--port-file", port_file, "--log", self.log_of(name)]
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL)
        self.processes.append(process)
        deadline = time.monotonic() + 20
        while not os.path.exists(port_file):
            if process.poll() is not None:
                raise RuntimeError(f"the {name} server stopped at once (exit code {process.returncode})")
            if time.monotonic() > deadline:
                raise RuntimeError(f"the {name} server did not start")
            time.sleep(0.05)
        with open(port_file) as source:
            return source.read().strip()


def main():
    print("launch.py is a module of the sample's tools", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
