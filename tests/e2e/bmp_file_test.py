#!/usr/bin/env python3
"""assets/bmp_file.py, the bitmap writer of the demo images and of the
end-to-end tests' pictures: headers, row order, colour order and padding."""
import os
import struct
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
from bmp_file import bmp_bytes  # noqa: E402


def pixel(x, y):
    return (10 + x, 100 + y, 200)


class BmpFileTest(unittest.TestCase):
    CASES = [
        # width: bytes per row, rounded up to whole 4-byte words
        {"width": 1, "height": 2, "row_bytes": 4},
        {"width": 2, "height": 1, "row_bytes": 8},
        {"width": 3, "height": 3, "row_bytes": 12},
        {"width": 4, "height": 2, "row_bytes": 12},
        {"width": 5, "height": 1, "row_bytes": 16},
    ]

    def test_headers_describe_a_24_bit_bottom_up_picture(self):
        for case in self.CASES:
            with self.subTest(**case):
                data = bmp_bytes(case["width"], case["height"], pixel, 2835)
                image_size = case["row_bytes"] * case["height"]
                self.assertEqual(len(data), 54 + image_size)
                self.assertEqual(struct.unpack_from("<2sIHHI", data, 0),
                                 (b"BM", len(data), 0, 0, 54))
                self.assertEqual(struct.unpack_from("<IiiHHIIiiII", data, 14),
                                 (40, case["width"], case["height"], 1, 24, 0, image_size,
                                  2835, 2835, 0, 0))

    def test_rows_run_bottom_up_in_blue_green_red_with_zero_padding(self):
        for case in self.CASES:
            with self.subTest(**case):
                width, height, row_bytes = case["width"], case["height"], case["row_bytes"]
                data = bmp_bytes(width, height, pixel)
                for stored in range(height):
                    row = data[54 + stored * row_bytes:54 + (stored + 1) * row_bytes]
                    y = height - 1 - stored
                    expected = b"".join(bytes(reversed(pixel(x, y))) for x in range(width))
                    self.assertEqual(row[:3 * width], expected)
                    self.assertEqual(row[3 * width:], b"\0" * (row_bytes - 3 * width))

    def test_resolution_is_left_out_unless_given(self):
        data = bmp_bytes(1, 1, pixel)
        self.assertEqual(struct.unpack_from("<ii", data, 38), (0, 0))

    def test_empty_sizes_are_refused(self):
        for width, height in ((0, 1), (1, 0), (-1, 1)):
            with self.subTest(width=width, height=height):
                with self.assertRaises(ValueError):
                    bmp_bytes(width, height, pixel)


if __name__ == "__main__":
    unittest.main(verbosity=2)
