#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The far end of a COM port under wine that only listens: makes a pseudo-terminal, points the
symbolic link given as the first argument at it (wine maps the COM port to that link), and
writes each piece of bytes it receives to the file given second, as "<seconds> <hex>" a
line, until it is ended (SIGTERM) or the line is hung up for good."""
import os
import pty
import select
import signal
import sys
import termios
import time
import tty

link, out = sys.argv[1], sys.argv[2]
master, slave = pty.openpty()
tty.setraw(slave)
attributes = termios.tcgetattr(slave)
attributes[3] &= ~termios.ECHO
termios.tcsetattr(slave, termios.TCSANOW, attributes)
if os.path.lexists(link):
    os.unlink(link)
os.symlink(os.ttyname(slave), link)
running = True


def stop(*_):
    global running
    running = False


signal.signal(signal.SIGTERM, stop)
start = time.monotonic()
with open(out, "w", buffering=1) as log:
    print("ready", flush=True)
    while running:
        ready, _, _ = select.select([master], [], [], 0.1)
        if not ready:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            time.sleep(0.01)  # no one has the port open: the slave waits for its next opener
            continue
        log.write("%.6f %s\n" % (time.monotonic() - start, data.hex()))
os.unlink(link)
