#!/usr/bin/env python3
"""The program on the fault-injecting d3d9.dll, started through a faults
folder's runner with no faults asked: its first frame shows, the forwarding
DLL logs the calls it passed on, and Esc still ends it with exit code 0.

Run by ctest inside the test environment, once per faults folder:
  program_e2e.py WINE_RUN EXE RUNTIME PROBE [unittest args]
RUNTIME is "wine" or "dxvk": the runtime the folder's DLL forwards to.
PROBE is the end-to-end tests' window_probe.exe, which tells the exit code.
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import carousel_e2e as e2e  # noqa: E402


def windows_path(path):
    """A Linux path as the program sees it: Wine's drive Z: is the root."""
    return "Z:" + path


class ForwardedProgramTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="carousel-faults-")
        self.log = os.path.join(self.folder, "d3d9-calls.log")
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def logged(self):
        try:
            with open(self.log) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def test_first_frame_shows_and_the_calls_are_logged(self):
        e2e.write_test_images(self.folder)
        os.environ.pop("CAROUSEL_D3D9_FAULTS", None)
        os.environ["CAROUSEL_D3D9_LOG"] = windows_path(self.log)
        self.program = e2e.Program(self.folder)
        self.assertTrue(e2e.wait_for(lambda: e2e.front_item(e2e.screenshot()) == 0),
                        "the ring did not appear")
        # DXVK names itself on stderr; Wine's runtime must not be it.
        self.assertEqual("DXVK: v" in self.program.log(), e2e.RUNTIME == "dxvk",
                         self.program.log())
        calls = self.logged()
        self.assertEqual(calls[:2], ["Direct3DCreate9", "CreateDevice windowed=0 -> 0x00000000"])
        self.assertIn("Present -> 0x00000000", calls)

        e2e.xdotool("key", "Escape")
        self.assertEqual(self.program.wait_exit(15.0), 0, "the program did not end with exit code 0")
        calls = self.logged()
        self.assertEqual({call for call in calls if call.startswith("Present")},
                         {"Present -> 0x00000000"})
        self.assertEqual(calls.count("Release device"), 1)
        self.assertEqual(calls[-1], "Release device")


def main():
    if sys.argv[1:2] == ["--list"]:
        e2e.list_cases(sys.argv[2])
        return
    e2e.WINE_RUN, e2e.EXE, e2e.RUNTIME, e2e.PROBE = sys.argv[1:5]
    if e2e.RUNTIME not in e2e.SPRITE_EDGE_TOLERANCE:
        sys.exit("unknown runtime %r" % e2e.RUNTIME)
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)


if __name__ == "__main__":
    main()
