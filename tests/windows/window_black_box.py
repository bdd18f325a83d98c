#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""kestrum.exe as a user meets it, under wine on an X display (Xvfb), beside the Linux kestrum
doing the same steps on the same display.

1. On SIM: it starts, shows its main window and the virtual board's front panel, opens
   examples/counter.pbas (Ctrl+O, the file's name typed into the dialog), runs it (F5) and
   closes (Alt+F4) with exit code 0; a screenshot of each step goes to the output folder.
2. On COM5, a pseudo-terminal that only listens (record_com_peer.py): the same steps; the bytes
   the download and the closing send must be exactly the Linux kestrum's for the same steps on
   a pseudo-terminal of its own, with the same pauses between the download's words (the
   median gap within 1 ms of Linux's) and the closing's 1000 "H".

Usage: window_black_box.py LINUX_KESTRUM KESTRUM_EXE OUTPUT_FOLDER
Wants DISPLAY, WINEPREFIX (with COM5 mapped to the link $KESTRUM_COM_LINK) and xdotool."""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WINE = "/usr/lib/wine/wine64"
COUNTER = os.path.join(ROOT, "examples", "counter.pbas")


def fail(message):
    sys.exit("window_black_box: " + message)


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)
    if check and result.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout.split()


def find_windows(pid, name, within=60):
    """The visible windows of the process (wine's, or the Linux program's) whose title holds
    `name`; waits for the first one."""
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", name, check=False)
        if found:
            return found
        time.sleep(0.25)
    fail("no window named %r appeared within %d s" % (name, within))


def activate(window):
    """Gives the window the keyboard as a click on it does (Xvfb has no window manager): a
    click on its background in the bottom right corner, where no control is."""
    geometry = dict(line.strip().split(": ", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", window], capture_output=True, text=True,
        timeout=30).stdout.splitlines()[1:] if ": " in line)
    width, height = (int(v) for v in geometry["Geometry"].split("x"))
    xdotool("mousemove", "--window", window, str(width - 3), str(height - 3), "click", "1")
    time.sleep(0.5)


def grab(path):
    subprocess.run([sys.executable, os.path.join(HERE, "grab_screen.py"), "--trim", path],
                   check=True, timeout=60)


class Peer:
    """record_com_peer.py on a link: the far end that logs every byte with its time."""

    def __init__(self, link, log):
        self.log = log
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "record_com_peer.py"), link, log],
            stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            fail("the listening peer did not start")

    def bytes_with_times(self):
        out = []
        with open(self.log) as log:
            for line in log:
                seconds, data = line.split()
                out += [(float(seconds), b) for b in bytes.fromhex(data)]
        return out

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=10)


def run_steps(command, folder, port, shots, tag, main_name="Quillet"):
    """Starts the program in `folder` on `port`, opens the counter, runs it and closes it;
    the exit code."""
    with open(os.path.join(folder, "Kestrum.ini"), "wb") as settings:
        settings.write(port.encode() + b"\r\nPico\r\n")
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        main = find_windows(process.pid, main_name)[0]
        time.sleep(3)  # the front panel, where there is one, placed beside it
        if shots:
            grab(os.path.join(shots, tag + "_started.png"))
        activate(main)
        xdotool("key", "ctrl+o")
        time.sleep(3)
        path = COUNTER if not command[0] == WINE else "Z:" + COUNTER.replace("/", "\\")
        xdotool("type", "--delay", "20", path)
        xdotool("key", "Return")
        time.sleep(2)
        activate(main)
        xdotool("key", "F5")
        time.sleep(4)  # the download, the output terminal's second, some counting
        if shots:
            grab(os.path.join(shots, tag + "_ran.png"))
        if command[0] == WINE:
            activate(main)
            xdotool("key", "alt+F4")
        else:
            # Qt leaves Alt+F4 to the window manager, which Xvfb has not: a stop signal closes
            # the Linux kestrum through the same closing.
            process.send_signal(signal.SIGTERM)
        return process.wait(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def download_and_closing(arrivals):
    """The bytes of the download (from "p" to the last CR before the burst) and the burst."""
    data = bytes(b for _, b in arrivals)
    start = data.find(b"p")
    burst = data.rfind(b"\r") + 1
    return data[start:burst], data[burst:], arrivals[start:burst]


def word_gaps(arrivals):
    """Milliseconds between the CRs that end the download's pieces, the header left out."""
    times = [t for t, b in arrivals if b == 13]
    return [1000 * (b - a) for a, b in zip(times[1:], times[2:])]


def main():
    linux_kestrum, kestrum_exe, shots = (os.path.abspath(a) for a in sys.argv[1:4])
    link = os.environ.get("KESTRUM_COM_LINK")
    if not link or "WINEPREFIX" not in os.environ or "DISPLAY" not in os.environ:
        fail("wants DISPLAY, WINEPREFIX and KESTRUM_COM_LINK")
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kestrum-black-box-")
    try:
        # 1. On SIM.
        os.makedirs(os.path.join(work, "sim"))
        code = run_steps([WINE, kestrum_exe], os.path.join(work, "sim"), "SIM:", shots, "sim")
        if code != 0:
            fail("kestrum.exe on SIM: exit code %d" % code)
        print("SIM: started with its front panel, ran the counter, closed with 0")

        # 2. On COM5 and, for the same steps, the Linux kestrum on a terminal of its own.
        results = {}
        for tag, command, port_link, port in (
                ("windows", [WINE, kestrum_exe], link, "COM5:"),
                ("linux", [linux_kestrum], os.path.join(work, "linux-port"), None)):
            folder = os.path.join(work, tag)
            os.makedirs(folder)
            peer = Peer(port_link, os.path.join(work, tag + ".log"))
            try:
                name = port or port_link + ":"
                code = run_steps(command, folder, name, shots, tag)
            finally:
                time.sleep(0.5)
                peer.stop()
            if code != 0:
                fail("%s on %s: exit code %d" % (tag, port or "its terminal", code))
            results[tag] = peer.bytes_with_times()
        win_download, win_burst, win_arrivals = download_and_closing(results["windows"])
        linux_download, linux_burst, linux_arrivals = download_and_closing(results["linux"])
        if not linux_download.startswith(b"p") or len(linux_burst) != 1000:
            fail("the Linux kestrum sent %r ... and a closing of %d bytes" %
                 (linux_download[:20], len(linux_burst)))
        if win_download != linux_download:
            fail("the download differs:\n  Windows %r\n  Linux   %r" % (win_download, linux_download))
        if win_burst != linux_burst:
            fail("the closing differs: %d bytes, Linux %d" % (len(win_burst), len(linux_burst)))
        win_gap = statistics.median(word_gaps(win_arrivals))
        linux_gap = statistics.median(word_gaps(linux_arrivals))
        if abs(win_gap - linux_gap) > 1.0:
            fail("the words come %.2f ms apart, on Linux %.2f ms" % (win_gap, linux_gap))
        print("COM5: the download (%d bytes, %r...) and the closing (%d x H) as the Linux "
              "kestrum sends them; words %.2f ms apart (Linux %.2f ms)" %
              (len(win_download), win_download[:24], len(win_burst), win_gap, linux_gap))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
