#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, one field a line:
target=<local path>, arguments=<...>, working_dir=<...>.
   tests/windows/shortcut_fields.py FILE.lnk
Reads the shell link format: a header, then the optional target ID list,
the link info (which holds the target's local path) and the strings."""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO = 0x1, 0x2
STRINGS = [(0x4, "name"), (0x8, "relative_path"), (0x10, "working_dir"), (0x20, "arguments"),
           (0x40, "icon_location")]
IS_UNICODE = 0x80


def fields(data):
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 76:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    found = {}
    if flags & HAS_LINK_INFO:
        size, header_size, _, _, base_offset = struct.unpack_from("<5I", data, at)
        if header_size >= 0x24:
            wide_offset = struct.unpack_from("<I", data, at + 28)[0]
            end = at + wide_offset
            while data[end:end + 2] != b"\0\0":
                end += 2
            found["target"] = data[at + wide_offset:end].decode("utf-16-le")
        elif base_offset:
            end = data.index(b"\0", at + base_offset)
            found["target"] = data[at + base_offset:end].decode("mbcs" if sys.platform == "win32" else "latin-1")
        at += size
    unit = 2 if flags & IS_UNICODE else 1
    for bit, name in STRINGS:
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            raw = data[at + 2:at + 2 + count * unit]
            found[name] = raw.decode("utf-16-le" if unit == 2 else "latin-1").rstrip("\0")
            at += 2 + count * unit
    return found


def main():
    with open(sys.argv[1], "rb") as link:
        found = fields(link.read())
    for name in ("target", "arguments", "working_dir"):
        print(f"{name}={found.get(name, '')}")


if __name__ == "__main__":
    main()
