#!/usr/bin/env python3
"""The release zip as a Windows user gets it: its files, the program run from
a folder it was unpacked into, its version resource, its icon and its debug
link.

Run by ctest inside the test environment (its own 640 x 480 Xvfb and a
running wineserver), after the package fixture has built the zip:
  package_test.py --wine-run W --zip Z --probe P --version V --objcopy O
                  --objdump D --licence LICENSE --libjpeg-source DIR --icon ICO
                  [unittest args]
ICO is the program's icon file (assets/Project1.ico).
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import carousel_e2e as e2e  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pe_resources import PeImage, ico_file_pictures  # noqa: E402

ARGS = None

RELEASE_FILES = {"Project1.exe", "cardring.bmp", "back.bmp", "README.txt", "LICENSE.txt",
                 "THIRD-PARTY-NOTICES.txt"}
TEXT_FILES = ("README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt")
CELL = 100


def read_bmp_cell(path, column, row):
    """Cell (column, row) of a 24-bit bottom-up bitmap as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bpp = struct.unpack_from("<iiHH", data, 18)
    if data[:2] != b"BM" or bpp != 24 or height <= 0:
        raise ValueError("%s is not a 24-bit bottom-up bitmap" % path)
    stride = (width * 3 + 3) & ~3
    cell = []
    for y in range(row * CELL, (row + 1) * CELL):
        start = offset + (height - 1 - y) * stride
        cell.append([tuple(reversed(data[start + 3 * x:start + 3 * x + 3]))
                     for x in range(column * CELL, (column + 1) * CELL)])
    return cell


def shows_front_cell(screen, cell):
    """The front slot shows the cell texel for texel (every third one)."""
    return all(e2e.close_to(screen.pixel(e2e.FRONT_LEFT + x, e2e.FRONT_TOP + y), cell[y][x])
               for y in range(0, CELL, 3) for x in range(0, CELL, 3))


def section_names(path):
    out = subprocess.run([ARGS.objdump, "-h", path], check=True, capture_output=True,
                         text=True).stdout
    return re.findall(r"^\s*\d+\s+(\S+)", out, re.M)


def debug_link(path, scratch):
    """(file name, CRC-32) of the .gnu_debuglink section of an executable."""
    dumped = os.path.join(scratch, "debuglink")
    subprocess.run([ARGS.objcopy, "--dump-section", ".gnu_debuglink=" + dumped, path,
                    os.path.join(scratch, "copy.exe")], check=True, capture_output=True)
    with open(dumped, "rb") as f:
        data = f.read()
    # The name, NUL-terminated and padded to a multiple of four bytes, then the CRC.
    end = data.index(b"\0")
    crc, = struct.unpack_from("<I", data, (end + 4) & ~3)
    return data[:end].decode(), crc


def read_text(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


class ReleaseZipTest(unittest.TestCase):
    def setUp(self):
        # Unpacked away from the build tree, as a user would.
        self.folder = tempfile.mkdtemp(prefix="carousel-release-")
        with zipfile.ZipFile(ARGS.zip) as archive:
            self.names = archive.namelist()
            archive.extractall(self.folder)
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_zip_holds_exactly_the_release_files(self):
        self.assertEqual(sorted(self.names), sorted(RELEASE_FILES))

    def test_unpacked_program_shows_the_demo_ring_and_closes_on_escape(self):
        e2e.WINE_RUN, e2e.EXE, e2e.PROBE = ARGS.wine_run, self.path("Project1.exe"), ARGS.window_probe
        first, second = (read_bmp_cell(self.path("cardring.bmp"), column, 0) for column in (0, 1))
        self.program = e2e.Program(self.folder)
        self.assertTrue(e2e.wait_for(lambda: shows_front_cell(e2e.screenshot(), first)),
                        "the first card of the packaged sheet did not come to the front")
        e2e.xdotool("key", "Right")
        self.assertTrue(e2e.wait_for(lambda: shows_front_cell(e2e.screenshot(), second), 5.0),
                        "Right did not bring the second card to the front")
        e2e.xdotool("key", "Escape")
        self.assertEqual(self.program.wait_exit(5.0), 0, "the program did not end with exit code 0")

    def test_version_resource_carries_the_project_version(self):
        run = subprocess.run([ARGS.wine_run, ARGS.probe, "Project1.exe"], cwd=self.folder,
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        entries = dict(line.split("\t", 1) for line in run.stdout.splitlines() if "\t" in line)
        numbers = ARGS.version + ".0"
        expected = {
            "Fixed.FileVersion": numbers,
            "Fixed.ProductVersion": numbers,
            "FileVersion": ARGS.version,
            "ProductVersion": ARGS.version,
            "ProductName": "Sprite carousel",
            "FileDescription": "Sprite carousel",
            "OriginalFilename": "Project1.exe",
        }
        self.assertEqual({name: entries.get(name) for name in expected}, expected)

    def test_program_holds_its_icon_as_its_first_icon_group(self):
        with open(self.path("Project1.exe"), "rb") as f:
            group = PeImage(f.read()).first_icon_group()
        with open(ARGS.icon, "rb") as f:
            expected = ico_file_pictures(f.read())
        self.assertIsNotNone(group, "the packaged program has no icon")
        self.assertEqual([(p.width, p.height, p.bits) for p in group],
                         [(size, size, 32) for size in (16, 24, 32, 48, 256)])
        self.assertTrue(group == expected, "the packaged program's icon is not the icon file's")

    def test_program_is_stripped_and_linked_to_the_debug_file_beside_the_zip(self):
        exe = self.path("Project1.exe")
        debug = os.path.join(os.path.dirname(ARGS.zip), "Project1.exe.debug")
        self.assertEqual([s for s in section_names(exe) if s.startswith(".debug")], [])
        self.assertIn(".debug_info", section_names(debug))
        with open(debug, "rb") as f:
            crc = zlib.crc32(f.read())
        self.assertEqual(debug_link(exe, self.folder), ("Project1.exe.debug", crc))

    def test_texts_have_windows_line_endings(self):
        for name in TEXT_FILES:
            with self.subTest(name):
                text = read_text(self.path(name))
                self.assertIn("\r\n", text)
                self.assertNotRegex(text, r"(?<!\r)\n")

    def test_texts_carry_the_licences_and_the_version(self):
        def lf(text):
            return text.replace("\r\n", "\n")
        with open(ARGS.licence, encoding="utf-8") as f:
            self.assertEqual(lf(read_text(self.path("LICENSE.txt"))), f.read())
        readme = read_text(self.path("README.txt"))
        self.assertIn("Sprite carousel " + ARGS.version, readme)
        self.assertIn("based in part on the work of the Independent JPEG Group", readme)
        notices = lf(read_text(self.path("THIRD-PARTY-NOTICES.txt")))
        with open(os.path.join(ARGS.libjpeg_source, "LICENSE.md"), encoding="utf-8") as f:
            self.assertIn(f.read().strip(), notices)
        for text in ("This software is based in part on the work of the Independent JPEG Group.",
                     "LEGAL ISSUES\n============\n",
                     "Files: mingw-w64-libraries/winpthreads/*",
                     "License: ZPL-2.1",
                     "GCC RUNTIME LIBRARY EXCEPTION"):
            with self.subTest(text):
                self.assertIn(text, notices)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--wine-run", "--zip", "--probe", "--window-probe", "--version", "--objcopy",
                   "--objdump", "--licence", "--libjpeg-source", "--icon"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
