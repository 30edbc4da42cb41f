#!/usr/bin/python3
"""The sample's resource server: a static HTTP server on loopback over the published folder.

    resource_server.py --root DIR [--game HOST:PORT] [--port-file FILE] [--log FILE]

It picks a free port, and writes "http://127.0.0.1:PORT" to --port-file once it listens. Besides the files under the
root it answers /server.json, which tells the client the resource version to fetch and where the game server is.
Each request is written to --log as a line of JSON: the path, the status and the bytes sent, and "aborted" for a
client that went away before its answer was sent. Only GET and HEAD are served, and no path leads out of the root.
"""

import argparse
import http.server
import json
import os
import posixpath
import sys
import threading
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "SampleResources/1"

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        path = urllib.parse.urlsplit(self.path).path
        body = self.server.body_of(path)
        if body is None:
            self.send_error(404)
            self.server.record(path, 404, 0)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/json" if path.endswith(".json") else "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            try:
                self.wfile.write(body)
            except ConnectionError:
                # The client went away mid-download, as a client that is closed or killed does: it asks again.
                self.close_connection = True
                self.server.record(path, 200, 0, aborted=True)
                return
        self.server.record(path, 200, len(body) if send_body else 0)

    def log_message(self, format, *args):
        pass


class ResourceServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root, game, log):
        super().__init__(("127.0.0.1", 0), Handler)
        self.root = os.path.realpath(root)
        self.game = game
        self.log = log
        self.lock = threading.Lock()

    def body_of(self, path):
        """The bytes to answer with; None for nothing there."""
        if path == "/server.json":
            return json.dumps(self.server_info()).encode()
        relative = posixpath.normpath(urllib.parse.unquote(path)).lstrip("/")
        if relative.startswith("..") or "\0" in relative or "\\" in relative:
            return None
        full = os.path.realpath(os.path.join(self.root, relative))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        with open(full, "rb") as source:
            return source.read()

    def server_info(self):
        with open(os.path.join(self.root, "server.json"), encoding="utf-8") as source:
            info = json.load(source)
        if self.game:
            host, _, port = self.game.rpartition(":")
            info.update({"gameHost": host, "gamePort": int(port)})
        return info

    def record(self, path, status, length, aborted=False):
        if not self.log:
            return
        event = {"path": path, "status": status, "bytes": length}
        if aborted:
            event["aborted"] = True
        with self.lock, open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps(event) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True)
    parser.add_argument("--game", help="HOST:PORT of the game server")
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.root, "server.json")):
        print(f"resource_server: {arguments.root} has no server.json", file=sys.stderr)
        return 2
    server = ResourceServer(arguments.root, arguments.game, arguments.log)
    address = f"http://127.0.0.1:{server.server_address[1]}"
    if arguments.port_file:
        with open(arguments.port_file + ".part", "w") as out:
            out.write(address)
        os.replace(arguments.port_file + ".part", arguments.port_file)
    print(f"resource_server: serving {arguments.root} at {address}", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
