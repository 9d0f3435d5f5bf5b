#!/usr/bin/env python3
"""The program on a display too small for its framed window: a 660 x 500 X
server with no other mode. Full screen is refused, a window with a 640 x 480
client area and a frame would run off the bottom, so the carousel shows in a
window without a frame, all of its picture on the screen at one screen pixel
per texel.

Run by ctest inside a test environment of its own (scripts/with-test-env.sh
--screen 660x500), with the arguments of carousel_e2e.py:
  small_screen_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402


class SmallScreenTest(e2e.CarouselTest):
    def screen(self):
        return e2e.client_screenshot()

    def test_whole_picture_shows_on_a_660_by_500_display(self):
        self.started()
        self.assertEqual(e2e.display_size(), (660, 500), "not the display this test is for")
        (left, top, width, height), window = e2e.window_areas()
        self.assertEqual((width, height), (e2e.PICTURE_W, e2e.PICTURE_H))
        self.assertEqual(window, (left, top, left + width, top + height), "a frame around it")
        self.assertTrue(0 <= left and 0 <= top and left + width <= 660 and top + height <= 500,
                        window)
        self.assert_front_texel_exact(0)
        self.assertIsNotNone(e2e.background_shift(self.screen()), "the tiles are not all there")
        self.assertEqual(self.program.message_boxes(), [])


if __name__ == "__main__":
    e2e.main()
