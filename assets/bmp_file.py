"""Writes 24-bit bottom-up Windows bitmap files: the demo images and the
end-to-end tests' pictures are drawn through it.

Plain Python, no packages.
"""
import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
SCREEN_PIXELS_PER_METRE = 2835  # 72 dots per inch


def bmp_bytes(width, height, pixel, pixels_per_metre=0):
    """The whole file; pixel(x, y) -> (r, g, b) with y counted from the top."""
    if width <= 0 or height <= 0:
        raise ValueError("a bitmap needs a positive size, not %d x %d" % (width, height))
    row_bytes = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, 24, 0, len(data),
                       pixels_per_metre, pixels_per_metre, 0, 0)
    return header + info + data


def write_bmp(path, width, height, pixel, pixels_per_metre=0):
    """Writes the bitmap of bmp_bytes to path."""
    data = bmp_bytes(width, height, pixel, pixels_per_metre)
    with open(path, "wb") as f:
        f.write(data)
