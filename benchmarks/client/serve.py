#!/usr/bin/python3
"""Serves a packed sample to the whole-client benchmark, the way the sample is played.

    serve.py --source DIR --packed DIR --package DIR --logs DIR

Starts the sample's resource and game servers on free loopback ports for PACKED/publish, copies PACKED/package to
PACKAGE with settings that point at them, prints "ready", and stops both servers when its standard input ends.
"""

import argparse
import os
import shutil
import subprocess
import sys



def main():
    line = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    line.add_argument("--source", required=True, help="the project's root")
    line.add_argument("--packed", required=True, help="what the packing tool made: package/ and publish/")
    line.add_argument("--package", required=True, help="where the client's package goes")
    line.add_argument("--logs", required=True, help="where the servers log")
    arguments = line.parse_args()

    # Only "ready" goes to the benchmark, which stops reading there; what the servers print goes to standard error.
    ready = os.fdopen(os.dup(1), "w")
    os.dup2(2, 1)
    sys.path.insert(0, os.path.join(arguments.source, "sample", "servers"))
    import launch

    shutil.rmtree(arguments.package, ignore_errors=True)
    shutil.copytree(os.path.join(arguments.packed, "package"), arguments.package)
    servers = launch.Servers(os.path.join(arguments.packed, "publish"), os.path.join(arguments.source, "src"),
                             arguments.logs)
    with servers:
        subprocess.run([sys.executable, "-B", os.path.join(arguments.source, "sample", "tools", "pack.py"), "settings",
                        "--package", arguments.package, "--resource-host", servers.resource_url], check=True)
        print("ready", file=ready, flush=True)
        ready.close()
        sys.stdin.read()
    return 0


if __name__ == "__main__":
    sys.exit(main())
