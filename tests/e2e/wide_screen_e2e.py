#!/usr/bin/env python3
"""The program on a display that cannot switch to 640 x 480: a 1024 x 768 X
server with no other mode. The full-screen device is refused, and the
carousel shows in a window with a 640 x 480 client area instead, one screen
pixel per texel as full screen would.

Run by ctest inside a test environment of its own (scripts/with-test-env.sh
--screen 1024x768: its own Xvfb and Wine prefix), with the arguments of
carousel_e2e.py:
  wide_screen_e2e.py WINE_RUN EXE PROBE RUNTIME [unittest args]
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402


class WideScreenTest(e2e.CarouselTest):
    """The cases of the full screen that say what a user sees, in the window."""

    def screen(self):
        # Asked at every look: the window moves while the program sets up.
        (left, top, _, _), _ = e2e.window_areas()
        return e2e.screenshot((left, top))

    def test_window_has_a_640_by_480_client_area_wholly_on_the_screen(self):
        self.started()
        (_, _, width, height), (left, top, right, bottom) = e2e.window_areas()
        self.assertEqual((width, height), (e2e.PICTURE_W, e2e.PICTURE_H))
        screen_w, screen_h = e2e.display_size()
        self.assertEqual((screen_w, screen_h), (1024, 768), "not the display this test is for")
        self.assertTrue(0 <= left and 0 <= top and right <= screen_w and bottom <= screen_h,
                        (left, top, right, bottom))
        self.assertEqual(self.program.message_boxes(), [])

    def test_front_cell_is_texel_exact_over_the_blended_tiles(self):
        super().test_front_cell_is_texel_exact_over_the_blended_tiles()

    def test_arrows_turn_the_ring(self):
        super().test_arrows_turn_the_ring()

    def test_escape_closes_on_release(self):
        super().test_escape_closes_on_release()


if __name__ == "__main__":
    e2e.main()
