#!/usr/bin/python3
"""The sample's packing tool and servers, checked against stock protoc and plain sockets.

    tools_test.py --source DIR
"""

import argparse
import contextlib
import hashlib
import io
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.error
import urllib.request
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "servers"))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))

import launch  # noqa: E402
import protowire  # noqa: E402
import resource_server  # noqa: E402

SOURCE = None


def protoc(mode, message, proto, data):
    """Stock protoc's --encode or --decode of `data`."""
    done = subprocess.run(["protoc", f"--{mode}={message}", "-I" + os.path.join(SOURCE, "src"),
                           os.path.join(SOURCE, "src", proto)], input=data, stdout=subprocess.PIPE, check=True)
    return done.stdout


def read(path):
    with open(path, "rb") as source:
        return source.read()


def pack(arguments):
    return subprocess.run([launch.PYTHON, "-B", os.path.join(SOURCE, "sample/tools/pack.py")] + arguments,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def frame(message_id, payload):
    return struct.pack(">Ii", len(payload) + 8, message_id) + payload


def read_frame(connection):
    head = b""
    while len(head) < 8:
        chunk = connection.recv(8 - len(head))
        if not chunk:
            return None
        head += chunk
    length, message_id = struct.unpack(">Ii", head)
    payload = b""
    while len(payload) < length - 8:
        payload += connection.recv(length - 8 - len(payload))
    return message_id, payload


class PackingTool(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A real assembly, as the guide has a reader compile one.
        cls.compiled = tempfile.mkdtemp(prefix="sample-pack-assembly-")
        cls.source = os.path.join(cls.compiled, "hot_main.cs")
        with open(cls.source, "w", encoding="utf-8") as out:
            out.write("public static class HotMain { public static void InIt() {} }\n")
        cls.dll = os.path.join(cls.compiled, "UIHotResPanel.dll")
        subprocess.run(["mcs", "-nologo", "-target:library", "-out:" + cls.dll, cls.source], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.compiled, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="sample-pack-")
        self.content = os.path.join(self.work, "content")
        shutil.copytree(os.path.join(SOURCE, "sample/content"), self.content)
        self.assembly = os.path.join(self.work, "UIHotResPanel.dll")
        shutil.copy(self.dll, self.assembly)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run_pack(self):
        return pack(["content", "--content", self.content, "--schemas", os.path.join(SOURCE, "src"),
                     "--assembly", self.assembly, "--out", os.path.join(self.work, "out")])

    def test_a_table_is_the_message_that_protoc_makes_of_the_same_rows(self):
        self.assertEqual(self.run_pack().returncode, 0)
        # The monster table's model list is a message of an imported file, its numbers packed.
        cases = [("mapinfo", "TABLE.MAPINFOARRAY", "tables/schema/maps.proto",
                  b'rows { id: 1 map_name: "meadow" map_size: "3840#1920" mini_map_name: "meadow" } '
                  b'rows { id: 2 map_name: "hollow" map_size: "3840#1920" mini_map_name: "hollow" }'),
                 ("monsterinfo", "TABLE.MONSTERINFOARRAY", "tables/schema/monsters.proto",
                  'rows { id: 1 name: "史莱姆" level: 1 model { list: [50] } hp: 30 }'.encode()),
                 ("model", "TABLE.MODELARRAY", "tables/schema/models.proto",
                  b"rows { modelID: 1 modelID1: 2 hair: 3 }")]
        for name, message, proto, text in cases:
            with self.subTest(table=name):
                packed = read(os.path.join(self.work, f"out/publish/Android/1/Table/{name}.bytes"))
                self.assertEqual(packed, protoc("encode", message, proto, text))

    def test_numbers_of_a_repeated_field_are_packed_as_protoc_packs_them(self):
        schema = protowire.Schema()
        schema.read(os.path.join(SOURCE, "src/tables/schema/values.proto"))
        for values in ([], [0], [50, -3, 1 << 20]):
            with self.subTest(values=values):
                text = ("list: [" + ", ".join(map(str, values)) + "]").encode() if values else b""
                self.assertEqual(schema.encode("IntList", {"list": values}),
                                 protoc("encode", "TABLE.IntList", "tables/schema/values.proto", text))

    def test_the_start_up_bundle_holds_the_assembly_with_its_ends_exchanged_behind_50_bytes(self):
        self.assertEqual(self.run_pack().returncode, 0)
        bundle = read(os.path.join(self.work, "out/package/Android/ui/uiclientloadpanel"))
        with zipfile.ZipFile(io.BytesIO(bundle[50:])) as archive:
            stored = archive.read("UIHotResPanel.bytes")
        assembly = read(self.assembly)
        self.assertEqual(stored, assembly[-1:] + assembly[1:-1] + assembly[:1])
        listed = protoc("decode", "TABLE.RESOURCELISTARRAY", "resources/update/resource_lists.proto",
                        read(os.path.join(self.work, "out/package/ResourceList.bytes"))).decode()
        self.assertIn(f'md5: "{hashlib.md5(bundle).hexdigest()}"', listed)

    def test_packing_twice_gives_the_same_bytes(self):
        self.assertEqual(self.run_pack().returncode, 0)
        listed = os.path.join(self.work, "out/publish/Android/1/ResourceList.bytes")
        first = read(listed)
        self.assertEqual(self.run_pack().returncode, 0)
        self.assertEqual(read(listed), first)

    def test_the_atlases_that_the_skill_and_effect_rows_ask_for_are_packed_from_the_art_or_stood_in(self):
        # The art has the hit's two frames; everything else is a stand-in.
        art = os.path.join(self.work, "art")
        os.makedirs(os.path.join(art, "Model/Skill/502_0"))
        from PIL import Image

        for frame, colour in enumerate(((250, 0, 0, 255), (0, 250, 0, 255))):
            Image.new("RGBA", (10, 8), colour).save(os.path.join(art, f"Model/Skill/502_0/{frame}.png"))
        done = pack(["content", "--content", self.content, "--schemas", os.path.join(SOURCE, "src"),
                     "--assembly", self.assembly, "--art", art, "--out", os.path.join(self.work, "out")])
        self.assertEqual(done.returncode, 0, done.stderr)
        served = os.path.join(self.work, "out/publish/Android/1")
        # The flash has a list of facings, the client asks for 0 to 4; the hit and the bolt have none.
        self.assertEqual(sorted(os.listdir(os.path.join(served, "Model/Skill"))),
                         ["501_0", "501_1", "501_2", "501_3", "501_4", "502_0", "503_0"])
        self.assertEqual(sorted(os.listdir(os.path.join(served, "Model/Effect"))), ["aura", "ward"])
        for bundle, frames, size in (("Model/Skill/502_0", 2, (10, 8)), ("Model/Effect/ward", 4, (48, 48))):
            with self.subTest(bundle=bundle), zipfile.ZipFile(os.path.join(served, bundle)) as archive:
                name = os.path.basename(bundle)
                # The template comes first: the client takes a skill's or an effect's first asset.
                self.assertEqual(archive.namelist(), [name + ".template", name + ".png"])
                atlas = json.loads(archive.read(name + ".template"))["components"][0]
                self.assertEqual(atlas["SpriteMaterial"]["textures"]["_MainTex"]["asset"], name)
                records = atlas["Records"]
                self.assertEqual([r["name"] for r in records], [f"{name}_{i}" for i in range(frames)])
                # Each frame is trimmed to what it draws, its margins kept as padding, so the whole frame's size stays.
                for r in records:
                    self.assertEqual((r["width"] + r.get("paddingLeft", 0) + r.get("paddingRight", 0),
                                      r["height"] + r.get("paddingTop", 0) + r.get("paddingBottom", 0)), size)
                sheet = Image.open(io.BytesIO(archive.read(name + ".png"))).convert("RGBA")
                self.assertTrue(all(side & (side - 1) == 0 for side in sheet.size), sheet.size)
                for r in records:
                    cut = sheet.crop((r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]))
                    self.assertEqual(cut.getbbox(), (0, 0, r["width"], r["height"]), r["name"])
        # The stand-in rings are drawn within their frame, so they are trimmed; the art's full frames are not, and keep
        # their colours.
        with zipfile.ZipFile(os.path.join(served, "Model/Effect/ward")) as archive:
            rings = json.loads(archive.read("ward.template"))["components"][0]["Records"]
        self.assertTrue(all(r["width"] < 48 and r["paddingLeft"] > 0 for r in rings))
        with zipfile.ZipFile(os.path.join(served, "Model/Skill/502_0")) as archive:
            records = json.loads(archive.read("502_0.template"))["components"][0]["Records"]
            sheet = Image.open(io.BytesIO(archive.read("502_0.png"))).convert("RGBA")
        self.assertEqual([(r["width"], r["height"], "paddingLeft" in r) for r in records], [(10, 8, False)] * 2)
        self.assertEqual([sheet.getpixel((r["x"], r["y"])) for r in records], [(250, 0, 0, 255), (0, 250, 0, 255)])

    def test_a_bad_source_stops_with_one_line_that_names_it(self):
        cases = [
            ("tables/MapInfo.json", '{"schema": "tables/schema/maps.proto", "message": "MAPINFO", '
                                    '"rows": [{"id": 1, "colour": 2}]}', "has no field 'colour'"),
            ("tables/MapInfo.json", '{"schema": "tables/schema/maps.proto", "message": "MAPINFO", '
                                    '"rows": [{"id": "one"}]}', "is no sint32"),
            ("tables/MapInfo.json", '{"rows": [', "not JSON"),
            ("maps/meadow.txt", "....\n...\n", "row 2 has 3 cells"),
            ("maps/meadow.txt", "..?.\n", "unknown cell '?'"),
            ("data/monsters.json", "{", "not JSON"),
            ("tables/Effect.json", '{"schema": "tables/schema/models.proto", "message": "EFFECT", '
                                   '"rows": [{"id": 3, "resourceType": 6}]}', "effect 3 has no name"),
        ]
        for name, text, words in cases:
            with self.subTest(name=name, words=words):
                with open(os.path.join(self.content, name), encoding="utf-8") as source:
                    original = source.read()
                with open(os.path.join(self.content, name), "w", encoding="utf-8") as out:
                    out.write(text)
                done = self.run_pack()
                with open(os.path.join(self.content, name), "w", encoding="utf-8") as out:
                    out.write(original)
                self.assertEqual(done.returncode, 2, done.stderr)
                lines = done.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(os.path.basename(name), lines[0])
                self.assertIn(words, lines[0])

    def test_an_empty_game_packs_from_game_json_alone(self):
        content = os.path.join(self.work, "empty")
        os.makedirs(content)
        shutil.copy(os.path.join(self.content, "game.json"), content)
        out = os.path.join(self.work, "out")
        done = pack(["content", "--content", content, "--schemas", os.path.join(SOURCE, "src"),
                     "--assembly", self.assembly, "--out", out])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        listed = protoc("decode", "TABLE.RESOURCELISTARRAY", "resources/update/resource_lists.proto",
                        read(os.path.join(out, "package/ResourceList.bytes"))).decode()
        self.assertIn('name: "Android/ui/uiclientloadpanel"', listed)
        self.assertFalse(os.path.exists(os.path.join(out, "publish/Android/1/Table")))

    def test_a_missing_or_malformed_input_stops_with_one_line_that_names_it(self):
        schemas = os.path.join(SOURCE, "src")
        game = os.path.join(self.content, "game.json")
        missing = os.path.join(self.work, "missing")
        # An image of the PE format without a CLI header, as a native library is: the assembly's with that header's
        # directory entry cleared.
        native = os.path.join(self.work, "native.dll")
        image = bytearray(read(self.assembly))
        optional = int.from_bytes(image[0x3C:0x40], "little") + 24
        cli = optional + 96 + 14 * 8
        image[cli:cli + 8] = bytes(8)
        empty, head = os.path.join(self.work, "empty.dll"), os.path.join(self.work, "head.dll")
        for path, data in ((native, image), (empty, b""), (head, b"MZ" + bytes(200))):
            with open(path, "wb") as out:
                out.write(data)

        def replace(path, text):
            def change():
                if os.path.isdir(path):
                    shutil.rmtree(path)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
            return change

        # (what is wrong, how to make it so, the arguments' changes, what the line names, words of the line)
        cases = [
            ("no content folder", None, {"--content": missing}, missing, "no such content folder"),
            ("no game.json", lambda: os.remove(game), {}, "game.json", "No such file"),
            ("game.json a list", replace(game, "[]"), {}, "game.json", "needs an object"),
            ("a resource version leaving its folder", replace(game, '{"resVersion": "../x", "listVersion": "1.0"}'),
             {}, "game.json", "names a folder"),
            ("a list version of words", replace(game, '{"resVersion": "1", "listVersion": "one"}'), {},
             "game.json", "two to four numbers"),
            ("no assembly", None, {"--assembly": missing}, missing, "No such file"),
            ("the scripts' source for the assembly", None, {"--assembly": self.source}, self.source,
             "not a compiled assembly; give the UIHotResPanel.dll that mcs -target:library compiles"),
            ("a native library for the assembly", None, {"--assembly": native}, native, "not a compiled assembly"),
            ("an empty assembly", None, {"--assembly": empty}, empty, "not a compiled assembly"),
            ("an assembly of a DOS head alone", None, {"--assembly": head}, head, "not a compiled assembly"),
            ("no schema folder", None, {"--schemas": missing}, missing, "no such schema folder"),
            ("a schema folder without the list's schema", lambda: shutil.rmtree(os.path.join(self.content, "tables")),
             {"--schemas": self.content},
             "resource_lists.proto", "cannot be read"),
            ("maps a file", replace(os.path.join(self.content, "maps"), ""), {}, "maps", "is not a folder"),
            ("a folder in data", lambda: os.makedirs(os.path.join(self.content, "data/more")), {}, "more",
             "data/ holds only files that end in .txt or .bytes or .json"),
            ("a folder in data named as a file", lambda: os.makedirs(os.path.join(self.content, "data/more.json")),
             {}, "more.json", "data/ holds only files that end in .txt or .bytes or .json"),
            ("a note among the tables", replace(os.path.join(self.content, "tables/notes.md"), "rows"), {},
             "notes.md", "tables/ holds only files that end in .json"),
            ("two data files of one name", replace(os.path.join(self.content, "data/Monsters.txt"), "x"), {},
             "monsters.json", "names the same resource as Monsters.txt"),
            ("a table's schema not a text", replace(os.path.join(self.content, "tables/Item.json"),
                                                   '{"schema": 3, "message": "ITEM", "rows": []}'),
             {}, "Item.json", "must be texts"),
        ]
        out = os.path.join(self.work, "out")
        self.assertEqual(self.run_pack().returncode, 0)
        packed = read(os.path.join(out, "publish/Android/1/ResourceList.bytes"))
        pristine = os.path.join(self.work, "pristine")
        shutil.copytree(self.content, pristine)
        for wrong, make, changes, named, words in cases:
            with self.subTest(wrong):
                shutil.rmtree(self.content)
                shutil.copytree(pristine, self.content)
                if make:
                    make()
                arguments = {"--content": self.content, "--schemas": schemas, "--assembly": self.assembly,
                             "--out": out}
                arguments.update(changes)
                done = pack(["content"] + [word for pair in arguments.items() for word in pair])
                self.assertEqual(done.returncode, 2, done.stderr)
                lines = done.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(os.path.basename(named), lines[0])
                self.assertIn(words, lines[0])
                # The last good output stays.
                self.assertEqual(read(os.path.join(out, "publish/Android/1/ResourceList.bytes")), packed)

    def test_the_settings_refuse_a_resource_host_or_an_app_version_of_the_wrong_form(self):
        package = os.path.join(self.work, "package")
        os.makedirs(package)
        settings = os.path.join(package, "settings.json")
        for host in ("http://127.0.0.1:http://127.0.0.1:8000", "http://127.0.0.1:99999", "http://127.0.0.1:0",
                     "http://127.0.0.1:", "http://a host:80", "127.0.0.1:8000", "ftp://127.0.0.1", "http://",
                     "http://127.0.0.1:8000/?x=1", "http://[zz]:80", "HTTP://127.0.0.1", "http://cdn..example",
                     "http://cdn!example", "http://-cdn.example", "http://127.0.0.1:8000/<game>"):
            with self.subTest(host=host):
                done = pack(["settings", "--package", package, "--resource-host", host])
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stderr.strip().splitlines(),
                                 [f"pack: --resource-host {host!r}: not an address of the form "
                                  "http://HOST[:PORT][/PATH]"])
                self.assertFalse(os.path.exists(settings))
        for host in ("http://127.0.0.1:8000", "https://cdn.example/game/", "http://[::1]:80"):
            with self.subTest(host=host):
                done = pack(["settings", "--package", package, "--resource-host", host])
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(settings, encoding="utf-8") as source:
                    self.assertEqual(json.load(source)["resourceHost"], host)

        for version, code in (("1.0.0.2", 0), ("1.x", 2), ("1", 2), ("1.0.0.0.1", 2)):
            with self.subTest(version=version):
                os.remove(settings)
                pack(["settings", "--package", package, "--app-version", "1.0.0.1"])
                done = pack(["settings", "--package", package, "--app-version", version])
                self.assertEqual(done.returncode, code, done.stderr)
                with open(settings, encoding="utf-8") as source:
                    kept = json.load(source)["appVersionName"]
                if code:
                    self.assertEqual(done.stderr.strip().splitlines(),
                                     [f"pack: --app-version {version!r}: two to four numbers with dots between them"])
                self.assertEqual(kept, version if code == 0 else "1.0.0.1")


class Servers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="sample-servers-")
        cls.root = os.path.join(cls.work, "publish")
        os.makedirs(os.path.join(cls.root, "Android/1"))
        with open(os.path.join(cls.root, "server.json"), "w") as out:
            json.dump({"resVersion": "1"}, out)
        with open(os.path.join(cls.root, "Android/1/file.bytes"), "wb") as out:
            out.write(b"\x00\x01payload")
        with open(os.path.join(cls.work, "secret.txt"), "w") as out:
            out.write("not served")
        cls.servers = launch.Servers(cls.root, os.path.join(SOURCE, "src"), os.path.join(cls.work, "logs"))
        cls.servers.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.servers.stop()
        shutil.rmtree(cls.work, ignore_errors=True)

    def get(self, path):
        try:
            with urllib.request.urlopen(self.servers.resource_url + path, timeout=5) as answer:
                return answer.status, answer.read(), answer.headers.get("Content-Length")
        except urllib.error.HTTPError as error:
            return error.code, b"", None

    def test_the_resource_server_serves_files_with_their_length_and_names_the_game_server(self):
        self.assertEqual(self.get("/Android/1/file.bytes"), (200, b"\x00\x01payload", "9"))
        status, body, _ = self.get("/server.json")
        host, port = self.servers.game_address.split(":")
        self.assertEqual(json.loads(body), {"resVersion": "1", "gameHost": host, "gamePort": int(port)})

    def test_the_resource_server_serves_nothing_outside_its_root(self):
        for path in ("/../secret.txt", "/Android/../../secret.txt", "/%2e%2e/secret.txt", "/missing"):
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], 404)

    def test_the_resource_server_takes_a_client_that_goes_away_mid_download_quietly(self):
        # A file larger than what the sockets buffer, so that the server is still sending it when the client resets.
        with open(os.path.join(self.root, "Android/1/large.bytes"), "wb") as out:
            out.write(bytes(32 << 20))
        log = os.path.join(self.work, "aborted.log")
        server = resource_server.ResourceServer(self.root, None, log)
        # So that closing it waits for the answer to end.
        server.daemon_threads = False
        shown = io.StringIO()
        with contextlib.redirect_stderr(shown):
            accepting = threading.Thread(target=server.handle_request)
            accepting.start()
            with socket.create_connection(server.server_address, timeout=5) as client:
                client.sendall(b"GET /Android/1/large.bytes HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                self.assertTrue(client.recv(4096).startswith(b"HTTP/1.0 200 "))
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            accepting.join()
            server.server_close()
        self.assertEqual(shown.getvalue(), "")
        with open(log, encoding="utf-8") as source:
            self.assertEqual([json.loads(line) for line in source],
                             [{"path": "/Android/1/large.bytes", "status": 200, "bytes": 0, "aborted": True}])

    def test_the_game_server_answers_a_heartbeat_and_sends_moves_that_protoc_reads(self):
        host, port = self.servers.game_address.split(":")
        with socket.create_connection((host, int(port)), timeout=5) as connection:
            beat = protoc("encode", "heart.Heartbeat", "network/schema/heart.proto", b"clientTime: 42")
            connection.sendall(frame(100101, beat))
            seen = {}
            while 100102 not in seen or 20001 not in seen:
                message_id, payload = read_frame(connection)
                seen.setdefault(message_id, payload)
        reply = protoc("decode", "heart.Heartbeat", "network/schema/heart.proto", seen[100102]).decode()
        self.assertIn("clientTime: 42", reply)
        self.assertIn("nowTime: ", reply)
        move = protoc("decode", "move.ObjectMoveResponse", "network/schema/move.proto", seen[20001]).decode()
        self.assertRegex(move, r"id: \d+\nnewX: \d+\nnewY: \d+")

    def test_the_game_server_logs_a_step_of_the_player_and_tells_it_back(self):
        host, port = self.servers.game_address.split(":")
        with socket.create_connection((host, int(port)), timeout=5) as connection:
            step = protoc("encode", "move.PlayerMoveRequest", "network/schema/move.proto",
                          b"x: 21 y: 11 currentX: 20 currentY: 10")
            connection.sendall(frame(20002, step))
            while True:
                message_id, payload = read_frame(connection)
                move = protoc("decode", "move.ObjectMoveResponse", "network/schema/move.proto", payload).decode()
                if message_id == 20001 and move.startswith("id: 1\n"):
                    break
        self.assertEqual(move, "id: 1\nnewX: 21\nnewY: 11\n")
        steps = [event for event in self.servers.events("game") if event["event"] == "step"]
        self.assertIn({"x": 21, "y": 11, "fromX": 20, "fromY": 10},
                      [{key: event[key] for key in ("x", "y", "fromX", "fromY")} for event in steps])

    def test_the_game_server_ends_a_connection_whose_frame_is_too_short(self):
        host, port = self.servers.game_address.split(":")
        with socket.create_connection((host, int(port)), timeout=5) as connection:
            connection.sendall(struct.pack(">Ii", 4, 100101))
            while True:
                answer = read_frame(connection)
                if answer is None:
                    break
                self.assertEqual(answer[0], 20001)


def main():
    global SOURCE
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True)
    arguments, rest = parser.parse_known_args()
    SOURCE = os.path.abspath(arguments.source)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
