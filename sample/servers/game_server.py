#!/usr/bin/python3
"""The sample's game server, on loopback: the client's frames, the heartbeat, and a few wanderers.

    game_server.py --schemas DIR [--map FILE] [--port-file FILE] [--log FILE] [--drop-after SECONDS]

A frame is a 4-byte big-endian length (the payload's plus 8), a 4-byte big-endian message id and the Protocol Buffers
payload. The server answers each heartbeat (100101) with the reply (100102), which carries its clock in milliseconds
and echoes the client's stamp. Every half second it moves its monsters and players a cell and sends each move as a
move.ObjectMoveResponse (id 20001) to every client; with the map's text (the sample's content/maps/*.txt) they
keep off the cells that block. Each step of a client's own player (move.PlayerMoveRequest, id 20002) is answered with
that player's new cell (id 1) as a move. The player's greeting (id 20003, the sample's own Greeting of greeting.proto
beside this file) is answered by the other player, 行者, with a line for the chat list (id 20004). The soak's requests
(id 20005, a SoakRequest of soak.proto) ask for a visitor, who comes (a Visit, id 20006) and wanders with the others
until a later request sends the first of them away again, or for the connection to be dropped; a connection's visitors
go with it. --drop-after closes each connection that long after it opened, so that a client's retry can be seen. What
it sees goes to --log as lines of JSON.
"""

import argparse
import json
import os
import random
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

import protowire  # noqa: E402

HEARTBEAT_REQUEST = 100101
HEARTBEAT_REPLY = 100102
OBJECT_MOVE = 20001
PLAYER_MOVE = 20002
GREET = 20003
GREETED = 20004
ASK = 20005
VISIT = 20006
# Who answers a greeting: the other player that wanders the map.
GREETER = "行者"
# The longest name or text a greeting may carry; a longer one is cut, so the answer stays a short line.
MOST_GREETING_CHARACTERS = 32
# The id of each client's own player.
PLAYER_ID = 1
# A connection's visitors: their first id, how many it has at most, and the cells round the start where they appear.
FIRST_VISITOR = 3001
MOST_VISITORS = 4
VISITOR_CELLS = (range(12, 29), range(6, 17))
MAX_FRAME = 1 << 20
MOVE_SECONDS = 0.5
# A walker's steps: the eight neighbouring cells.
STEPS = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]


# The cells that block a walker in the map's text.
BLOCKING = set("~#^")


class Wanderer:
    def __init__(self, number, x, y):
        self.id = number
        self.home = (x, y)
        self.x, self.y = x, y

    def step(self, rng, is_open):
        """A cell in any direction that is open, never more than four from home."""
        dx, dy = rng.choice(STEPS)
        x, y = self.x + dx, self.y + dy
        if abs(x - self.home[0]) <= 4 and abs(y - self.home[1]) <= 4 and is_open(x, y):
            self.x, self.y = x, y


def read_map(path):
    """The rows of the map's text; every cell is open without one."""
    if not path:
        return None
    with open(path, encoding="utf-8") as source:
        return [line.rstrip("\n") for line in source if line.strip() and not line.startswith("#!")]


class GameServer:
    def __init__(self, schemas, map_path, log, drop_after):
        self.schema = protowire.Schema()
        self.schema.read(os.path.join(schemas, "network/schema/heart.proto"))
        self.schema.read(os.path.join(schemas, "network/schema/move.proto"))
        self.schema.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "greeting.proto"))
        self.schema.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "soak.proto"))
        self.log = log
        self.drop_after = drop_after
        self.lock = threading.Lock()
        self.clients = []
        # Each connection's visitors, oldest first.
        self.visitors = {}
        self.next_visitor = FIRST_VISITOR
        self.rng = random.Random(11)
        # Of their own, so that the wanderers step the same with and without visitors.
        self.visitor_rng = random.Random(13)
        self.rows = read_map(map_path)
        # The monsters of the sample's own table, where it places them, and another player.
        self.wanderers = [Wanderer(1001, 18, 8), Wanderer(1002, 8, 14), Wanderer(1003, 22, 14),
                          Wanderer(2001, 16, 12)]
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]

    def is_open(self, x, y):
        if self.rows is None:
            return True
        return 0 <= y < len(self.rows) and 0 <= x < len(self.rows[y]) and self.rows[y][x] not in BLOCKING

    def record(self, event, **details):
        if not self.log:
            return
        with self.lock, open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps(dict(event=event, time=time.time(), **details)) + "\n")

    def serve(self):
        threading.Thread(target=self.move_wanderers, daemon=True).start()
        while True:
            connection, peer = self.listener.accept()
            connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=self.talk, args=(connection, peer), daemon=True).start()

    def talk(self, connection, peer):
        self.record("connect", peer=f"{peer[0]}:{peer[1]}")
        with self.lock:
            self.clients.append(connection)
        if self.drop_after:
            threading.Timer(self.drop_after, self.drop, args=(connection,)).start()
        try:
            for message_id, payload in frames_of(connection):
                self.on_frame(connection, message_id, payload)
        except (OSError, ValueError, protowire.SchemaError) as error:
            self.record("error", error=str(error))
        finally:
            with self.lock:
                if connection in self.clients:
                    self.clients.remove(connection)
                self.visitors.pop(connection, None)
            connection.close()
            self.record("disconnect", peer=f"{peer[0]}:{peer[1]}")

    def on_frame(self, connection, message_id, payload):
        if message_id == PLAYER_MOVE:
            return self.on_player_move(connection, payload)
        if message_id == GREET:
            return self.on_greeting(connection, payload)
        if message_id == ASK:
            return self.on_ask(connection, payload)
        if message_id != HEARTBEAT_REQUEST:
            self.record("frame", id=message_id, bytes=len(payload))
            return
        beat = protowire.decode(self.schema, "Heartbeat", payload)
        self.record("heartbeat", clientTime=beat.get("clientTime", 0))
        reply = {"nowTime": int(time.time() * 1000), "clientTime": beat.get("clientTime", 0)}
        send(connection, HEARTBEAT_REPLY, self.schema.encode("Heartbeat", reply))

    def on_player_move(self, connection, payload):
        """A step of the client's player, which is told back as the player's cell on the server."""
        step = protowire.decode(self.schema, "PlayerMoveRequest", payload)
        x, y = step.get("x", 0), step.get("y", 0)
        self.record("step", x=x, y=y, fromX=step.get("currentX", 0), fromY=step.get("currentY", 0))
        reply = {"id": PLAYER_ID, "newX": x, "newY": y}
        send(connection, OBJECT_MOVE, self.schema.encode("ObjectMoveResponse", reply))

    def on_greeting(self, connection, payload):
        """The player's greeting, answered with a welcome to the cell that it names."""
        greeting = protowire.decode(self.schema, "Greeting", payload)
        name = greeting.get("name", "")[:MOST_GREETING_CHARACTERS]
        x, y = greeting.get("x", 0), greeting.get("y", 0)
        self.record("greeting", name=name, x=x, y=y, text=greeting.get("text", "")[:MOST_GREETING_CHARACTERS])
        answer = {"name": GREETER, "x": x, "y": y, "text": f"你好，{name or '旅人'}！欢迎来到 {x},{y}。"}
        send(connection, GREETED, self.schema.encode("Greeting", answer))

    def on_ask(self, connection, payload):
        """The soak's request: a visitor comes, the first one leaves, or the connection is dropped."""
        what = protowire.decode(self.schema, "SoakRequest", payload).get("what", "")
        self.record("ask", what=what)
        if what == "drop":
            return self.drop(connection)
        with self.lock:
            visitors = self.visitors.setdefault(connection, [])
            if what == "visit" and len(visitors) < MOST_VISITORS:
                visitor = self.place_visitor()
                visitors.append(visitor)
                visit = {"id": visitor.id, "name": f"访客{visitor.id}", "x": visitor.x, "y": visitor.y}
            elif what == "leave" and visitors:
                visit = {"id": visitors.pop(0).id, "leaves": True}
            else:
                return
        self.record("visit", **visit)
        send(connection, VISIT, self.schema.encode("Visit", visit))

    def place_visitor(self):
        """A new visitor on an open cell round the start."""
        xs, ys = VISITOR_CELLS
        while True:
            x, y = self.visitor_rng.choice(xs), self.visitor_rng.choice(ys)
            if self.is_open(x, y):
                break
        visitor = Wanderer(self.next_visitor, x, y)
        self.next_visitor += 1
        return visitor

    def drop(self, connection):
        self.record("drop")
        try:
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def move_wanderers(self):
        while True:
            time.sleep(MOVE_SECONDS)
            with self.lock:
                clients = list(self.clients)
                visiting = [(connection, list(visitors)) for connection, visitors in self.visitors.items()]
            # A visitor is seen by its own connection only.
            for connection, visitors in visiting:
                for visitor in visitors:
                    visitor.step(self.visitor_rng, self.is_open)
                    frame = self.schema.encode("ObjectMoveResponse", {"id": visitor.id, "newX": visitor.x,
                                                                      "newY": visitor.y})
                    try:
                        send(connection, OBJECT_MOVE, frame)
                    except OSError:
                        pass
            for wanderer in self.wanderers:
                wanderer.step(self.rng, self.is_open)
                move = {"id": wanderer.id, "newX": wanderer.x, "newY": wanderer.y}
                if clients:
                    self.record("move", id=wanderer.id, x=wanderer.x, y=wanderer.y)
                frame = self.schema.encode("ObjectMoveResponse", move)
                for client in clients:
                    try:
                        send(client, OBJECT_MOVE, frame)
                    except OSError:
                        pass


# Replies and moves go out from different threads; a frame is written whole before the next.
SENDING = threading.Lock()


def send(connection, message_id, payload):
    with SENDING:
        connection.sendall(struct.pack(">Ii", len(payload) + 8, message_id) + payload)


def frames_of(connection):
    """(id, payload) of each whole frame until the peer closes. A length out of bounds raises ValueError."""
    buffer = b""
    while True:
        while len(buffer) >= 8:
            length, message_id = struct.unpack(">Ii", buffer[:8])
            if length < 8 or length > MAX_FRAME:
                raise ValueError(f"a frame of {length} bytes")
            if len(buffer) < length:
                break
            yield message_id, buffer[8:length]
            buffer = buffer[length:]
        chunk = connection.recv(16384)
        if not chunk:
            return
        buffer += chunk


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--schemas", required=True, help="the folder that holds network/schema/*.proto")
    parser.add_argument("--map", help="the map's text, whose blocking cells the wanderers keep off")
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--drop-after", type=float, default=0)
    arguments = parser.parse_args()
    try:
        server = GameServer(arguments.schemas, arguments.map, arguments.log, arguments.drop_after)
    except (OSError, protowire.SchemaError) as error:
        print(f"game_server: {error}", file=sys.stderr)
        return 2
    if arguments.port_file:
        with open(arguments.port_file + ".part", "w") as out:
            out.write(f"127.0.0.1:{server.port}")
        os.replace(arguments.port_file + ".part", arguments.port_file)
    print(f"game_server: listening on 127.0.0.1:{server.port}", file=sys.stderr, flush=True)
    try:
        server.serve()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
