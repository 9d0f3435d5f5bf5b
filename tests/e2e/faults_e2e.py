#!/usr/bin/env python3
"""The program on a Direct3D 9 that fails: the fault-injecting d3d9.dll over
the runtime under test loses the device, refuses the full-screen Reset,
reports a driver error, refuses new devices or gives no Direct3D at all.
Every such fault ends with the carousel shown again, texel-exact, turning on
Right and closing on Esc, or with one message box and exit code 0; and each
refused call is made a bounded number of times, not at every tick. A device
that went into the window leaves that window visible and in front.

Run by ctest inside the test environment of the whole run (640 x 480), with
the arguments of carousel_e2e.py:
  faults_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402

NO_DISPLAY = ("The carousel cannot be shown: Direct3D 9 could not be set up on this display, "
              "neither full screen at 640 x 480 nor in a window.")
OK = "0x00000000"
# The fault comes at this Present, half a second into the run: the ring has
# been shown by then.
FAULT_AT = 50
# Seconds for what follows the fault. A loaded machine can take tens of
# seconds to start the program and draw the frames before it: Wine's own
# runtime, drawing in software, was seen to draw fewer than 50 in 15 s.
FAULT_WAIT = 60.0


class FaultTest(e2e.CarouselCase):
    def screen(self):
        # A device that fell back into its window is shown where the window is.
        return e2e.client_screenshot()

    def wait_calls(self, *expected, timeout=FAULT_WAIT):
        """Until the log holds each (line prefix, count) of expected."""
        def seen():
            return all(self.calls.count(prefix) >= count for prefix, count in expected)
        self.assertTrue(e2e.wait_for(seen, timeout), "calls %s not seen in %s" % (
            expected, self.calls.lines()[-12:]))

    def comes_back_and_turns(self):
        self.wait_front(0)
        # The first frames of a new device, or of one in its window, may not show whole.
        self.assertEqual(self.settled_front(), 0)
        self.assert_front_texel_exact(0)
        self.press("Right")
        self.wait_front(1)
        self.assert_front_texel_exact(1)
        self.assertEqual(self.program.message_boxes(), [])

    def expect_calls_stay(self, prefix, count):
        """No further such call while the carousel draws on: a call made at
        every tick, or at every other, would have shown by then."""
        self.wait_frames(timeout=FAULT_WAIT)
        self.assertEqual(self.calls.count(prefix), count, self.calls.lines()[-12:])

    def test_lost_device_is_reset_and_the_ring_comes_back(self):
        self.start(faults="lose-at-present=%d" % FAULT_AT)
        self.wait_calls(("Reset windowed=0 -> " + OK, 1))
        self.comes_back_and_turns()
        self.press("Escape")
        self.expect_exit()

    def assert_shown_in_front(self):
        """The window the device went into is visible to the window system,
        in front and holding the keyboard, whatever the runtime did to it."""
        state = e2e.window_state()
        self.assertTrue(state.in_front_with_the_keyboard(), state)

    def test_full_screen_refused_after_a_loss_goes_on_in_the_window(self):
        self.start(faults="lose-at-present=%d,refuse-fullscreen-reset" % FAULT_AT)
        self.wait_calls(("Reset windowed=1 -> " + OK, 1))
        self.comes_back_and_turns()
        self.assert_shown_in_front()
        # One refused full-screen Reset, one windowed Reset, and no more.
        self.assertEqual(self.calls.count("Reset windowed=0"), 1)
        self.expect_calls_stay("Reset", 2)
        self.press("Escape")
        self.expect_exit()

    def test_driver_error_gives_a_new_device_and_new_textures(self):
        self.start(faults="driver-error-from-present=%d" % FAULT_AT)
        self.wait_calls(("CreateDevice windowed=0 -> " + OK, 2), ("Release device", 1))
        self.comes_back_and_turns()
        self.expect_calls_stay("CreateDevice", 2)
        self.press("Escape")
        self.expect_exit()

    def test_new_device_made_in_the_window_after_a_driver_error(self):
        self.start(faults="driver-error-from-present=%d,refuse-fullscreen-create-device=2" %
                   FAULT_AT)
        self.wait_calls(("CreateDevice windowed=1 -> " + OK, 1))
        self.comes_back_and_turns()
        self.assert_shown_in_front()
        # Full screen once at start-up and once refused, then the window.
        self.expect_calls_stay("CreateDevice", 3)
        self.press("Escape")
        self.expect_exit()

    def one_message_then_exit(self):
        # After the frames before the fault, as long as the calls' wait allows.
        boxes = self.program.wait_message_boxes(FAULT_WAIT)
        self.assertEqual(boxes, [["Project1", NO_DISPLAY]])
        self.dismiss_message_box("Project1")
        self.expect_exit()

    def test_no_new_device_after_a_driver_error_ends_with_one_message(self):
        self.start(faults="driver-error-from-present=%d,refuse-create-device=2" % FAULT_AT)
        self.one_message_then_exit()
        # The new device asked for full screen, then in the window, once each.
        self.assertEqual(self.calls.count("CreateDevice"), 3)

    def test_without_direct3d_one_message_and_exit(self):
        self.start(faults="no-direct3d")
        self.one_message_then_exit()
        self.assertEqual(self.calls.count("CreateDevice"), 0)


if __name__ == "__main__":
    e2e.main()
