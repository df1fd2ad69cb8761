#!/usr/bin/env python3
# Writes the small PNGs of the picture corpus (picture/ beside this script) that the game's own pictures
# do not cover: a palette picture, 16-bit grey with alpha, and an interlaced one.
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "picture")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(path, width, height, depth, colour, rows, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\0" + row for row in rows)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data)


png("palette.png", 2, 2, 8, 3, [b"\0\1", b"\1\0"], extra=chunk(b"PLTE", b"\xff\0\0\0\0\xff") + chunk(b"tRNS", b"\x80"))
png("grey16-alpha.png", 1, 1, 16, 4, [b"\x12\x34\xff\xff"])
png("interlaced.png", 3, 3, 8, 2, [b"\xff\0\0" * 3] * 3, interlace=1)
