"""Writes Windows icon files of 32-bit pictures with alpha, stored as Windows
stores them: the small ones as bottom-up DIBs with an AND mask, the 256 x 256
one as a PNG.

Plain Python, no packages (zlib is part of Python).
"""
import struct
import zlib

ICON_DIR_SIZE = 6
ICON_ENTRY_SIZE = 16
INFO_HEADER_SIZE = 40
PNG_FROM = 256  # pictures this large are stored as PNG
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def picture_rows(size, pixel):
    """Rows from the top of pixel(x, y) -> (r, g, b, a), checked as they come."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            value = tuple(pixel(x, y))
            if len(value) != 4 or not all(isinstance(c, int) and 0 <= c <= 255 for c in value):
                raise ValueError("pixel (%d, %d) of the %d-pixel picture is %r, not r, g, b, a "
                                 "in 0..255" % (x, y, size, value))
            row.append(value)
        rows.append(row)
    return rows


def dib_bytes(rows):
    """An icon picture as a DIB: header, BGRA rows bottom-up, then the AND mask
    (1 where the pixel is wholly transparent), each mask row a whole number of
    4-byte words."""
    size = len(rows)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    # The height counts the colour rows and the mask rows.
    header = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, size, 2 * size, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(rows):
    """An 8-bit RGBA PNG, every row unfiltered."""
    size = len(rows)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (PNG_SIGNATURE + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def ico_bytes(pictures):
    """The whole file; pictures is a list of (size, pixel) with pixel(x, y) ->
    (r, g, b, a) and y counted from the top, each square, 1 to 256 pixels."""
    if not pictures:
        raise ValueError("an icon needs at least one picture")
    images = []
    for size, pixel in pictures:
        if not 1 <= size <= 256:
            raise ValueError("an icon picture is 1 to 256 pixels wide, not %d" % size)
        rows = picture_rows(size, pixel)
        images.append((size, png_bytes(rows) if size >= PNG_FROM else dib_bytes(rows)))
    offset = ICON_DIR_SIZE + ICON_ENTRY_SIZE * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in images:
        # 256 is written as 0; no palette; one plane of 32 bits.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + b"".join(data for _, data in images)


def write_ico(path, pictures):
    """Writes the icon of ico_bytes to path."""
    data = ico_bytes(pictures)
    with open(path, "wb") as f:
        f.write(data)
