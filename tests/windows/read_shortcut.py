#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk, the Shell Link format) and prints what it starts:

    target=C:\\...\\program.exe
    arguments=...
    working_dir=C:\\...
    icon=C:\\...\\program.exe,INDEX

The target is the link's local base path (its Unicode form where the link has one).
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.index(b"\0", offset)
    return data[offset:end].decode("cp1252")


def main(path):
    data = open(path, "rb").read()
    header_size, clsid, flags = struct.unpack_from("<I16sI", data, 0)
    if header_size != 0x4C or clsid != LINK_CLSID:
        sys.exit(f"{path}: not a shell link")
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    offset = header_size
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]

    target = ""
    if flags & HAS_LINK_INFO:
        info_size, info_header_size, _, _, local_path = struct.unpack_from("<IIIII", data, offset)
        if info_header_size >= 0x24:
            unicode_path = struct.unpack_from("<I", data, offset + 0x1C)[0]
            if unicode_path:
                target = c_string(data, offset + unicode_path, True)
        if not target and local_path:
            target = c_string(data, offset + local_path, False)
        offset += info_size

    strings = {}
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative_path"), (HAS_WORKING_DIR, "working_dir"),
                       (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0]
            offset += 2
            size = count * 2 if flags & IS_UNICODE else count
            raw = data[offset:offset + size]
            text = raw.decode("utf-16-le" if flags & IS_UNICODE else "cp1252")
            strings[name] = text.rstrip("\0")
            offset += size

    print(f"target={target}")
    print(f"arguments={strings.get('arguments', '')}")
    print(f"working_dir={strings.get('working_dir', '')}")
    icon = strings.get("icon", "")
    print(f"icon={icon},{icon_index}" if icon else "icon=")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: read_shortcut.py SHORTCUT.lnk")
    main(sys.argv[1])
