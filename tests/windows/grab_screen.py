#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the X display's root window (or the part given as x y width height) as a PNG: the
screenshots of the Windows program under wine on Xvfb, which has no screenshot tool. With
--trim first, the black of the bare screen around the windows is left out."""
import ctypes
import struct
import sys
import zlib

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def trimmed(rows, width, height):
    """The rows and size of the smallest part holding every pixel that is not black."""
    lit = [y for y in range(height) if any(rows[y])]
    if not lit:
        return rows, width, height
    left = min(next(i for i, v in enumerate(rows[y]) if v) for y in lit) // 3
    ends = max(len(rows[y]) - next(i for i, v in enumerate(reversed(rows[y])) if v)
               for y in lit)
    right = (ends + 2) // 3
    part = [rows[y][left * 3:right * 3] for y in range(lit[0], lit[-1] + 1)]
    return part, right - left, len(part)


def main():
    trim = len(sys.argv) > 1 and sys.argv[1] == "--trim"
    if trim:
        del sys.argv[1]
    out = sys.argv[1]
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("grab_screen: no display")
    if len(sys.argv) == 6:
        x, y, width, height = (int(v) for v in sys.argv[2:6])
    else:
        x, y = 0, 0
        width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height,
                          ALL_PLANES, ZPIXMAP).contents
    if image.bits_per_pixel != 32:
        sys.exit("grab_screen: only 32-bit pixels are read")
    raw = ctypes.string_at(image.data, image.bytes_per_line * height)
    lines = []
    for row in range(height):
        line = raw[row * image.bytes_per_line:row * image.bytes_per_line + width * 4]
        pixels = bytearray(width * 3)
        pixels[0::3] = line[2::4]  # blue, green, red, pad in memory
        pixels[1::3] = line[1::4]
        pixels[2::3] = line[0::4]
        lines.append(bytes(pixels))
    if trim:
        lines, width, height = trimmed(lines, width, height)
    rows = bytearray()
    for line in lines:
        rows.append(0)
        rows += line
    with open(out, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        png.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
