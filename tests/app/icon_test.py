#!/usr/bin/env python3
"""The program's icon: in the built executable, its first icon group holds the
pictures of assets/Project1.ico, at the sizes Windows asks for, in 32 bits;
the file holds what assets/make_demo_images.py draws, as Windows stores
icons (DIBs with an AND mask, the largest a PNG), cards on a transparent
background; and the writer of such files, assets/ico_file.py, on small
pictures of its own.
  icon_test.py EXE ICO [unittest args]
ICO is the icon file the build embeds (assets/Project1.ico).
"""
import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "assets"))
from pe_resources import (PeImage, dib_pixels, ico_file_pictures, mask_bits,  # noqa: E402
                          picture_pixels, png_pixels)
from ico_file import ico_bytes  # noqa: E402
import make_demo_images  # noqa: E402

EXE = ICO = None

SIZES = [16, 24, 32, 48, 256]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ProgramIconTest(unittest.TestCase):
    """The executable's first icon group, the one Explorer shows."""

    @classmethod
    def setUpClass(cls):
        cls.group = PeImage(read(EXE)).first_icon_group()
        cls.file = ico_file_pictures(read(ICO))

    def test_holds_16_24_32_48_and_256_pixels_in_32_bits(self):
        self.assertIsNotNone(self.group, "no icon group in %s" % EXE)
        self.assertEqual([(p.width, p.height, p.planes, p.bits) for p in self.group],
                         [(size, size, 1, 32) for size in SIZES])

    def test_holds_the_pictures_of_the_icon_file(self):
        self.assertIsNotNone(self.group, "no icon group in %s" % EXE)
        self.assertEqual(len(self.group), len(self.file))
        for in_exe, in_file in zip(self.group, self.file):
            with self.subTest(size=in_file.width):
                self.assertEqual(in_exe[:5], in_file[:5])
                self.assertTrue(in_exe.data == in_file.data,
                                "the %d-pixel picture is not the icon file's" % in_file.width)


class IconFileTest(unittest.TestCase):
    """assets/Project1.ico itself."""

    @classmethod
    def setUpClass(cls):
        cls.pictures = ico_file_pictures(read(ICO))

    def test_small_pictures_are_dibs_with_an_and_mask_and_the_largest_a_png(self):
        self.assertEqual([(p.width, p.height, p.colours, p.planes, p.bits) for p in self.pictures],
                         [(size, size, 0, 1, 32) for size in SIZES])
        for picture in self.pictures:
            with self.subTest(size=picture.width):
                if picture.width == 256:
                    width, rows = png_pixels(picture.data)
                    self.assertEqual((width, len(rows)), (256, 256))
                    continue
                colour, mask = dib_pixels(picture.data)
                for y, (pixels, row) in enumerate(zip(colour, mask)):
                    self.assertEqual(mask_bits(row, picture.width),
                                     [1 if a == 0 else 0 for _, _, _, a in pixels], "mask row %d" % y)

    def test_cards_stand_on_a_transparent_background_with_smooth_edges(self):
        for picture in self.pictures:
            with self.subTest(size=picture.width):
                rows = picture_pixels(picture)
                size = picture.width
                alphas = [p[3] for row in rows for p in row]
                corners = [rows[y][x][3] for y in (0, size - 1) for x in (0, size - 1)]
                self.assertEqual(corners, [0, 0, 0, 0])
                self.assertEqual(rows[size * 6 // 10][size // 2][3], 255)  # the front card
                self.assertTrue(any(0 < a < 255 for a in alphas), "no edge is smoothed")

    def test_is_what_make_demo_images_draws(self):
        for picture in self.pictures:
            with self.subTest(size=picture.width):
                size = picture.width
                drawn = [[make_demo_images.icon_pixel(size, x, y) for x in range(size)]
                         for y in range(size)]
                self.assertTrue(picture_pixels(picture) == drawn,
                                "assets/Project1.ico is not what make_demo_images.py draws at "
                                "%d pixels: run it again" % size)


def pattern(x, y):
    """Every channel differs; transparent where x + y is a multiple of 3."""
    return (x % 256, y % 256, (x * y) % 256, 0 if (x + y) % 3 == 0 else 128 + (x % 100))


class IcoWriterTest(unittest.TestCase):
    """assets/ico_file.py on small pictures of its own."""

    def test_directory_describes_each_picture_in_turn(self):
        data = ico_bytes([(1, pattern), (33, pattern), (256, pattern)])
        self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, 1, 3))
        offset = 6 + 3 * 16
        for i, stored_size in enumerate((1, 33, 0)):  # 256 is stored as 0
            with self.subTest(picture=i):
                entry = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
                self.assertEqual(entry[:6], (stored_size, stored_size, 0, 0, 1, 32))
                self.assertEqual(entry[7], offset)  # one picture right after the other
                offset += entry[6]
        self.assertEqual(offset, len(data))

    def test_dib_rows_run_bottom_up_in_bgra_with_the_mask_rows_padded(self):
        # 33 pixels: a mask row of 33 bits takes two 4-byte words.
        for size, mask_row_bytes in ((1, 4), (32, 4), (33, 8)):
            with self.subTest(size=size):
                picture, = ico_file_pictures(ico_bytes([(size, pattern)]))
                colour, mask = dib_pixels(picture.data)
                self.assertEqual(colour, [[pattern(x, y) for x in range(size)] for y in range(size)])
                for y, row in enumerate(mask):
                    self.assertEqual(mask_bits(row, size),
                                     [1 if pattern(x, y)[3] == 0 else 0 for x in range(size)])
                    self.assertEqual(len(row), mask_row_bytes)
                    padding = 8 * mask_row_bytes - size
                    self.assertEqual(int.from_bytes(row, "big") & ((1 << padding) - 1), 0)
                # Bottom-up: the first row stored is the picture's last.
                first_stored = struct.unpack_from("<4B", picture.data, 40)
                r, g, b, a = pattern(0, size - 1)
                self.assertEqual(first_stored, (b, g, r, a))

    def test_the_256_pixel_picture_is_a_png_of_the_same_pixels(self):
        picture, = ico_file_pictures(ico_bytes([(256, pattern)]))
        width, rows = png_pixels(picture.data)
        self.assertEqual(width, 256)
        self.assertEqual(rows, [[pattern(x, y) for x in range(256)] for y in range(256)])

    def test_refuses_what_is_not_a_picture_of_an_icon(self):
        cases = [
            ("no picture", []),
            ("0 pixels", [(0, pattern)]),
            ("257 pixels", [(257, pattern)]),
            ("no alpha", [(2, lambda x, y: (1, 2, 3))]),
            ("a channel above 255", [(2, lambda x, y: (1, 2, 256, 255))]),
            ("a fraction", [(2, lambda x, y: (1, 2, 3.5, 255))]),
        ]
        for name, pictures in cases:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    ico_bytes(pictures)


def main():
    global EXE, ICO
    EXE, ICO = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
