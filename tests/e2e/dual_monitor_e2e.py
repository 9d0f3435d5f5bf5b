#!/usr/bin/env python3
"""The program on a desktop of two monitors of 1024 x 768 side by side, the
second right of the first, each driven by an adapter of its own and each
able to switch to 640 x 480: full screen goes to the monitor the window is
on, by way of the Direct3D adapter that drives it, and the window comes back
where the user left it, on either monitor or across both, and onto the one
left when its own is taken away; a new device after a driver error keeps
the window where it was, or full screen on the same monitor.

Run by ctest inside a test environment of its own (scripts/with-test-env.sh
--screen 1024x768 --monitors 2: Xorg's dummy driver with two RandR outputs
and a Wine prefix of its own), with the arguments of carousel_e2e.py:
  dual_monitor_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import carousel_e2e as e2e  # noqa: E402

MONITOR = (1024, 768)
FIRST = (0, 0, 1024, 768)
SECOND = (1024, 0, 2048, 768)
ON_THE_SECOND = (1200, 150)  # a framed window's top-left there
ACROSS_BOTH = (700, 99)      # its client area half on each


def xrandr(*args):
    subprocess.run(["xrandr", *args], check=True, capture_output=True)


def monitor_areas():
    return [area for area, _ in e2e.monitors()]


def the_desktop_is(areas):
    return lambda: monitor_areas() == areas


class DualMonitorTest(e2e.CarouselCase):
    def setUp(self):
        super().setUp()
        self.assertEqual(monitor_areas(), [FIRST, SECOND], "not the desktop this test is for")

    def screen(self):
        return e2e.client_screenshot()

    def press(self, *keys):
        # Without a window manager, Xorg gives the keyboard to the window
        # under the pointer.
        (left, top, width, height), _ = e2e.window_areas()
        e2e.xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        super().press(*keys)

    def full_screen_on(self, area):
        """True once the client area covers a monitor of 640 x 480 at area's
        top-left, and the carousel's picture shows there."""
        (left, top, width, height), _ = e2e.window_areas()
        shown = (left, top, left + width, top + height)
        return (shown == (area[0], area[1], area[0] + 640, area[1] + 480) and
                shown in monitor_areas())

    def in_the_window_at(self, place):
        _, (w_left, w_top, _, _) = e2e.window_areas()
        return (w_left, w_top) == place and e2e.window_state().framed()

    def in_the_window(self, **options):
        """Started full screen on the first monitor, then Alt+Enter."""
        self.started(**options)
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(FIRST)),
                        "did not start full screen on the first monitor: %s, %s" % (
                            monitor_areas(), e2e.window_areas()))
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(the_desktop_is([FIRST, SECOND])), monitor_areas())
        self.assertTrue(e2e.wait_for(lambda: e2e.window_state().framed()))

    def moved_to(self, place):
        self.assertIsNotNone(e2e.run_probe("move", *map(str, place)), "the probe could not move it")
        self.assertTrue(e2e.wait_for(lambda: self.in_the_window_at(place)), e2e.window_areas())

    def assert_the_picture(self):
        self.assert_front_texel_exact(self.front_at_rest())
        self.assertIsNotNone(e2e.background_shift(self.screen()), "the tiles are not all there")
        self.assertEqual(self.program.message_boxes(), [])

    def test_full_screen_goes_to_the_monitor_the_window_is_on(self):
        target = self.full_screen_from_the_second()
        other = FIRST if target == SECOND else SECOND
        self.assertIn(MONITOR, [(r - l, b - t) for l, t, r, b in monitor_areas()],
                      "the other monitor %s lost its mode" % (other,))
        self.assert_the_picture()
        self.press("Right")
        self.wait_front(1)
        self.back_in_the_window_on_the_second()
        self.assertEqual(self.front_at_rest(), 1)
        self.press("Escape")
        self.expect_exit()

    def full_screen_target(self):
        """The monitor full screen goes to from the second: the one the adapter
        driving it reports; where none does (DXVK 2.2 reports the first monitor
        for every adapter), the default adapter's, the first."""
        adapters = e2e.adapter_monitors()
        return SECOND if SECOND in adapters else adapters[0]

    def full_screen_from_the_second(self, **options):
        """In the window moved to the second monitor, then Alt+Enter: full
        screen on the monitor it goes to, which it returns."""
        self.in_the_window(**options)
        self.moved_to(ON_THE_SECOND)
        target = self.full_screen_target()
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(target)),
                        "not full screen on %s (adapters %s): monitors %s, window %s" % (
                            target, e2e.adapter_monitors(), monitor_areas(), e2e.window_areas()))
        return target

    def back_in_the_window_on_the_second(self):
        """Alt+Enter from full screen: in the window where the user left it,
        both monitors their own again."""
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(the_desktop_is([FIRST, SECOND])), monitor_areas())
        self.assertTrue(e2e.wait_for(lambda: self.in_the_window_at(ON_THE_SECOND)),
                        e2e.window_areas())

    def new_device_after_a_driver_error(self):
        """Pulls the trigger of the d3d9.dll's driver error, waits for the new
        device and returns its line of the call log."""
        made = self.calls.count("CreateDevice")
        self.pull_trigger()
        self.assertTrue(e2e.wait_for(lambda: self.calls.count("CreateDevice") > made, 30.0),
                        "no new device: %s" % self.calls.lines()[-6:])
        return [line for line in self.calls.lines() if line.startswith("CreateDevice")][-1]

    # A driver error in the window the user moved to the second monitor: the
    # new device is made in the window, there.
    def test_new_device_after_a_driver_error_keeps_the_window_on_the_second_monitor(self):
        self.in_the_window(faults="driver-error-on-trigger")
        self.moved_to(ON_THE_SECOND)
        made = self.new_device_after_a_driver_error()
        self.assertTrue(made.startswith("CreateDevice windowed=1 -> 0x0"), made)
        self.assertEqual(self.calls.count("CreateDevice windowed=0"), 1, "full screen asked for again")
        self.assertTrue(e2e.wait_for(lambda: self.in_the_window_at(ON_THE_SECOND)),
                        e2e.window_areas())
        self.assertEqual(monitor_areas(), [FIRST, SECOND])
        self.assert_the_picture()
        self.press("Right")
        self.wait_front(1)
        self.press("Escape")
        self.expect_exit()

    # A driver error in full screen on the second monitor: full screen again
    # on the same monitor, and back in the window where the user left it.
    def test_new_device_after_a_driver_error_stays_full_screen_on_its_monitor(self):
        target = self.full_screen_from_the_second(faults="driver-error-on-trigger")
        made = self.new_device_after_a_driver_error()
        self.assertTrue(made.startswith("CreateDevice windowed=0 -> 0x0"), made)
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(target)),
                        "not full screen on %s again: monitors %s, window %s" % (
                            target, monitor_areas(), e2e.window_areas()))
        self.assert_the_picture()
        self.press("Right")
        self.wait_front(1)
        self.back_in_the_window_on_the_second()
        self.press("Escape")
        self.expect_exit()

    def test_window_across_both_monitors_comes_back_where_it_was(self):
        self.in_the_window()
        self.moved_to(ACROSS_BOTH)
        areas = e2e.window_areas()
        for _ in range(2):
            self.press("alt+Return")
            e2e.wait_for(lambda: e2e.window_areas() != areas, 5.0)
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas() == areas),
                        "%s, not %s" % (e2e.window_areas(), areas))
        self.assert_the_picture()
        self.press("Escape")
        self.expect_exit()

    def test_window_on_a_monitor_taken_away_comes_onto_the_one_left(self):
        self.in_the_window()
        self.moved_to(ON_THE_SECOND)
        self.addCleanup(lambda: xrandr("--output", "DUMMY1", "--mode", "%dx%d" % MONITOR,
                                       "--right-of", "DUMMY0"))
        xrandr("--output", "DUMMY1", "--off")
        self.assertTrue(e2e.wait_for(the_desktop_is([FIRST])), monitor_areas())
        # Windows tells every window so; Wine does not for an output xrandr turned off.
        self.assertIsNotNone(e2e.run_probe("display-changed"))

        def wholly_on_the_first():
            _, (left, top, right, bottom) = e2e.window_areas()
            return 0 <= left and 0 <= top and right <= 1024 and bottom <= 768
        self.assertTrue(e2e.wait_for(wholly_on_the_first), e2e.window_areas())
        self.assert_the_picture()
        # Plugged in again: back where the user left it.
        xrandr("--output", "DUMMY1", "--mode", "%dx%d" % MONITOR, "--right-of", "DUMMY0")
        self.assertTrue(e2e.wait_for(the_desktop_is([FIRST, SECOND])), monitor_areas())
        self.assertIsNotNone(e2e.run_probe("display-changed"))
        self.assertTrue(e2e.wait_for(lambda: self.in_the_window_at(ON_THE_SECOND)),
                        e2e.window_areas())
        self.assert_the_picture()
        self.press("Escape")
        self.expect_exit()

    # Full screen on the second monitor, and the second taken away: the
    # picture on a monitor there is, full screen or in the window, or one
    # message; never a loop of refused calls. The device is made anew; Wine's
    # runtime, giving the second monitor its mode back as the old device
    # goes, turns that monitor on again, so the new device may be full
    # screen there once more.
    def test_full_screen_on_a_monitor_taken_away_ends_on_one_there_is(self):
        self.full_screen_from_the_second(faults="")
        self.addCleanup(lambda: xrandr("--output", "DUMMY1", "--mode", "%dx%d" % MONITOR,
                                       "--right-of", "DUMMY0"))
        xrandr("--output", "DUMMY1", "--off")
        self.assertTrue(e2e.wait_for(lambda: len(monitor_areas()) == 1), monitor_areas())
        self.assertIsNotNone(e2e.run_probe("display-changed"))

        def on_a_monitor():
            _, (left, top, right, bottom) = e2e.window_areas()
            return any(l <= left and t <= top and right <= r and bottom <= b
                       for l, t, r, b in monitor_areas())

        def settled():
            return self.program.message_boxes() or (
                on_a_monitor() and e2e.front_item(self.screen()) is not None)
        self.assertTrue(e2e.wait_for(settled, 30.0),
                        "neither the picture on a monitor nor a message: %s, %s" % (
                            monitor_areas(), e2e.window_areas()))
        boxes = self.program.message_boxes()
        if boxes:
            self.assertEqual(len(boxes), 1, boxes)
            return
        self.assertLessEqual(self.calls.count("CreateDevice"), 3, "devices made over and over")
        self.assert_the_picture()
        self.press("Escape")
        self.expect_exit()

if __name__ == "__main__":
    e2e.main()
