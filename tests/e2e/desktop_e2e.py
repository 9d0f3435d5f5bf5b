#!/usr/bin/env python3
"""Alt+Enter in a Wine virtual desktop of 1024 x 768, which, as a Windows
desktop does, switches to 640 x 480 for the full-screen carousel and back to
1024 x 768 for its window: the picture is texel-exact in both modes, the
ring turns in both, and Esc closes from either. The window the carousel
comes back to is a window a user can use: visible, its caption drawn with
the program's own icon, moved by its caption, closed by its close box, back
where it was left, and still wholly on the screen when the display changes.
So is the window of a device that fell back into it on the fault-injecting
d3d9.dll.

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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pe_resources import PeImage, picture_pixels  # noqa: E402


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


DESKTOP = (1024, 768)


def caption_colours():
    """The system's active caption colours, plain and gradient."""
    lines = e2e.wait_for(lambda: e2e.run_probe("caption-colours"))
    if not lines:
        raise AssertionError("the probe could not read the caption colours")
    return [tuple(int(v) for v in part.split(",")) for part in lines[0].split("\t")]


def picture_colours():
    """Every colour the clean rows of the picture can have: the tiles blended
    over the clear colour, and the clear colour, each with its tolerance."""
    exact = {e2e.CLEAR} | {tuple(round(v) for v in e2e.blend(e2e.tile_texel(x, y), 128, e2e.CLEAR))
                           for x in range(e2e.TILE_W) for y in range(e2e.TILE_H)}
    near = range(-e2e.TOLERANCE, e2e.TOLERANCE + 1)
    return {(r + dr, g + dg, b + db) for r, g, b in exact for dr in near for dg in near for db in near}


PICTURE_COLOURS = picture_colours()

SMALL_ICON = 16  # SM_CXSMICON at 96 DPI: the caption's icon


def small_icon_opaque_pixels(exe):
    """((x, y), (r, g, b)) of the opaque pixels of the 16-pixel picture of the
    program's first icon group: those the caption shows unblended."""
    with open(exe, "rb") as f:
        group = PeImage(f.read()).first_icon_group() or []
    for picture in group:
        if picture.width == SMALL_ICON:
            rows = picture_pixels(picture)
            return [((x, y), (r, g, b)) for y, row in enumerate(rows)
                    for x, (r, g, b, a) in enumerate(row) if a == 255]
    raise AssertionError("%s has no %d-pixel icon" % (exe, SMALL_ICON))


def caption_icon_at(screen, opaque, window, client):
    """The screen point where the icon's corner lies on the caption, its
    opaque pixels all shown there, or None. Looked for in the caption's left
    part, from the window's top-left corner down to the client area."""
    (_, top, _, _), (w_left, w_top, _, _) = client, window
    for y in range(w_top, top - SMALL_ICON + 1):
        for x in range(w_left, w_left + 3 * SMALL_ICON):
            if all(e2e.close_to(screen.pixel(x + dx, y + dy), colour)
                   for (dx, dy), colour in opaque):
                return x, y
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
        item = self.settled_front()
        self.assert_front_texel_exact(item)
        self.assertIsNotNone(e2e.background_shift(self.screen()),
                             "the tiles are not where they belong")
        self.assertEqual(self.program.message_boxes(), [])
        return item

    def in_the_window(self):
        """Started full screen, then Alt+Enter: the carousel in its window."""
        self.started()
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)), "did not start full screen")
        self.switch(full_screen=False)

    def caption_strip(self):
        """The pixels between the window's top border and its client area."""
        (left, top, width, _), (_, w_top, _, _) = e2e.window_areas()
        screen = e2e.screenshot()
        return [screen.pixel(x, y) for y in range(w_top + 4, top - 1) for x in range(left, left + width)]

    def assert_a_window_a_user_can_use(self):
        """Visible, framed, in front with the keyboard, its caption drawn
        rather than left holding the picture, and the picture texel-exact."""
        state = e2e.window_state()
        self.assertTrue(state.in_front_with_the_keyboard(), state)
        self.assertTrue(state.framed(), state)
        strip = self.caption_strip()
        self.assertTrue(strip, "no caption strip")
        captions = caption_colours()
        caption = sum(1 for p in strip if any(e2e.close_to(p, c) for c in captions))
        picture = sum(1 for p in strip if p in PICTURE_COLOURS)
        self.assertGreater(caption, len(strip) // 2,
                           "the caption is not drawn: %d of %d pixels in its colour" % (
                               caption, len(strip)))
        self.assertLess(picture, len(strip) // 100,
                        "%d of %d pixels of the caption are the picture's" % (picture, len(strip)))
        self.settled_front()  # the front card texel-exact over the tiles

    def test_window_after_alt_enter_is_visible_with_its_caption_drawn(self):
        self.in_the_window()
        self.assert_a_window_a_user_can_use()
        self.press("Escape")
        self.expect_exit()

    def test_caption_shows_the_programs_own_icon(self):
        opaque = small_icon_opaque_pixels(e2e.EXE)
        self.assertGreater(len(opaque), SMALL_ICON * SMALL_ICON // 2)
        self.in_the_window()
        client, window = e2e.window_areas()
        if not e2e.wait_for(lambda: caption_icon_at(e2e.screenshot(), opaque, window, client)):
            self.fail("the caption does not show the program's %d-pixel icon; the screen: %s"
                      % (SMALL_ICON, e2e.save_screen(self.id().split(".", 1)[1])))
        self.press("Escape")
        self.expect_exit()

    def test_dragging_the_caption_moves_the_window(self):
        self.in_the_window()
        (left, top, _, _), (w_left, w_top, _, _) = e2e.window_areas()
        e2e.drag(left + 100, (w_top + top) // 2, 60, 40)
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas()[1][:2] == (w_left + 60, w_top + 40)),
                        "the window did not follow its caption: %s" % (e2e.window_areas(),))
        self.settled_front()  # the front card texel-exact over the tiles

    def test_close_box_ends_the_run(self):
        self.in_the_window()
        lines = e2e.wait_for(lambda: e2e.run_probe("close-box"))
        self.assertTrue(lines, "no close box on the caption")
        x, y = lines[0].split("\t")
        e2e.xdotool("mousemove", x, y, "click", "1")
        self.expect_exit()

    def test_moved_window_comes_back_where_it_was_left(self):
        self.in_the_window()
        self.assertIsNotNone(e2e.run_probe("move", "100", "80"), "the probe could not move it")
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas()[1][:2] == (100, 80)))
        areas = e2e.window_areas()
        self.switch(full_screen=True)
        self.switch(full_screen=False)
        self.assertEqual(e2e.window_areas(), areas)
        self.assert_a_window_a_user_can_use()

    def switch_display(self, width, height):
        self.assertIsNotNone(e2e.run_probe("display", str(width), str(height)),
                             "the display was not switched to %d x %d" % (width, height))
        self.assertTrue(e2e.wait_for(lambda: desktop_size() == (width, height)),
                        "the desktop is %s" % (desktop_size(),))

    def test_whole_picture_stays_on_a_display_switched_to_800_by_600(self):
        self.in_the_window()
        self.addCleanup(lambda: e2e.run_probe("display", *map(str, DESKTOP)))
        self.switch_display(800, 600)

        def on_the_screen():
            (left, top, width, height), (w_left, w_top, w_right, w_bottom) = e2e.window_areas()
            return (0 <= w_left and 0 <= w_top and w_right <= 800 and w_bottom <= 600 and
                    (width, height) == (e2e.PICTURE_W, e2e.PICTURE_H))
        self.assertTrue(e2e.wait_for(on_the_screen), "off the screen: %s" % (e2e.window_areas(),))
        self.assert_front_texel_exact(self.settled_front())
        self.assertIsNotNone(e2e.background_shift(self.screen()), "the tiles are not all there")
        self.press("Escape")
        self.expect_exit()

    # The fault-injecting d3d9.dll over the runtime under test: the device
    # goes into the window by itself.
    def comes_back_in_a_window_after(self, faults):
        self.start(faults=faults)
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(False), 30.0),
                        "not in the window: desktop %s, window %s, calls %s" % (
                            desktop_size(), e2e.window_areas(), self.calls.lines()[-6:]))
        self.assert_a_window_a_user_can_use()
        self.press("Right")
        self.wait_front(1)
        self.press("Escape")
        self.expect_exit()

    def test_window_after_a_refused_full_screen_reset_is_one_a_user_can_use(self):
        self.comes_back_in_a_window_after("lose-at-present=50,refuse-fullscreen-reset")

    def test_window_of_a_new_device_made_in_it_is_one_a_user_can_use(self):
        self.comes_back_in_a_window_after(
            "driver-error-from-present=50,refuse-fullscreen-create-device=2")

    # Another program switches the display while the carousel is full
    # screen: the runtimes report no loss; the carousel takes its mode back.
    def test_full_screen_takes_its_mode_back_from_another_program(self):
        self.started()
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)), "did not start full screen")
        self.addCleanup(lambda: e2e.run_probe("display", *map(str, DESKTOP)))
        self.assertIsNotNone(e2e.run_probe("display", "800", "600"),
                             "the display was not switched to 800 x 600")
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)),
                        "not full screen at 640 x 480 again: desktop %s, window %s" % (
                            desktop_size(), e2e.window_areas()))
        self.settled_front()  # the front card texel-exact over the tiles
        self.assertIsNotNone(e2e.background_shift(self.screen()), "the tiles are not all there")
        self.assertEqual(self.program.message_boxes(), [])
        self.press("Escape")
        self.expect_exit()

    # Another program in front: the desktop has its own mode while the
    # carousel is away, whichever runtime; back, full screen at 640 x 480,
    # where the animation has got to.
    def test_the_desktop_has_its_mode_while_another_program_is_in_front(self):
        self.started()
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)), "did not start full screen")
        self.press("Right")
        self.wait_front(1)
        notepad = e2e.Program(self.folder, r"C:\windows\system32\notepad.exe")
        self.others.append(notepad)
        self.assertTrue(e2e.wait_for(notepad.has_window), "notepad did not appear")
        self.assertTrue(e2e.wait_for(lambda: desktop_size() == DESKTOP),
                        "the desktop is %s while the carousel is away" % (desktop_size(),))
        e2e.restore_carousel()
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)),
                        "not full screen at 640 x 480 again: desktop %s, window %s" % (
                            desktop_size(), e2e.window_areas()))
        self.assertEqual(self.front_at_rest(), 1)
        self.assert_front_texel_exact(1)
        self.press("Escape")
        self.expect_exit()

    # A display change that the window has to make way for, then the display
    # as it was: the window is back where the user left it.
    def test_window_comes_back_to_its_place_when_the_display_does(self):
        self.in_the_window()
        self.addCleanup(lambda: e2e.run_probe("display", *map(str, DESKTOP)))
        self.assertIsNotNone(e2e.run_probe("move", "300", "250"), "the probe could not move it")
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas()[1][:2] == (300, 250)))
        areas = e2e.window_areas()
        self.switch_display(800, 600)
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas()[1][2:] <= (800, 600)),
                        "off the screen: %s" % (e2e.window_areas(),))
        self.switch_display(*DESKTOP)
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas() == areas),
                        "%s, not where the user left it, %s" % (e2e.window_areas(), areas))
        self.assert_a_window_a_user_can_use()

    # A driver error in the window the user chose, moved where they wanted
    # it: the new device is made in the window, there.
    def test_new_device_after_a_driver_error_keeps_the_users_window(self):
        self.start(faults="driver-error-on-trigger")
        self.assertTrue(e2e.wait_for(lambda: self.in_mode(True)), "did not start full screen")
        self.switch(full_screen=False)
        self.assertIsNotNone(e2e.run_probe("move", "103", "80"), "the probe could not move it")
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas()[1][:2] == (103, 80)))
        areas = e2e.window_areas()
        self.pull_trigger()
        self.assertTrue(e2e.wait_for(lambda: self.calls.count("CreateDevice windowed=1 -> 0x0"), 30.0),
                        "no new device in the window: %s" % self.calls.lines()[-6:])
        self.assertEqual(self.calls.count("CreateDevice windowed=0"), 1, "full screen asked for again")
        self.assertTrue(e2e.wait_for(lambda: e2e.window_areas() == areas),
                        "%s, not where the user left it, %s" % (e2e.window_areas(), areas))
        self.assert_a_window_a_user_can_use()
        self.press("Escape")
        self.expect_exit()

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
