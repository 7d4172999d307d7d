#!/usr/bin/env python3
"""Converts the XWD file in which Xvfb keeps its screen (-fbdir) to a PNG file, so that a
failed real-display test leaves a picture any viewer opens. Only what Xvfb writes is read:
a true-colour ZPixmap of 24 or 32 bits per pixel with whole-byte colour masks.

Usage: xwd_to_png.py SCREEN.xwd PICTURE.png
"""
import struct
import sys
import zlib


def channel_offset(mask, pixel_bytes, least_significant_first):
    """The byte of a pixel that holds the colour of MASK."""
    shift = (mask & -mask).bit_length() - 1
    if mask >> shift != 0xFF or shift % 8:
        raise ValueError(f"colour mask {mask:#x} is not one whole byte")
    return shift // 8 if least_significant_first else pixel_bytes - 1 - shift // 8


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def convert(source, target):
    with open(source, "rb") as f:
        data = f.read()
    # The header: 25 big-endian 32-bit fields, then the window's name.
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, colours,
     *_window) = struct.unpack(">25I", data[:100])
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32) or visual_class not in (4, 5):
        raise ValueError(f"not a true-colour ZPixmap of 24 or 32 bits per pixel: version {version}, "
                         f"format {pixmap_format}, {bits_per_pixel} bits per pixel, visual class {visual_class}")
    pixel_bytes = bits_per_pixel // 8
    least_first = byte_order == 0
    offsets = [channel_offset(mask, pixel_bytes, least_first) for mask in (red_mask, green_mask, blue_mask)]
    start = header_size + colours * 12  # each colour map entry takes 12 bytes
    if len(data) < start + bytes_per_line * height:
        raise ValueError(f"{source}: {len(data)} bytes, too short for {width}x{height}")

    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * pixel_bytes]
        rgb = bytearray(width * 3)
        for channel, offset in enumerate(offsets):
            rgb[channel::3] = line[offset::pixel_bytes]
        rows.append(b"\0" + bytes(rgb))  # filter type 0 for every row

    with open(target, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(png_chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
        f.write(png_chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} SCREEN.xwd PICTURE.png")
    try:
        convert(sys.argv[1], sys.argv[2])
    except (OSError, ValueError, struct.error) as error:
        sys.exit(f"xwd_to_png: {error}")
