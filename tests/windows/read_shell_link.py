#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a Windows shortcut (.lnk, the shell link format) starts, one name=value a line:
target (the local path of its link information), arguments, working_folder, icon and
icon_index. A part the shortcut does not have is left out."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO = 0x1, 0x2
STRINGS = [(0x4, "name"), (0x8, "relative_path"), (0x10, "working_folder"),
           (0x20, "arguments"), (0x40, "icon")]
IS_UNICODE = 0x80
HEADER_SIZE = 0x4C


def zero_ended(data, start, wide):
    if wide:
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")
    return data[start:data.index(b"\0", start)].decode("latin-1")


def link_target(info):
    """The local base path and the common path suffix, preferring their Unicode forms."""
    header_size, flags, _, base, _, suffix = struct.unpack_from("<6I", info, 4)
    if not flags & 0x1:
        return None
    if header_size >= 0x24:
        base_wide, suffix_wide = struct.unpack_from("<2I", info, 28)
        if base_wide:
            return zero_ended(info, base_wide, True) + zero_ended(info, suffix_wide, True)
    return zero_ended(info, base, False) + zero_ended(info, suffix, False)


def main():
    data = open(sys.argv[1], "rb").read()
    if struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE:
        sys.exit(f"{sys.argv[1]}: not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    icon_index = struct.unpack_from("<i", data, 56)[0]
    at = HEADER_SIZE
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {}
    if flags & HAS_LINK_INFO:
        size = struct.unpack_from("<I", data, at)[0]
        target = link_target(data[at:at + size])
        if target is not None:
            fields["target"] = target
        at += size
    wide = bool(flags & IS_UNICODE)
    for bit, name in STRINGS:
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            length = count * 2 if wide else count
            text = data[at:at + length].decode("utf-16-le" if wide else "latin-1")
            fields[name] = text.rstrip("\0")
            at += length
    if "icon" in fields:
        fields["icon_index"] = str(icon_index)
    for name, value in fields.items():
        print(f"{name}={value}")


if __name__ == "__main__":
    main()
