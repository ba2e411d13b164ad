#!/usr/bin/env python3
"""Holds COUNT connections to 127.0.0.1:PORT that send a request head one byte a second,
spread over loopback source addresses 127.0.0.10 and up (SPREAD connections each), and
opens a new one whenever the server drops one. Stops by itself after SECONDS and prints
how many were open at the end and how many the server dropped."""
import selectors
import socket
import sys
import time

port, count, seconds, spread = (int(a) for a in sys.argv[1:5])
HEAD = b"GET /lb/x/pipe/10 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"X-Slow: 1\r\n" * 1000


def source(i):
    return "127.0.0.%d" % (10 + i // spread)


def connect(i):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((source(i), 0))
    s.setblocking(False)
    s.connect_ex(("127.0.0.1", port))
    return s


sel = selectors.DefaultSelector()
socks = {}
sent = {}
for i in range(count):
    socks[i] = connect(i)
    sent[i] = 0
dropped = 0
end = time.time() + seconds
while time.time() < end:
    tick = time.time() + 1
    for i, s in list(socks.items()):
        try:
            if s.send(HEAD[sent[i] % len(HEAD):sent[i] % len(HEAD) + 1]) == 1:
                sent[i] += 1
            if s.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b"":
                raise ConnectionError
        except (BlockingIOError, InterruptedError):
            pass
        except OSError:
            dropped += 1
            s.close()
            socks[i] = connect(i)
            sent[i] = 0
    time.sleep(max(0, tick - time.time()))
open_now = len(socks)
for s in socks.values():
    s.close()
print("slow-loris: %d held open at the end, %d dropped by the server and reopened" % (open_now, dropped))
