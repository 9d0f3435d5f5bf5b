#!/usr/bin/env python3
"""Alt+Enter in a Wine virtual desktop of 1024 x 768, which, as a Windows
desktop does, switches to 640 x 480 for the full-screen carousel and back to
1024 x 768 for its window: the picture is texel-exact in both modes, the
ring turns in both, and Esc closes from either.

Run by ctest inside a test environment of its own (scripts/with-test-env.sh
--screen 1024x768 --desktop: its own Xvfb and a Wine prefix whose programs
all run in the virtual desktop), with the arguments of carousel_e2e.py:
  desktop_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402


def desktop_size():
    """The virtual desktop's size: its X window's, the one child of the root
    that Wine names "... - Wine desktop"."""
    out = e2e.subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True,
                             text=True).stdout
    for line in out.splitlines():
        if "Wine desktop" in line:
            geometry = line.split(")")[-1].split()[0]  # WxH+X+Y
            width, height = geometry.split("+")[0].split("x")
            return int(width), int(height)
    return None


class DesktopTest(e2e.CarouselCase):
    def screen(self):
        # The desktop's corner in full screen, the client area's in the window.
        return e2e.client_screenshot()

    def in_mode(self, full_screen):
        """True once the carousel shows texel-exact in the mode asked for."""
        (left, top, width, height), (w_left, w_top, w_right, w_bottom) = e2e.window_areas()
        framed = (w_right - w_left, w_bottom - w_top) != (width, height)
        if (width, height) != (e2e.PICTURE_W, e2e.PICTURE_H):
            return False
        if full_screen:
            return desktop_size() == (640, 480) and (left, top) == (0, 0) and not framed
        return desktop_size() == (1024, 768) and framed

    def switch(self, full_screen):
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(full_screen)),
                        "not %s after Alt+Enter: desktop %s, window %s" % (
                            "full screen" if full_screen else "in the window", desktop_size(),
                            e2e.window_areas()))
        item = self.front_at_rest()
        self.assert_front_texel_exact(item)
        self.assertIsNotNone(e2e.background_shift(self.screen()),
                             "the tiles are not where they belong")
        self.assertEqual(self.program.message_boxes(), [])
        return item

    def test_alt_enter_switches_to_the_window_and_back(self):
        self.started()
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)), "did not start full screen")
        self.assertEqual(self.switch(full_screen=False), 0)
        self.press("Right")
        self.wait_front(1)
        self.assertEqual(self.switch(full_screen=True), 1)
        self.press("Left")
        self.wait_front(0)
        self.assertEqual(self.switch(full_screen=False), 0)
        self.press("Escape")
        self.expect_exit()

    def test_escape_closes_in_full_screen_after_a_switch(self):
        self.started()
        self.switch(full_screen=False)
        self.switch(full_screen=True)
        self.press("Escape")
        self.expect_exit()
        self.assertTrue(e2e.wait_for(lambda: desktop_size() == (1024, 768)),
                        "the desktop did not get its size back")


if __name__ == "__main__":
    e2e.main()
