#!/usr/bin/python3
"""Plays the sample: starts its servers, points the package at them, runs the client, and stops the servers again.

    play.py --build DIR [client options...]

The client's home is DIR/sample/home. It is discarded whenever the content has been packed anew with changes, so that
a new build starts like a new installation. Without a display the client plays a short scripted tour without a window and saves a
picture of each stage; the last lines say where.
"""

import hashlib
import os
import shutil
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))

import launch  # noqa: E402

SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


def package_stamp(sample):
    """What changes whenever the content is packed anew, differently: the package and the list that it is served."""
    digest = hashlib.md5()
    for name in ("package/ResourceList.version", "package/Android/ui/uiclientloadpanel",
                 "publish/Android/1/ResourceList.bytes"):
        with open(os.path.join(sample, name), "rb") as source:
            digest.update(source.read())
    return digest.hexdigest()


def fresh_home(sample):
    """The home, emptied if the package has changed since it was last used."""
    home = os.path.join(sample, "home")
    stamp_path = os.path.join(sample, "home.package")
    stamp = package_stamp(sample)
    old = open(stamp_path).read() if os.path.exists(stamp_path) else None
    if old != stamp:
        shutil.rmtree(home, ignore_errors=True)
        with open(stamp_path, "w") as out:
            out.write(stamp)
    return home


def has_display():
    return bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))


def play(build, package, home, sample, options, environment):
    """Runs the client against the two servers; gives its exit code."""
    servers = launch.Servers(os.path.join(sample, "publish"), os.path.join(SOURCE, "src"), os.path.join(sample, "servers"))
    with servers:
        subprocess.run([sys.executable, "-B", os.path.join(HERE, "pack.py"), "settings", "--package", package,
                        "--resource-host", servers.resource_url], check=True)
        client = subprocess.Popen([os.path.join(build, "quorvane"), "--package", package, "--home", home] + options,
                                  env=environment)
        # Ctrl-C reaches the client too; it tears down normally, and the servers stop after it.
        previous = signal.signal(signal.SIGINT, signal.SIG_IGN)
        try:
            return client.wait()
        finally:
            signal.signal(signal.SIGINT, previous)


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 2 or arguments[0] != "--build":
        print(__doc__, file=sys.stderr)
        return 2
    build, options = arguments[1], arguments[2:]
    sample = os.path.join(build, "sample")
    package = os.path.join(sample, "package")
    if not os.path.isdir(package):
        print(f"play: {package} is missing: build the target sample_content first", file=sys.stderr)
        return 2
    home = fresh_home(sample)
    environment = dict(os.environ)
    tour = None
    if not has_display() and "--headless" not in options:
        tour = os.path.join(sample, "tour")
        shutil.rmtree(tour, ignore_errors=True)
        os.makedirs(tour)
        environment["SAMPLE_TOUR"] = tour
        options = ["--headless", "--size", "1136x640", "--step", "0.05", "--frames", "200000",
                   "--screenshot", os.path.join(tour, "last.png")] + options

    try:
        code = play(build, package, home, sample, options, environment)
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print(f"play: {error}", file=sys.stderr)
        return 1
    if tour:
        pictures = sorted(name for name in os.listdir(tour) if name.endswith(".png"))
        print(f"play: the tour's pictures are in {tour}: " + ", ".join(pictures))
    return code


if __name__ == "__main__":
    sys.exit(main())
