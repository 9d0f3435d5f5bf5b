#!/usr/bin/env python3
"""The program on a desktop of two monitors of 1024 x 768 side by side, the
second right of the first, each driven by an adapter of its own and each
able to switch to 640 x 480: full screen goes to the monitor the window is
on, by way of the Direct3D adapter that drives it, and the window comes back
where the user left it, on either monitor or across both, and onto the one
left when its own is taken away; full screen on a monitor taken away ends
on the one left; Alt+Enter onto a monitor whose adapter gives no device
stays in the window; a new device after a driver error keeps the window
where it was, or full screen on the same monitor; and on a second monitor
too small for the framed window, the window without its frame is the
user's to move.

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


def side_by_side_again():
    xrandr("--output", "DUMMY0", "--mode", "%dx%d" % MONITOR, "--primary")
    xrandr("--output", "DUMMY1", "--mode", "%dx%d" % MONITOR, "--right-of", "DUMMY0")


def arrange_the_second(width, height, left, top):
    """The second monitor given that mode and place as the desktop's own (in
    Wine's registry), as the display settings arrange monitors: a runtime
    giving the desktop its modes back puts back what the registry holds, not
    what xrandr made."""
    if e2e.run_probe("arrange", r"\\.\DISPLAY2", str(width), str(height), str(left),
                     str(top)) is None:
        raise AssertionError("the probe could not arrange the second monitor")


def x_origin_of_the_primary():
    """Where the X server has the primary monitor, whose top-left corner is
    Windows' (0, 0): how far X's coordinates are from Windows'. Turned off,
    the primary leaves the origin to the output left, at X's own."""
    for line in subprocess.run(["xrandr"], capture_output=True, text=True).stdout.splitlines():
        fields = line.split()
        if " primary " in line and len(fields) > 3 and "+" in fields[3]:
            _, x, y = fields[3].split("+")  # WxH+X+Y
            return int(x), int(y)
    return 0, 0


def monitor_areas():
    return [area for area, _ in e2e.monitors()]


def the_desktop_is(areas):
    return lambda: monitor_areas() == areas


class DualMonitorTest(e2e.CarouselCase):
    def setUp(self):
        super().setUp()
        if monitor_areas() != [FIRST, SECOND]:
            # A run cut short left its own arrangement in the prefix.
            arrange_the_second(*MONITOR, SECOND[0], SECOND[1])
        self.assertEqual(monitor_areas(), [FIRST, SECOND], "not the desktop this test is for")

    def screen(self):
        """A screenshot addressed from the carousel's client area, in the X
        server's coordinates: Windows' (0, 0) is the primary monitor's corner,
        which the X server may have elsewhere."""
        (left, top, _, _), _ = e2e.window_areas()
        dx, dy = x_origin_of_the_primary()
        return e2e.screenshot((left + dx, top + dy))

    def press(self, *keys, pointing=True):
        # Without a window manager, Xorg gives the keyboard to the window
        # under the pointer. In a move loop, which put the pointer on the
        # window, a motion would move the window: pointing=False there.
        if pointing:
            x, y = self.picture_centre()
            e2e.xdotool("mousemove", str(x), str(y))
        super().press(*keys)

    def picture_centre(self):
        """The middle of the carousel's picture, in the X server's coordinates."""
        (left, top, width, height), _ = e2e.window_areas()
        dx, dy = x_origin_of_the_primary()
        return left + width // 2 + dx, top + height // 2 + dy

    def full_screen_on_a_monitor(self):
        """True once the client area covers a monitor of 640 x 480, whichever."""
        (left, top, _, _), _ = e2e.window_areas()
        return self.full_screen_on((left, top))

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
        self.settled_front()  # the front card texel-exact over the tiles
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
        return self.full_screen_target_of(SECOND)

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
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(self.full_screen_on_a_monitor), e2e.window_areas())
        self.press("alt+Return")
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
    # message; never a loop of refused calls. The device is made anew. Both
    # runtimes give the second monitor its mode back as the old device goes,
    # which Wine's display driver takes for turning that monitor on again, so
    # the new device may be full screen there once more.
    def test_full_screen_on_a_monitor_taken_away_ends_on_one_there_is(self):
        self.full_screen_from_the_second(faults="")
        self.addCleanup(lambda: xrandr("--output", "DUMMY1", "--mode", "%dx%d" % MONITOR,
                                       "--right-of", "DUMMY0"))
        xrandr("--output", "DUMMY1", "--off")
        self.assertTrue(e2e.wait_for(lambda: len(monitor_areas()) == 1), monitor_areas())
        self.assertIsNotNone(e2e.run_probe("display-changed"))
        if not self.settled_on_a_monitor_or_one_message():
            return
        self.assertLessEqual(self.calls.count("CreateDevice"), 3, "devices made over and over")
        self.assert_the_picture()
        self.press("Escape")
        self.expect_exit()

    def settled_on_a_monitor_or_one_message(self):
        """Waits for the picture on a monitor there is (full screen there, or
        in the window) or one message; True for the picture."""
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
            return False
        return True

    # Full screen on the first monitor, the primary, and that monitor taken
    # away: Wine hands the first monitor's name on to the one left, so the
    # carousel takes every change of the monitors while full screen as its
    # monitor gone, and makes a new device on the monitor that now holds the
    # window (or the window there, or one message). It sets no monitor's mode
    # itself. Here both runtimes give the old device's monitor its mode back
    # as the device goes, which Wine's display driver takes for turning that
    # monitor on again: it may come back, at its own mode or the picture's.
    def test_full_screen_on_the_first_monitor_taken_away_ends_on_the_one_left(self):
        self.started(faults="")
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(FIRST)),
                        "did not start full screen on the first monitor: %s" % monitor_areas())
        self.addCleanup(side_by_side_again)
        xrandr("--output", "DUMMY0", "--off")
        self.assertTrue(e2e.wait_for(lambda: len(monitor_areas()) == 1), monitor_areas())
        self.assertIsNotNone(e2e.run_probe("display-changed"))
        self.assertTrue(e2e.wait_for(lambda: self.calls.count("CreateDevice") == 2, 30.0),
                        "no new device: %s" % self.calls.lines()[-6:])
        if not self.settled_on_a_monitor_or_one_message():
            return
        self.assertEqual(self.calls.count("CreateDevice"), 2, "devices made over and over")
        self.assertLessEqual(len(monitor_areas()), 2)
        self.assert_the_picture()
        self.press("Right")
        self.wait_front(1)
        self.press("Escape")
        self.expect_exit()

    # Alt+Enter onto the second monitor where its adapter gives no device,
    # full screen or in a window (the forwarding d3d9.dll refuses adapter 1):
    # the carousel stays in its window where the user left it, the animation
    # going on. Where no adapter says it drives the second monitor (DXVK
    # 2.2), full screen goes to the first by a Reset of the device there is,
    # and no adapter is asked for a device.
    def test_alt_enter_onto_a_monitor_without_a_device_stays_in_the_window(self):
        self.in_the_window(faults="refuse-adapter=1")
        self.moved_to(ON_THE_SECOND)
        target = self.full_screen_target()
        self.press("Right")
        self.wait_front(1)
        made = self.calls.count("CreateDevice")
        self.press("alt+Return")
        if target == FIRST:
            self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(FIRST)),
                            "not full screen on the first: %s" % (e2e.window_areas(),))
            self.assertEqual(self.calls.count("CreateDevice"), made)
        else:
            self.assertTrue(e2e.wait_for(lambda: self.calls.count("CreateDevice") >= made + 3),
                            "the devices asked for: %s" % self.calls.lines()[-6:])
            self.assertTrue(e2e.wait_for(lambda: self.in_the_window_at(ON_THE_SECOND)),
                            e2e.window_areas())
            self.assertEqual(self.program.message_boxes(), [])
            self.assertEqual(monitor_areas(), [FIRST, SECOND])
        self.assert_the_picture()
        self.press("Left")
        self.wait_front(0)
        self.press("Escape")
        self.expect_exit()

    # A second monitor of 640 x 480 left of the first: full screen there and
    # back, the window has no frame, centred on it, and is the user's all
    # the same: Alt+Space opens its window menu and Move moves it; a drag on
    # the picture moves it; where the picture comes to lie on the first, it
    # has its frame again around it; and Alt+Enter twice brings it back there.
    def test_window_without_a_frame_on_a_small_monitor_is_moved_and_framed_again(self):
        small = (-640, 0, 0, 480)
        self.addCleanup(lambda: arrange_the_second(*MONITOR, SECOND[0], SECOND[1]))
        arrange_the_second(640, 480, small[0], small[1])
        self.assertTrue(e2e.wait_for(the_desktop_is([FIRST, small])), monitor_areas())
        self.started(faults="")  # the call log counts its frames
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(FIRST)))
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(lambda: e2e.window_state().framed()))
        self.moved_to((-500, 50))
        self.press("alt+Return")
        target = self.full_screen_target_of(small)
        self.assertTrue(e2e.wait_for(lambda: self.full_screen_on(target)),
                        "not full screen on %s: %s" % (target, e2e.window_areas()))
        self.press("alt+Return")

        def without_a_frame_on(area):
            (left, top, width, height), _ = e2e.window_areas()
            return ((left, top, left + width, top + height) == area and
                    not e2e.window_state().framed())
        self.assertTrue(e2e.wait_for(lambda: without_a_frame_on(small)), e2e.window_areas())

        # The window menu, and its Move, once the window holds the keys (the
        # pointer on it gives it the X server's): under load, an Alt+Space sent
        # as soon as the frameless window was in place opened no menu.
        e2e.xdotool("mousemove", *(str(v) for v in self.picture_centre()))
        self.wait_for_the_keys()
        self.press("alt+space")
        self.assertTrue(e2e.wait_for(lambda: e2e.loops().menu), "no window menu: %s" % e2e.loops())
        self.press("m")
        self.assertTrue(e2e.wait_for(lambda: e2e.loops().move_or_size), "no move: %s" % e2e.loops())
        areas = e2e.window_areas()
        self.press("Down", "Down", "Down", pointing=False)
        # Return once the window moved: Wine's loop moves it as the pointer it
        # put there comes back.
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas() != areas), "Move moved nothing")
        self.press("Return", pointing=False)
        self.assertTrue(e2e.wait_for(lambda: not e2e.loops().move_or_size), e2e.loops())
        # Lower, the picture lies partly off the small monitor: still no frame.
        (left, top, _, _), _ = e2e.window_areas()
        self.assertTrue(left == areas[0][0] and top > areas[0][1],
                        "not moved down: %s, from %s" % (e2e.window_areas(), areas))
        self.assertFalse(e2e.window_state().framed())

        # A drag on the picture, until the picture lies on the first monitor.
        (left, top, _, _), _ = e2e.window_areas()
        e2e.drag(*self.picture_centre(), 100 - left, 100 - top)

        def framed_around_the_picture_at(corner):
            (left, top, _, _), _ = e2e.window_areas()
            return (left, top) == corner and e2e.window_state().framed()
        self.assertTrue(e2e.wait_for(lambda: framed_around_the_picture_at((100, 100))),
                        "not framed with its picture at (100, 100): %s" % (e2e.window_areas(),))
        self.settled_front()  # the front card texel-exact over the tiles
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(self.full_screen_on_a_monitor), e2e.window_areas())
        self.press("alt+Return")
        self.assertTrue(e2e.wait_for(lambda: framed_around_the_picture_at((100, 100))),
                        e2e.window_areas())
        self.press("Escape")
        self.expect_exit()

    def full_screen_target_of(self, area):
        """The monitor full screen goes to from a window on area's monitor."""
        adapters = e2e.adapter_monitors()
        return area if area in adapters else adapters[0]


if __name__ == "__main__":
    e2e.main()
