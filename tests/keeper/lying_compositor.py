#!/usr/bin/env python3
"""Wayland sockets that answer the start-up check and then misbehave.

lying_compositor.py RUNTIME listens on three sockets in RUNTIME:

  wayland-bare  answers every round trip (wl_display.sync) on every
                connection, and offers no globals at all;
  wayland-shell-less  the same, offering wl_compositor and wl_shm but no
                shell to make a window with (no xdg_wm_base);
  wayland-once  answers a process's first connection as a compositor would
                (the globals wl_compositor, wl_shm, wl_seat and xdg_wm_base,
                and every round trip), and stays silent on every later one
                from the same process (told by the socket's peer credentials).

It speaks only what those need of the wire protocol: a message is the
sender's id, then its size (high 16 bits) and opcode, then its arguments, in
the host's byte order. Runs until killed.
"""

import os
import selectors
import socket
import struct
import sys

DISPLAY_ID = 1
SYNC, GET_REGISTRY = 0, 1  # wl_display's requests
DELETE_ID = 1  # wl_display's event
DONE = 0  # wl_callback's event
GLOBAL = 0  # wl_registry's event
GLOBALS = [("wl_compositor", 4), ("wl_shm", 1), ("wl_seat", 5), ("xdg_wm_base", 2)]
SHELL_LESS = GLOBALS[:2]


def message(sender, opcode, arguments=b""):
    return struct.pack("=II", sender, ((8 + len(arguments)) << 16) | opcode) + arguments


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class Client:
    def __init__(self, connection, offers, answers):
        # offers: the globals announced on a registry
        self.connection = connection
        self.offers = offers
        self.answers = answers
        self.pending = b""

    def received(self, data):
        self.pending += data
        while len(self.pending) >= 8:
            sender, word = struct.unpack_from("=II", self.pending)
            size, opcode = word >> 16, word & 0xFFFF
            if size < 8 or len(self.pending) < size:
                return
            body, self.pending = self.pending[8:size], self.pending[size:]
            if not self.answers or sender != DISPLAY_ID:
                continue
            (new_id,) = struct.unpack_from("=I", body)
            if opcode == SYNC:
                self.connection.sendall(message(new_id, DONE, struct.pack("=I", 0)) +
                                        message(DISPLAY_ID, DELETE_ID, struct.pack("=I", new_id)))
            elif opcode == GET_REGISTRY:
                for name, (interface, version) in enumerate(self.offers, start=1):
                    self.connection.sendall(message(new_id, GLOBAL, struct.pack("=I", name) +
                                                    string(interface) + struct.pack("=I", version)))


def main():
    runtime = sys.argv[1]
    selector = selectors.DefaultSelector()
    for name in ("wayland-bare", "wayland-shell-less", "wayland-once"):
        listener = socket.socket(socket.AF_UNIX)
        listener.bind(os.path.join(runtime, name))
        listener.listen(16)
        selector.register(listener, selectors.EVENT_READ, name)
    answered = set()
    while True:
        for key, _ in selector.select():
            if isinstance(key.data, str):
                connection, _ = key.fileobj.accept()
                if key.data == "wayland-bare":
                    client = Client(connection, offers=[], answers=True)
                elif key.data == "wayland-shell-less":
                    client = Client(connection, offers=SHELL_LESS, answers=True)
                else:
                    credentials = connection.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                        struct.calcsize("=iII"))
                    pid = struct.unpack("=iII", credentials)[0]
                    first = pid not in answered
                    answered.add(pid)
                    client = Client(connection, offers=GLOBALS if first else [], answers=first)
                selector.register(connection, selectors.EVENT_READ, client)
                continue
            try:
                data = key.fileobj.recv(4096)
            except OSError:
                data = b""
            if not data:
                selector.unregister(key.fileobj)
                key.fileobj.close()
                continue
            try:
                key.data.received(data)
            except OSError:
                pass


if __name__ == "__main__":
    main()
