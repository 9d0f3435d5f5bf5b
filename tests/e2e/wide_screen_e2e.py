#!/usr/bin/env python3
"""The program on a display that cannot switch to 640 x 480: a 1024 x 768 X
server with no other mode. The full-screen device is refused, and the
carousel shows in a window with a 640 x 480 client area instead, one screen
pixel per texel as full screen would.

Run by ctest inside a test environment of its own (scripts/with-test-env.sh
--screen 1024x768: its own Xvfb and Wine prefix), with the arguments of
carousel_e2e.py:
  wide_screen_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
"""
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402


class WideScreenTest(e2e.CarouselTest):
    """What a user sees and does, in the window (the cases it inherits), and
    what the window itself does."""

    def screen(self):
        return e2e.client_screenshot()

    def assert_picture_unchanged(self, areas):
        """The window is where and as large as it was, once the frames after
        the input have passed (the program handles its messages between
        them, so a change would have shown), and the picture in it still one
        screen pixel per texel."""
        self.wait_frames()
        self.assertEqual(e2e.window_areas(), areas)
        self.settled_front()  # the front card texel-exact over the tiles

    def test_window_has_a_640_by_480_client_area_wholly_on_the_screen(self):
        self.started()
        (_, _, width, height), (left, top, right, bottom) = e2e.window_areas()
        self.assertEqual((width, height), (e2e.PICTURE_W, e2e.PICTURE_H))
        screen_w, screen_h = e2e.display_size()
        self.assertEqual((screen_w, screen_h), (1024, 768), "not the display this test is for")
        self.assertTrue(0 <= left and 0 <= top and right <= screen_w and bottom <= screen_h,
                        (left, top, right, bottom))
        self.assertEqual(self.program.message_boxes(), [])

    # The frame is fixed: neither the caption nor the border sizes the window.
    def test_double_click_on_the_caption_does_not_maximise(self):
        self.started(faults="")  # the call log counts its frames
        areas = e2e.window_areas()
        (_, _, _, _), (left, top, right, _) = areas
        e2e.xdotool("mousemove", str((left + right) // 2), str(top + 8),
                    "click", "--repeat", "2", "--delay", "80", "1")
        self.assert_picture_unchanged(areas)

    def test_dragging_the_edge_does_not_size_the_window(self):
        self.started(faults="")  # the call log counts its frames
        areas = e2e.window_areas()
        (_, _, _, _), (_, top, right, bottom) = areas
        middle = (top + bottom) // 2
        e2e.xdotool("mousemove", str(right - 1), str(middle), "mousedown", "1",
                    "mousemove", "--sync", str(right + 150), str(middle + 100), "mouseup", "1")
        self.assert_picture_unchanged(areas)

    # This display has no 640 x 480 mode: the Reset to full screen is refused,
    # and the carousel stays in its window as it was.
    def test_alt_enter_where_full_screen_is_refused_stays_in_the_window(self):
        self.started(faults="")  # on the logging d3d9.dll, nothing injected
        areas = e2e.window_areas()
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(lambda: self.calls.count("Reset windowed=1 -> 0x00000000")),
                        self.calls.lines()[-5:])
        resets = [line for line in self.calls.lines() if line.startswith("Reset")]
        self.assertEqual(len(resets), 2, resets)
        self.assertTrue(resets[0].startswith("Reset windowed=0"), resets)
        self.assertFalse(resets[0].endswith("0x00000000"), resets)
        self.assert_picture_unchanged(areas)
        self.press("Right")
        self.wait_front(1)
        self.assertEqual(e2e.window_areas(), areas)
        self.assertEqual(self.program.message_boxes(), [])
        self.press("Escape")
        self.expect_exit()

    # Keys belong to the window in front: arrows typed into another program
    # do nothing to the ring, neither then nor once the carousel is back.
    def test_arrows_typed_into_another_program_do_not_turn_the_ring(self):
        self.started(faults="")
        notepad = e2e.Program(self.folder, r"C:\windows\system32\notepad.exe")
        self.others.append(notepad)
        self.assertTrue(e2e.wait_for(notepad.has_window), "notepad did not appear")
        self.assertTrue(e2e.wait_for(lambda: e2e.run_probe("keys") not in (None, []) and
                                     not e2e.run_probe("keys")[0].startswith("CarouselForm")),
                        "notepad did not get the keyboard")
        # The letter after them shows once Notepad has read the arrows too,
        # and with them the key states every program sees.
        self.press("Right", "Right", "x")
        self.assertTrue(e2e.wait_for(lambda: e2e.run_probe("typed") == ["x"]),
                        "notepad did not take the keys: %s" % e2e.run_probe("typed"))

        def carousel_takes_keys():
            # In front with the keys, and seen in front: its tiles show.
            if (e2e.takes_keys("CarouselForm", "Form1") and
                    e2e.background_shift(self.screen()) is not None):
                return True
            # A Notepad still starting on a loaded machine may take the
            # foreground back: brought back again, as a user clicks again.
            e2e.restore_carousel()
            return False
        self.assertTrue(e2e.wait_for(carousel_takes_keys), "the carousel did not get the keyboard back")
        self.wait_frames()  # a turn would have shown by now
        self.assertEqual(self.front_at_rest(), 0)
        self.press("Right")
        self.wait_front(1)

    # The arrows that move the window from its window menu move it, and
    # nothing else.
    def test_arrows_that_move_the_window_do_not_turn_the_ring(self):
        self.started(faults="")
        self.wait_for_the_keys()
        areas = e2e.window_areas()
        self.press("alt+space")
        self.assertTrue(e2e.wait_for(lambda: e2e.loops().menu), "no window menu: %s" % e2e.loops())
        self.press("m")
        self.assertTrue(e2e.wait_for(lambda: e2e.loops().move_or_size),
                        "the window menu's Move did not start: %s" % e2e.loops())
        self.press("Right", "Right", "Right", "Down")
        # Wine's loop only puts the pointer where an arrow takes it, and moves
        # the window as that motion comes back: a Return before it would end
        # the loop where it began.
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas() != areas),
                        "the window did not move")
        self.press("Return")
        self.assertTrue(e2e.wait_for(lambda: not e2e.loops().move_or_size), e2e.loops())
        self.wait_frames()  # a turn would have shown by now
        self.assertEqual(self.front_at_rest(), 0)
        self.press("Right")
        self.wait_front(1)

    # Minimised, it goes on ticking but draws nothing; restored, it draws the
    # frame its animation has got to.
    def test_minimised_window_gets_no_frames(self):
        self.start(faults="")
        self.assertIsNotNone(e2e.wait_for(lambda: e2e.front_item(self.screen()) is not None),
                             "the ring did not appear")
        # Minimised, the program presents nothing and asks Direct3D nothing:
        # there is no call to wait for. It waits as long as the last frames
        # before took (at least a second), so that a slow machine waits as
        # many ticks as a quick one; a Present at every tick would show.
        began = time.monotonic()
        self.wait_frames()
        frames_take = time.monotonic() - began
        self.assertEqual(e2e.run_probe("minimize"), [])
        self.assertTrue(e2e.wait_for(lambda: e2e.window_state().minimised))
        before = self.calls.count("Present")
        time.sleep(max(1.0, 2 * frames_take))
        presented = self.calls.count("Present") - before
        # A frame under way when it was minimised may still come.
        self.assertLessEqual(presented, 1, "%d Presents into the minimised window" % presented)
        e2e.restore_carousel()
        self.assertTrue(e2e.wait_for(lambda: self.calls.count("Present") > before + presented + 10),
                        "no frames after the window was restored")
        self.wait_for_the_keys()
        self.press("Right")
        self.wait_front(1)
        self.assert_front_texel_exact(1)


if __name__ == "__main__":
    e2e.main()
