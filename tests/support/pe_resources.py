"""The resources of a built Windows executable, read in plain Python: just
enough of a PE file to find a resource by type and id, and to read an icon
group back with its pictures and their pixels. Shared by the tests of the
program, its window and its release zip.
"""
import collections
import struct
import zlib

RT_ICON = 3
RT_GROUP_ICON = 14
RT_MANIFEST = 24
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

# One picture of an icon, from an icon group or an .ico file. width and
# height are in pixels (256 where the directory stores 0).
IconPicture = collections.namedtuple("IconPicture", "width height colours planes bits data")


class PeImage:
    """Just enough of a PE file to find a resource by type and id."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable")
        pe, = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        sections, = struct.unpack_from("<H", data, pe + 6)
        optional_size, = struct.unpack_from("<H", data, pe + 20)
        optional = pe + 24
        magic, = struct.unpack_from("<H", data, optional)
        directories = optional + (112 if magic == 0x20B else 96)  # PE32+ or PE32
        self.resources, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, size, raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError("address 0x%x is in no section" % rva)

    def entries(self, directory_rva):
        """(name, target) of each entry of a resource directory, in its order:
        named entries first, then numbered ones, as Windows enumerates them.
        A name is an int, or a str for a named entry."""
        at = self.offset(directory_rva)
        names, ids = struct.unpack_from("<HH", self.data, at + 12)
        found = []
        for i in range(names + ids):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            if name & 0x80000000:
                text = self.offset(self.resources + (name & 0x7FFFFFFF))
                length, = struct.unpack_from("<H", self.data, text)
                name = self.data[text + 2:text + 2 + 2 * length].decode("utf-16-le")
            found.append((name, target))
        return found

    def entry(self, directory_rva, wanted_id):
        """The target of a resource directory's entry with the given id (the
        first entry for None), or None."""
        for name, target in self.entries(directory_rva):
            if wanted_id is None or name == wanted_id:
                return target
        return None

    def type_directory(self, type_id):
        """The address of the directory of a resource type's names, or None."""
        if not self.resources:
            return None
        level = self.entry(self.resources, type_id)
        if level is None or not level & 0x80000000:
            return None
        return self.resources + (level & 0x7FFFFFFF)

    def resource_names(self, type_id):
        """The names of a type's resources in the order Windows enumerates them."""
        directory = self.type_directory(type_id)
        return [] if directory is None else [name for name, _ in self.entries(directory)]

    def resource(self, type_id, resource_id):
        """The bytes of the first language of resource (type_id, resource_id), or None."""
        directory = self.type_directory(type_id)
        if directory is None:
            return None
        level = self.entry(directory, resource_id)
        if level is None or not level & 0x80000000:
            return None
        level = self.entry(self.resources + (level & 0x7FFFFFFF), None)  # its first language
        if level is None or level & 0x80000000:
            return None
        rva, size = struct.unpack_from("<II", self.data, self.offset(self.resources + level))
        start = self.offset(rva)
        return self.data[start:start + size]

    def first_icon_group(self):
        """The pictures of the first icon group, the one Explorer shows for
        the file, in the group's order: a list of IconPicture, or None."""
        names = self.resource_names(RT_GROUP_ICON)
        if not names:
            return None
        group = self.resource(RT_GROUP_ICON, names[0])
        reserved, kind, count = struct.unpack_from("<HHH", group, 0)
        if (reserved, kind) != (0, 1) or len(group) != 6 + 14 * count:
            raise ValueError("icon group %r is not an icon directory" % (names[0],))
        pictures = []
        for i in range(count):
            width, height, colours, _, planes, bits, size, icon_id = struct.unpack_from(
                "<BBBBHHIH", group, 6 + 14 * i)
            data = self.resource(RT_ICON, icon_id)
            if data is None or len(data) != size:
                raise ValueError("icon %d of group %r is missing or not %d bytes" % (
                    icon_id, names[0], size))
            pictures.append(IconPicture(width or 256, height or 256, colours, planes, bits, data))
        return pictures


def ico_file_pictures(data):
    """The pictures of an .ico file, in its order: a list of IconPicture."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError("not an icon file")
    pictures = []
    for i in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        if offset + size > len(data):
            raise ValueError("picture %d of the icon file runs past its end" % i)
        pictures.append(IconPicture(width or 256, height or 256, colours, planes, bits,
                                    data[offset:offset + size]))
    return pictures


def dib_pixels(data):
    """(rows of (r, g, b, a), rows of the AND mask as bytes), both from the
    top, of an icon picture stored as a 32-bit DIB; raises ValueError on
    another."""
    size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 0)
    mask_row_bytes = (width + 31) // 32 * 4
    if (size, height, planes, bits, compression) != (40, 2 * width, 1, 32, 0):
        raise ValueError("not a 32-bit icon DIB: %r" % ((size, width, height, planes, bits),))
    colour_end = 40 + 4 * width * width
    if len(data) != colour_end + mask_row_bytes * width:
        raise ValueError("a %d-pixel icon DIB of %d bytes" % (width, len(data)))
    colour = []
    for stored in range(width):
        row = data[40 + 4 * width * stored:40 + 4 * width * (stored + 1)]
        colour.append([(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3])
                       for x in range(width)])
    mask = [data[colour_end + mask_row_bytes * stored:colour_end + mask_row_bytes * (stored + 1)]
            for stored in range(width)]
    return colour[::-1], mask[::-1]


def mask_bits(row, width):
    """The first width bits of a mask row, the leftmost pixel's the highest."""
    return [(row[x // 8] >> (7 - x % 8)) & 1 for x in range(width)]


def png_pixels(data):
    """(width, rows of (r, g, b, a)) of an 8-bit RGBA PNG whose rows are
    unfiltered, as ico_file.py writes them; raises ValueError on another."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG")
    at, chunks = 8, {}
    while at < len(data):
        length, = struct.unpack_from(">I", data, at)
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc, = struct.unpack_from(">I", data, at + 8 + length)
        if crc != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise ValueError("PNG chunk %r has a bad CRC" % kind)
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("not an 8-bit RGBA PNG without interlace")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + 4 * width
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            raise ValueError("row %d is filtered (%d)" % (y, row[0]))
        rows.append([tuple(row[1 + 4 * x:5 + 4 * x]) for x in range(width)])
    return width, rows


def picture_pixels(picture):
    """Rows of (r, g, b, a) of an icon picture, DIB or PNG."""
    if picture.data[:8] == PNG_SIGNATURE:
        return png_pixels(picture.data)[1]
    return dib_pixels(picture.data)[0]
