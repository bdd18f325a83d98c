#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The screenshots of kestrum.exe under wine on an X display (Xvfb) for docs/screenshots: on
SIM, the editor with the front panel beside it, the lab panel plotting AD0, and Help with the
board's picture; at the density KESTRUM_SCREEN_DPI (96 unless given), which the prefix's
screen must have (HKCU\\Control Panel\\Desktop LogPixels), in the language of LC_ALL.

Usage: take_screenshots.py KESTRUM_EXE OUTPUT_FOLDER NAME_PREFIX
Writes NAME_PREFIX_editor_panel.png, NAME_PREFIX_lab_ad0.png and NAME_PREFIX_help.png.
Wants DISPLAY, WINEPREFIX and xdotool."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_black_box as box  # noqa: E402


def click_at(window, x, y):
    box.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def main():
    exe, out, name = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="kestrum-screens-")
    try:
        with open(os.path.join(work, "Kestrum.ini"), "wb") as settings:
            settings.write(b"SIM:\r\nPico\r\n")
        process = subprocess.Popen([box.WINE, exe], cwd=work, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            main_window = box.find_windows(process.pid, "Quillet")[0]
            time.sleep(4)
            box.grab(os.path.join(out, name + "_editor_panel.png"))
            box.activate(main_window)
            box.xdotool("key", "alt+k")
            time.sleep(2)
            # The "AD0" plot button's middle, (435, 396) design pixels into the lab panel, which
            # lies under the menu bar (about 25 design pixels high); a design pixel is 1/120
            # inch, scaled to the screen's density (KESTRUM_SCREEN_DPI).
            scale = float(os.environ.get("KESTRUM_SCREEN_DPI", "96")) / 120
            click_at(main_window, round(435 * scale), round((396 + 25) * scale))
            time.sleep(4)
            box.grab(os.path.join(out, name + "_lab_ad0.png"))
            box.activate(main_window)
            box.xdotool("key", "alt+h")
            time.sleep(3)
            box.grab(os.path.join(out, name + "_help.png"))
            box.activate(main_window)
            box.xdotool("key", "alt+F4")
            process.wait(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
