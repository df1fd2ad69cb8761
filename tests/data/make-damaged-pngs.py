#!/usr/bin/env python3
"""Writes the damaged PNG fixtures of this folder (run it here to remake them)."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def ihdr(width, height):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))


def claims(width, height):
    """A well-formed file whose header claims the size; its pixel data is a few bytes."""
    return SIGNATURE + ihdr(width, height) + chunk(b"IDAT", zlib.compress(b"\0" * 16, 9)) + chunk(b"IEND", b"")


files = {
    # A 4x4 header, then a bKGD chunk that says 6 bytes where the file has 4 left.
    "truncated_chunk.png": SIGNATURE + ihdr(4, 4) + struct.pack(">I", 6) + b"bKGD" + b"\0\0\0\0",
    "huge_header.png": claims(20000, 20000),
    "largest_header.png": claims(65535, 65535),
    "over_budget_header.png": claims(4097, 4096),
}
for name, data in files.items():
    with open(name, "wb") as out:
        out.write(data)
