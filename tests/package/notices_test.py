#!/usr/bin/env python3
"""The third-party notices writer on small licence files of its own: which
MinGW-w64 entries it takes, the texts it adds, and a clear message for every
input it cannot use."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
WRITER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                      "third_party_notices.py")
sys.path.insert(0, os.path.dirname(WRITER))
import third_party_notices as notices  # noqa: E402

LICENSE_MD = "libjpeg-turbo Licenses\n======================\n\nThree licences.\n"
README_IJG = ("OVERVIEW\n========\n\nAbout the library.\n\n"
              "LEGAL ISSUES\n============\n\nThe legal text.\n\n\n"
              "REFERENCES\n==========\n\nBooks.\n")

RUNTIME_ENTRIES = """Files: *
Copyright: the mingw-w64 project
License: ZPL-2.1
 The project-wide licence text.

Files: mingw-w64-crt/stdio/strtok_r.c
Copyright: The Regents of the University of California
License: BSD-3-clause

Files: mingw-w64-libraries/winpthreads/*
Copyright: mingw-w64 project
License: expat"""

OTHER_ENTRIES = """Files: mingw-w64-crt/profile/gcrt0.c
Copyright: Red Hat, Inc.
License: Cygwin
 Profiling only.

Files: mingw-w64-libraries/winpthreads/tests_pthread/*
Copyright: Pthreads-win32 contributors
License: LGPL-2+

Files: mingw-w64-tools/widl/*
Copyright: The Wine project
License: LGPL-2.1+"""

LICENCE_TEXTS = """License: BSD-3-clause
 The three-clause text.

License: expat
 The expat text.

License: LGPL-2+
 The LGPL 2 pointer."""

MINGW_COPYRIGHT = "\n\n".join(("Format: machine-readable", RUNTIME_ENTRIES, OTHER_ENTRIES,
                               LICENCE_TEXTS)) + "\n"
GCC_COPYRIGHT = ("GCC is free software.\n\n\nGCC RUNTIME LIBRARY EXCEPTION\n\n"
                 "Version 3.1\n\nThe exception text.\n\n\nlibquadmath/*.[hc]:\n")


class NoticesTest(unittest.TestCase):
    def setUp(self):
        self.make_inputs()

    def make_inputs(self):
        """A fresh folder of well-formed inputs."""
        self.folder = tempfile.mkdtemp(prefix="carousel-notices-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.source = os.path.join(self.folder, "libjpeg-turbo-9.9")
        os.mkdir(self.source)
        self.write(os.path.join("libjpeg-turbo-9.9", "LICENSE.md"), LICENSE_MD)
        self.write(os.path.join("libjpeg-turbo-9.9", "README.ijg"), README_IJG)
        self.write("mingw", MINGW_COPYRIGHT)
        self.write("gcc", GCC_COPYRIGHT)

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w", encoding="utf-8") as f:
            f.write(text)

    def command(self):
        return [sys.executable, WRITER, "--version", "9.8.7", "--libjpeg-source", self.source,
                "--mingw-copyright", os.path.join(self.folder, "mingw"), "--gcc-copyright",
                os.path.join(self.folder, "gcc"), "--out", os.path.join(self.folder, "out.txt")]

    def run_writer(self):
        return subprocess.run(self.command(), capture_output=True, text=True)

    def written(self):
        with open(os.path.join(self.folder, "out.txt"), encoding="utf-8", newline="") as f:
            return f.read()

    def test_notices_hold_the_libjpeg_texts_and_the_linked_runtime_entries(self):
        run = self.run_writer()
        self.assertEqual(run.returncode, 0, run.stderr)
        text = self.written().replace("\r\n", "\n")
        for wanted in ("Third-party notices for Sprite carousel 9.8.7",
                       "libjpeg-turbo (libjpeg-turbo-9.9)", LICENSE_MD,
                       notices.IJG_ACKNOWLEDGEMENT,
                       "LEGAL ISSUES\n============\n\nThe legal text.\n",
                       RUNTIME_ENTRIES, "License: BSD-3-clause\n The three-clause text.",
                       "License: expat\n The expat text.",
                       "GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1\n\nThe exception text.\n"):
            with self.subTest(wanted=wanted):
                self.assertIn(wanted, text)
        for unwanted in ("About the library", "Books", "Profiling only", "Pthreads-win32",
                         "The Wine project", "The LGPL 2 pointer", "libquadmath"):
            with self.subTest(unwanted=unwanted):
                self.assertNotIn(unwanted, text)

    def test_notices_have_windows_line_endings(self):
        self.assertEqual(self.run_writer().returncode, 0)
        text = self.written()
        self.assertEqual(text.count("\r\n"), text.count("\n"))

    def test_unusable_input_is_named_and_nothing_is_written(self):
        cases = [
            {"name": os.path.join("libjpeg-turbo-9.9", "README.ijg"),
             "text": "OVERVIEW\n========\n\nNo legal part.\n",
             "message": "README.ijg has no LEGAL ISSUES section"},
            {"name": "mingw", "text": OTHER_ENTRIES + "\n",
             "message": "no MinGW-w64 runtime entries in the copyright file"},
            {"name": "mingw", "text": RUNTIME_ENTRIES + "\n",
             "message": "licence text missing from the copyright file: BSD-3-clause, expat"},
            {"name": "gcc", "text": "GCC is free software.\n",
             "message": "the GCC copyright file has no GCC Runtime Library Exception"},
        ]
        for case in cases:
            with self.subTest(message=case["message"]):
                self.make_inputs()
                self.write(case["name"], case["text"])
                run = self.run_writer()
                self.assertEqual(run.returncode, 1)
                self.assertIn(case["message"], run.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "out.txt")))

    def test_missing_licence_file_is_named(self):
        os.remove(os.path.join(self.source, "LICENSE.md"))
        run = self.run_writer()
        self.assertEqual(run.returncode, 1)
        self.assertIn("cannot read " + os.path.join(self.source, "LICENSE.md"), run.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
