#!/usr/bin/env python3
"""The program as a user meets it: started under Wine on the test display,
driven with real key presses, judged from screenshots.

Run by ctest inside the test environment (its own 640 x 480 Xvfb and a
running wineserver), once per Direct3D 9 runtime:
  carousel_e2e.py WINE_RUN EXE PROBE RUNTIME FAULTS_RUN FAULTS_EXE [unittest args]
  carousel_e2e.py --list CLASS   the cases of CLASS, inherited ones too
(and so every script that imports this one and calls its main()).
RUNTIME is "wine" for Wine's own d3d9, "dxvk" for the d3d9.dll beside EXE
(WINE_RUN then prefers it to Wine's own). FAULTS_RUN and FAULTS_EXE run the
program on the fault-injecting d3d9.dll over the same runtime
(fault_d3d9/faults-run.in), for the cases that make Direct3D fail or count
its calls.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
from bmp_file import write_bmp  # noqa: E402

WINE_RUN = EXE = PROBE = RUNTIME = FAULTS_RUN = FAULTS_EXE = None

PICTURE_W, PICTURE_H = 640, 480  # the carousel's back buffer
CLEAR = (0x20, 0x00, 0x80)
TILE_W, TILE_H = 64, 48
FRONT_LEFT, FRONT_TOP = 190, 275  # the front cell covers 190..289 x 275..374
CLEAN_ROWS = 140                   # rows above every ring item
CELL = 100

# How far a screen pixel may be from the colour it stands for.
TOLERANCE = 1
# A sprite's last texel row and column (the front cell's, the tiles'), per
# runtime. DXVK biases its viewport by 1/128 pixel, so with linear filtering
# those texels pick up a little of their neighbours, at most 2 per channel;
# Wine's runtime draws them as exactly as every other texel.
SPRITE_EDGE_TOLERANCE = {"wine": TOLERANCE, "dxvk": 2}

PROBE_TIMEOUT = 10.0  # seconds for one look at the open message boxes
PROBE_TRIES = 3

# Frames after which what a key or a fault leads to has shown, or never
# will: a key reaches the window's queue at the program's next look at the X
# server, ahead of the next tick, and a step's swing lasts 6 ticks; the rest
# is room for a frame or two in flight. Counted in frames presented (the call
# log), not in seconds, so that a slow machine waits as many frames as a
# quick one.
FRAMES_TO_SHOW_IT = 30
PRESENTED = "Present -> 0x00000000"


# --- Test images -------------------------------------------------------------


def cell_texel(item, x, y):
    """Each cell has its own red; green and blue step by 2 per texel."""
    return (20 + 15 * item, 25 + 2 * x, 25 + 2 * y)


def sheet_pixel(x, y, first=0):
    """The sheet whose cells are items first, first + 1, ... (mod 15)."""
    return cell_texel(((y // CELL) * 5 + x // CELL + first) % 15, x % CELL, y % CELL)


def tile_texel(x, y):
    return (4 * x, 5 * y, 200)


def write_test_images(folder, sheet=True, back=True, first_item=0):
    """True writes the test image, False leaves the file out, bytes are
    written as the file's content. The sheet's first cell shows first_item."""
    draw_sheet = lambda p: write_bmp(p, 500, 300, lambda x, y: sheet_pixel(x, y, first_item))
    for name, wanted, draw in (("cardring.bmp", sheet, draw_sheet),
                               ("back.bmp", back, lambda p: write_bmp(p, TILE_W, TILE_H, tile_texel))):
        path = os.path.join(folder, name)
        if isinstance(wanted, bytes):
            with open(path, "wb") as f:
                f.write(wanted)
        elif wanted:
            draw(path)


# --- Screen ------------------------------------------------------------------

class Screen:
    """A screenshot, its pixels addressed from origin: (0, 0) for full
    screen, the client area's corner for a windowed carousel."""

    def __init__(self, data, width, origin=(0, 0)):
        self.data = data
        self.width = width
        self.origin = origin
        height = len(data) // (3 * width)
        self.holds_picture = (0 <= origin[0] <= width - PICTURE_W and
                              0 <= origin[1] <= height - PICTURE_H)

    def pixel(self, x, y):
        i = ((self.origin[1] + y) * self.width + self.origin[0] + x) * 3
        return tuple(self.data[i:i + 3])


def display_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                         text=True).stdout.split()
    return int(out[0]), int(out[1])


def screenshot(origin=(0, 0)):
    """The whole screen, its size read off the picture itself: the screen
    changes size when a monitor changes mode."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    # A binary PPM: "P6", width, height and the largest value, each followed by one blank.
    fields, start = [], 0
    while len(fields) < 4:
        end = start
        while data[end:end + 1].isspace():
            end += 1
        start = end
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[start:end])
        start = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[start + 1:]
    assert fields[0] == b"P6" and len(pixels) == width * height * 3, (fields, len(pixels))
    return Screen(pixels, width, origin)


def save_screen(name):
    """A PNG of the whole screen in the working directory (ctest's: the
    build's test folder), for a failure message to point at; its path."""
    path = os.path.abspath("screen-%s-%s.png" % (RUNTIME, name))
    subprocess.run(["import", "-window", "root", path], check=False, capture_output=True)
    return path


def blend(src, alpha, dst):
    return tuple(s * alpha / 255.0 + d * (255 - alpha) / 255.0 for s, d in zip(src, dst))


def close_to(a, b, tolerance=TOLERANCE):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def texel_tolerance(x, y, width, height):
    """The tolerance for texel (x, y) of a width x height sprite."""
    if x == width - 1 or y == height - 1:
        return SPRITE_EDGE_TOLERANCE[RUNTIME]
    return TOLERANCE


def shows_cell_texel(screen, item, x, y):
    """True when the front slot shows texel (x, y) of item's cell."""
    return close_to(screen.pixel(FRONT_LEFT + x, FRONT_TOP + y), cell_texel(item, x, y),
                    texel_tolerance(x, y, CELL, CELL))


def front_item(screen):
    """The item whose cell fills the front slot texel for texel, else None."""
    if not screen.holds_picture:
        return None
    r = screen.pixel(FRONT_LEFT, FRONT_TOP)[0]
    item = round((r - 20) / 15)
    if not 0 <= item < 15:
        return None
    for y in range(0, CELL, 3):
        for x in range(0, CELL, 3):
            if not shows_cell_texel(screen, item, x, y):
                return None
    return item


def shows_tiles(screen, sx, sy):
    """True when the clean rows show the tiles shifted by (sx, sy), blended at
    half opacity over the clear colour."""
    for y in range(0, CLEAN_ROWS, 7):
        for x in range(0, PICTURE_W, 5):
            tx, ty = (x + sx) % TILE_W, (y - sy) % TILE_H
            if not close_to(screen.pixel(x, y), blend(tile_texel(tx, ty), 128, CLEAR),
                            texel_tolerance(tx, ty, TILE_W, TILE_H)):
                return False
    return True


def background_shift(screen):
    """(FrameCount mod W, FrameCount mod H) read off the clean rows, or None
    when they are not the tiles. The shift is read off one pixel of the
    diagonal (i, i); of three in a row at least one is off the tiles' last
    texel row and column, which a runtime may draw less exactly. None too
    while the window lies off the screen (it is placed once set up)."""
    if not screen.holds_picture:
        return None
    for i in range(3):
        r, g, _ = screen.pixel(i, i)
        tx = round((r - CLEAR[0] * 127 / 255) * 255 / 128 / 4)
        ty = round((g - CLEAR[1] * 127 / 255) * 255 / 128 / 5)
        sx, sy = (tx - i) % TILE_W, (i - ty) % TILE_H
        if shows_tiles(screen, sx, sy):
            return sx, sy
    return None


def only_clear_colour(screen, rows):
    return screen.holds_picture and all(close_to(screen.pixel(x, y), CLEAR) for y in rows for x in range(0, PICTURE_W, 9))


# --- The program -------------------------------------------------------------

# A loaded machine can hold the program back for seconds; the waits allow for
# it, and the checks that something stays as it was look at a frame at rest.
def wait_for(predicate, timeout=15.0, interval=0.2):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def run_probe(*action):
    """The probe's output lines (for the message boxes without an action, for
    the carousel's window with one), or None when it failed or did not answer
    in time."""
    try:
        done = subprocess.run([WINE_RUN, PROBE, *action], capture_output=True, text=True,
                              timeout=PROBE_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None
    return done.stdout.splitlines() if done.returncode == 0 else None


def takes_keys(window_class, caption):
    """True when the foreground window is of that class and caption and holds
    the keyboard focus, and the X server sends it the keys: a key pressed
    now reaches it."""
    if run_probe("keys") != ["%s\t%s" % (window_class, caption)]:
        return False
    return x_keys_go_to(caption)


def x_keys_go_to(caption):
    """True when the X server sends a key pressed now to the window of that
    caption: it has the input focus, or the focus follows the pointer (as
    Wine leaves it without a window manager: PointerRoot, which xdotool
    tells as window 1) and the pointer is on it."""
    focus = subprocess.run(["xdotool", "getwindowfocus", "-f"], capture_output=True, text=True)
    if focus.returncode != 0:
        return False
    if focus.stdout.strip() != "1":
        name = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                              capture_output=True, text=True)
        return name.returncode == 0 and name.stdout.strip() == caption
    pointer = xdotool_fields("getmouselocation", "--shell")
    windows = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(caption)],
                             capture_output=True, text=True).stdout.split()
    for window in windows:
        # A top-level window, where the focus follows the pointer: its
        # geometry is the X server's.
        place = xdotool_fields("getwindowgeometry", "--shell", window)
        if all(key in place for key in ("X", "Y", "WIDTH", "HEIGHT")) and \
                0 <= pointer.get("X", -1) - place["X"] < place["WIDTH"] and \
                0 <= pointer.get("Y", -1) - place["Y"] < place["HEIGHT"]:
            return True
    return False


def xdotool_fields(*args):
    """The NAME=number lines xdotool prints with --shell, as a dict."""
    shown = subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout
    fields = {}
    for line in shown.splitlines():
        name, _, value = line.partition("=")
        if value.lstrip("-").isdigit():
            fields[name] = int(value)
    return fields


def window_areas():
    """The carousel's client area on the screen, (left, top, width, height),
    and its whole window, (left, top, right, bottom)."""
    lines = wait_for(lambda: run_probe("client"))
    if not lines or len(lines) != 2:
        raise AssertionError("the probe found no carousel window")
    return tuple(tuple(int(v) for v in line.split("\t")) for line in lines)


def client_screenshot():
    """A screenshot addressed from the carousel's client area, wherever its
    window is: asked at every look, as the window moves while the program
    sets up or changes mode."""
    (left, top, _, _), _ = window_areas()
    return screenshot((left, top))


def restore_carousel():
    """What a click on the carousel's taskbar button does: its window restored
    and made the foreground window."""
    if run_probe("restore") is None:
        raise AssertionError("the probe could not bring the carousel's window back")
    # A click gives it the X server's keyboard too, and puts it on top there,
    # which without a window manager nothing else does: a window another
    # program mapped late (a Notepad still starting) stays above it in X's
    # stacking though Wine has the carousel in front.
    subprocess.run(["xdotool", "search", "--name", "^Form1$", "windowraise", "windowfocus"],
                   capture_output=True)


class WindowState:
    """What the window system holds of the carousel's window (window_probe
    state): its styles, and whether it is visible, minimised, the foreground
    window, its thread's active window and the one with the keyboard."""

    WS_CAPTION, WS_POPUP = 0x00C00000, 0x80000000

    def __init__(self, line):
        fields = line.split("\t")
        self.style, self.ex_style = int(fields[0], 16), int(fields[1], 16)
        (self.visible, self.minimised, self.foreground, self.active,
         self.focus) = (field == "1" for field in fields[2:7])

    def framed(self):
        return self.style & self.WS_CAPTION == self.WS_CAPTION and not self.style & self.WS_POPUP

    def in_front_with_the_keyboard(self):
        return self.visible and not self.minimised and self.foreground and self.active and self.focus

    def __repr__(self):
        return "style %08x ex %08x visible %d minimised %d foreground %d active %d focus %d" % (
            self.style, self.ex_style, self.visible, self.minimised, self.foreground, self.active,
            self.focus)


def window_state():
    lines = wait_for(lambda: run_probe("state"))
    if not lines:
        raise AssertionError("the probe found no carousel window")
    return WindowState(lines[0])


class Loops:
    """Which of the system's loops the carousel's window thread is in
    (window_probe loops): a menu tracked (the window menu among them), and
    the move and size loop."""

    def __init__(self, line):
        self.menu, self.window_menu, self.move_or_size = (field == "1" for field in line.split("\t"))

    def __repr__(self):
        return "menu %d window menu %d move or size %d" % (self.menu, self.window_menu,
                                                           self.move_or_size)


def loops():
    lines = wait_for(lambda: run_probe("loops"))
    if not lines:
        raise AssertionError("the probe found no carousel window")
    return Loops(lines[0])


def x_window_place():
    """Where the X server has the carousel's window, as xdotool tells it
    (this one counts a window's offset in its parent twice): it changes once
    the X server has moved the window. None where there is no such window."""
    fields = xdotool_fields("search", "--name", "^Form1$", "getwindowgeometry", "--shell")
    if "X" not in fields or "Y" not in fields:
        return None
    return fields["X"], fields["Y"]


def drag(x, y, dx, dy):
    """A drag of the mouse by (dx, dy) from (x, y), in the X server's
    coordinates, through the system's move loop, which moves the window: the
    button pressed there; the one motion once the loop runs, so that it is
    read inside the loop however late the program reads its input; the
    button let go once the X server has the window where the motion took it,
    and the loop over. In a virtual desktop Wine places a button's event from
    the corner it has for the window: a release the X server made before the
    window got there would count the motion twice."""
    place = x_window_place()
    xdotool("mousemove", "--sync", str(x), str(y))
    xdotool("mousedown", "1")
    if not wait_for(lambda: loops().move_or_size):
        xdotool("mouseup", "1")
        raise AssertionError("the press did not start the move loop: %s" % loops())
    xdotool("mousemove", "--sync", str(x + dx), str(y + dy))
    moved = wait_for(lambda: x_window_place() != place)
    xdotool("mouseup", "1")
    if not moved:
        raise AssertionError("the window did not move in the X server: %s" % (place,))
    if not wait_for(lambda: not loops().move_or_size):
        raise AssertionError("the move loop did not end: %s" % loops())


def monitors():
    """Each monitor of the desktop as Windows has it: [((left, top, right,
    bottom), primary)], the primary first where Windows lists it so."""
    lines = wait_for(lambda: run_probe("monitors"))
    if not lines:
        raise AssertionError("the probe could not list the monitors")
    found = []
    for line in lines:
        fields = [int(v) for v in line.split("\t")]
        found.append((tuple(fields[:4]), fields[4] == 1))
    return found


def adapter_monitors():
    """The monitor each Direct3D adapter drives, as the runtime under test
    reports it: [(left, top, right, bottom)] by adapter. Under DXVK the probe
    beside its d3d9.dll answers, so that the same d3d9.dll as the program's
    does."""
    probe = PROBE if RUNTIME == "wine" else os.path.join(os.path.dirname(EXE), "window_probe.exe")
    done = subprocess.run([WINE_RUN, probe, "adapters"], capture_output=True, text=True,
                          timeout=PROBE_TIMEOUT)
    if done.returncode != 0 or not done.stdout.strip():
        raise AssertionError("the probe could not list the adapters: %s" % done.stderr[-500:])
    return [tuple(int(v) for v in line.split("\t")[1:5]) for line in done.stdout.splitlines()]


class CallLog:
    """The calls the fault-injecting d3d9.dll logs, one a line, in a file of
    the test's folder ("Present -> 0x00000000", "Reset windowed=1 -> ...")."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "d3d9-calls.log")

    def windows_path(self):
        return "Z:" + self.path  # Wine's Z: is the Linux root

    def lines(self):
        try:
            with open(self.path) as f:
                return [line.strip() for line in f]
        except FileNotFoundError:
            return []

    def count(self, prefix):
        return sum(1 for line in self.lines() if line.startswith(prefix))


class Program:
    """Project1.exe started in a folder of its own, away from the executable;
    what it writes to stderr goes to a nameless temporary file, kept until
    stop(). With faults (a CAROUSEL_D3D9_FAULTS value, "" for none), it runs
    on the fault-injecting d3d9.dll, which logs its calls to log and takes
    the file trigger_path() names, in folder, for its trigger.

    The carousel's exit code is the one Windows records, which a probe
    holding the process keeps (window_probe exit-code): Wine's server ends a
    process's Unix side with SIGKILL when it is still there about half a
    second after its last thread ended, as the libraries' exit handlers can
    make it on a loaded machine, and its exit status is then that signal's.
    The probe finds the process by a word on its command line, which the
    program does not read."""

    def __init__(self, folder, command=None, faults=None, log=None):
        env = dict(os.environ)
        if RUNTIME == "dxvk":
            env["DXVK_LOG_LEVEL"] = "info"  # names the runtime on stderr
        run, exe = WINE_RUN, command or EXE
        if faults is not None:
            run, exe = FAULTS_RUN, FAULTS_EXE
            env["CAROUSEL_D3D9_FAULTS"] = faults
            env["CAROUSEL_D3D9_LOG"] = log.windows_path()
            env["CAROUSEL_D3D9_TRIGGER"] = "Z:" + self.trigger_path(folder)
        self.stderr = tempfile.TemporaryFile()
        args, self.exit_watch = [run, exe], None
        if command is None:
            token = "e2e-run-" + uuid.uuid4().hex
            args.append(token)
            self.exit_watch = subprocess.Popen([WINE_RUN, PROBE, "exit-code", token],
                                               stdout=subprocess.PIPE,
                                               stderr=subprocess.DEVNULL, text=True)
        self.process = subprocess.Popen(args, cwd=folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)

    @staticmethod
    def trigger_path(folder):
        return os.path.join(folder, "d3d9-fault.trigger")

    def log(self):
        # pread leaves the offset the program writes at alone.
        fd = self.stderr.fileno()
        return os.pread(fd, os.fstat(fd).st_size, 0).decode(errors="replace")

    def has_window(self):
        found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)],
                               capture_output=True)
        return found.returncode == 0

    def message_boxes(self):
        """[caption, text] of every open message box. The probe starts once the
        program's window exists: started earlier, it was seen to hang."""
        if not wait_for(self.has_window):
            raise AssertionError("the program's window did not appear")
        for _ in range(PROBE_TRIES):
            lines = run_probe()
            if lines is not None:
                return [line.split("\t", 1) for line in lines if "\t" in line]
        raise AssertionError("the message-box probe did not answer in %d tries" % PROBE_TRIES)

    def wait_message_boxes(self, timeout=15.0):
        """The open message boxes, once there is one and each shows its text:
        a box is listed from the moment it exists, before it has its text."""
        def complete():
            boxes = self.message_boxes()
            return boxes if boxes and all(text for _, text in boxes) else None
        return wait_for(complete, timeout, 0.5)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if code == -signal.SIGKILL and self.exit_watch:
            recorded = self.windows_exit_code()
            if recorded is not None:
                print("Wine's server ended the program's Unix side after it exited with %d" %
                      recorded, file=sys.stderr)
                return recorded
        return code

    def windows_exit_code(self):
        """The exit code the probe saw Windows record, or None where it
        found no such process before the end."""
        try:
            out, _ = self.exit_watch.communicate(timeout=PROBE_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None
        lines = out.split()
        if len(lines) != 2 or lines[0] != "watching":
            return None
        return int(lines[1])

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        if self.exit_watch and self.exit_watch.poll() is None:
            self.exit_watch.kill()
            self.exit_watch.communicate()
        self.stderr.close()


class CarouselCase(unittest.TestCase):
    """A test of the program: its folder, the program started there, what it
    shows; the cases are its subclasses'."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="carousel-e2e-")
        self.program = None
        self.others = []  # further programs, stopped at the end

    def tearDown(self):
        for other in self.others:
            other.stop()
        if self.program:
            self.program.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def screen(self):
        """The screen as the carousel's picture lies on it: from its corner in
        full screen."""
        return screenshot()

    def screen_where_the_picture_is(self):
        """Screenshots addressed as screen() addresses one now, for as long as
        the picture stays where it is: quicker than screen() where that asks
        the window's place at every look."""
        origin = self.screen().origin
        return lambda: screenshot(origin)

    def start(self, sheet=True, back=True, faults=None):
        write_test_images(self.folder, sheet, back)
        self.calls = CallLog(self.folder)
        self.program = self.launch(self.folder, faults)
        return self.program

    def launch(self, folder, faults=None):
        program = Program(folder, faults=faults, log=CallLog(folder))
        # Without Direct3D the runtime is never loaded.
        if RUNTIME == "dxvk" and "no-direct3d" not in (faults or ""):
            self.assertTrue(wait_for(lambda: "DXVK: v" in program.log()),
                            "the program did not load DXVK's d3d9.dll")
        return program

    def started(self, **options):
        self.start(**options)
        self.assertIsNotNone(wait_for(lambda: front_item(self.screen()) is not None),
                             "the ring did not appear")

    def frames_presented(self):
        """Frames the call log shows presented: the program started on the
        fault-injecting d3d9.dll (faults="" for none)."""
        return self.calls.count(PRESENTED)

    def wait_frames(self, count=FRAMES_TO_SHOW_IT, since=None, timeout=60.0):
        """Until the log shows count more frames presented than since (a count
        taken before; now when None)."""
        start = self.frames_presented() if since is None else since
        self.assertTrue(wait_for(lambda: self.frames_presented() >= start + count, timeout),
                        "fewer than %d frames presented in %.0f s: %s" % (
                            count, timeout, self.calls.lines()[-6:]))

    def wait_front(self, item, timeout=15.0):
        self.assertTrue(wait_for(lambda: front_item(self.screen()) == item, timeout),
                        "item %d did not come to the front" % item)

    def press(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    def wait_for_the_keys(self):
        """Until the carousel's window holds the keyboard, and the frames
        after have passed: started, brought back or out of full screen, its
        picture may show before the keys are its, and a key that reaches no
        window, or one the program's last steps of a change cut short (the
        window menu), does nothing."""
        self.assertTrue(wait_for(lambda: takes_keys("CarouselForm", "Form1")),
                        "the carousel does not hold the keyboard: %s has it" % run_probe("keys"))
        self.wait_frames()

    def pull_trigger(self):
        """Fires the fault-injecting d3d9.dll's driver-error-on-trigger."""
        with open(Program.trigger_path(self.folder), "w"):
            pass

    def dismiss_message_box(self, caption):
        """Return on the open message box, once a key reaches it: a box is
        listed as soon as it exists, and a key pressed while Wine and the X
        server are still giving it the focus is lost."""
        if not wait_for(lambda: takes_keys("#32770", caption)):
            self.fail("the message box did not get the keyboard; the screen: %s"
                      % save_screen(self.id().split(".", 1)[1]))
        self.press("Return")

    def settled_front(self):
        """The item at the front once one look shows the whole picture as it
        belongs: the front card texel-exact over the tiles. For a few frames
        after the window or the device changed, Wine may still show the
        picture where the window was, or not yet whole."""
        def whole_picture():
            screen = self.screen()
            item = front_item(screen)
            if item is None or background_shift(screen) is None:
                return None
            return all(shows_cell_texel(screen, item, x, y)
                       for y in range(CELL) for x in range(CELL)) and (item,)
        found = wait_for(whole_picture)
        if not found:
            self.fail("the picture did not settle; the screen: %s" % (
                save_screen(self.id().split(".", 1)[1])))
        return found[0]

    def front_at_rest(self):
        """The item at the front of the next frame that shows one at rest."""
        items = []
        wait_for(lambda: items.append(front_item(self.screen())) or items[-1] is not None)
        return items[-1]

    def assert_front_texel_exact(self, item):
        screen = self.screen()
        self.assertTrue(all(shows_cell_texel(screen, item, x, y)
                            for y in range(CELL) for x in range(CELL)),
                        "the front card %d is not texel-exact" % item)

    def expect_exit(self, timeout=15.0):
        code = self.program.wait_exit(timeout)
        self.assertEqual(code, 0, "the program did not end with exit code 0")


class CarouselTest(CarouselCase):
    """What a user sees and does, wherever the carousel shows: the suites of
    other displays inherit these cases."""

    # Start-up picture.
    def test_front_cell_is_texel_exact_over_the_blended_tiles(self):
        self.started()
        screen = self.screen()
        self.assertEqual(front_item(screen), 0)
        for y in range(CELL):
            for x in range(CELL):
                self.assertTrue(shows_cell_texel(screen, 0, x, y),
                                (x, y, screen.pixel(FRONT_LEFT + x, FRONT_TOP + y)))
        self.assertIsNotNone(background_shift(screen), "the tiles are not where they belong")

    def test_background_scrolls_left_and_down_one_pixel_per_tick(self):
        self.started()
        # Screenshots alone, the window's place read once, follow one another
        # within a few ticks: 192 ticks (3 x 64 = 4 x 48) would look like none,
        # and asking the probe where the window is can take that long.
        look = self.screen_where_the_picture_is()
        first = background_shift(look())
        self.assertIsNotNone(first, "the tiles are not where they belong")
        readings = []
        wait_for(lambda: readings.append(background_shift(look())) or readings[-1] != first,
                 interval=0.05)
        second = readings[-1]
        self.assertIsNotNone(second, "the tiles are not where they belong after %s" % (first,))
        self.assertNotEqual(second, first, "the tiles did not move")
        dx = (second[0] - first[0]) % TILE_W
        dy = (second[1] - first[1]) % TILE_H
        # The same number of ticks on both axes: n = dx mod 64 = dy mod 48.
        ticks = [n for n in range(1, 192) if n % TILE_W == dx and n % TILE_H == dy]
        self.assertTrue(ticks, (first, second))

    # Steps.
    def test_arrows_turn_the_ring(self):
        self.started()
        self.press("Right")
        self.wait_front(1)
        self.press("Left")
        self.wait_front(0)
        self.press("Left")
        self.wait_front(14)

    def test_both_arrows_at_once_step_right(self):
        self.started(faults="")
        xdotool("keydown", "Right", "keydown", "Left")
        xdotool("keyup", "Right", "keyup", "Left")
        self.wait_front(1)
        self.wait_frames()  # a step left after the right one would have shown
        self.assertEqual(self.front_at_rest(), 1)

    # Closing.
    def test_escape_closes_on_release(self):
        self.started(faults="")
        xdotool("keydown", "Escape")
        self.wait_frames()  # the press has been handled by then
        self.assertTrue(self.program.running(), "closed on the press, not the release")
        xdotool("keyup", "Escape")
        self.expect_exit()

    def test_shift_escape_closes_too(self):
        self.started()
        self.press("shift+Escape")
        self.expect_exit()

    def test_other_keys_do_nothing(self):
        self.started(faults="")
        self.press("a", "space", "Return", "F1", "Up", "Down")
        self.wait_frames()
        self.assertTrue(self.program.running())
        self.assertEqual(self.front_at_rest(), 0)
        self.press("Escape")
        self.expect_exit()

    # The device taken away and given back.
    def comes_back_after(self, take_the_foreground):
        """The ring, gone while another program has the foreground, is texel-exact
        again once the carousel's window is brought back, and it still turns and
        closes."""
        self.started(faults="")  # the call log counts its frames
        take_the_foreground()
        restore_carousel()
        restored = time.monotonic()
        self.wait_front(0)
        # Seen within a second on an idle machine; the wait allows for a loaded one.
        print("ring back %.2f s after the window was restored" % (time.monotonic() - restored),
              file=sys.stderr)
        screen = self.screen()
        self.assertTrue(all(shows_cell_texel(screen, 0, x, y)
                            for y in range(CELL) for x in range(CELL)))
        self.wait_for_the_keys()
        self.press("Right")
        self.wait_front(1)
        self.press("Escape")
        self.expect_exit()

    def test_ring_comes_back_after_another_program_took_the_foreground(self):
        def notepad_in_front():
            # By its full path Wine runs it in the process started here, which stop() ends.
            full_screen = (display_size() == (PICTURE_W, PICTURE_H) and
                           not window_state().framed())
            notepad = Program(self.folder, r"C:\windows\system32\notepad.exe")
            self.others.append(notepad)
            self.assertTrue(wait_for(notepad.has_window), "notepad did not appear")
            self.assertTrue(wait_for(lambda: not window_state().foreground),
                            "notepad did not take the foreground")
            # Wine's runtime minimises a full-screen window that lost the
            # foreground, and its device is lost; DXVK keeps both as they
            # were, and gives nothing more to wait for.
            if RUNTIME == "wine" and full_screen:
                self.assertTrue(wait_for(lambda: window_state().minimised),
                                "the full-screen window was not minimised")
        self.comes_back_after(notepad_in_front)

    def test_ring_comes_back_after_a_second_copy_ran(self):
        def second_copy_run_and_closed():
            folder = os.path.join(self.folder, "second")
            os.mkdir(folder)
            write_test_images(folder, first_item=5)  # its front card tells it apart
            second = self.launch(folder)
            self.others.append(second)
            self.wait_front(5)
            self.press("Escape")
            self.assertEqual(second.wait_exit(15.0), 0, "the second copy did not end with 0")
        self.comes_back_after(second_copy_run_and_closed)

    # Images.
    def test_images_come_from_the_working_directory(self):
        # The executable's folder holds the demo images; the test ones must show.
        self.assertTrue(os.path.exists(os.path.join(os.path.dirname(EXE), "cardring.bmp")))
        self.started()
        self.assertIsNotNone(background_shift(self.screen()))

    def test_without_sheet_the_background_scrolls_alone(self):
        self.start(sheet=False)
        self.assertIsNotNone(wait_for(lambda: background_shift(self.screen())))
        screen = self.screen()
        self.assertIsNone(front_item(screen))
        self.assertEqual(self.program.message_boxes(), [])
        self.press("Escape")
        self.expect_exit()

    def test_invalid_sheet_reports_once_and_runs_without_textures(self):
        self.start(sheet=b"this is not a bitmap file at all")
        boxes = self.program.wait_message_boxes()
        self.assertEqual([text for _, text in boxes or []], ["Bitmap image is not valid"])
        self.assertTrue(self.program.running())
        self.dismiss_message_box(boxes[0][0])
        if not wait_for(lambda: only_clear_colour(self.screen(), range(0, 480, 11))):
            self.fail("expected the clear colour alone: no tiles, no ring; the screen: %s"
                      % save_screen(self.id().split(".", 1)[1]))
        self.assertEqual(self.program.message_boxes(), [])
        self.press("Escape")
        self.expect_exit()

    def test_without_back_the_ring_stands_on_the_clear_colour(self):
        self.started(back=False)
        screen = self.screen()
        self.assertTrue(only_clear_colour(screen, range(0, CLEAN_ROWS, 7)))
        self.press("Escape")
        self.expect_exit()


def list_cases(class_name):
    """The cases of a test class of the running script, its inherited ones
    among them, a line each: what CMake makes a test of."""
    cases = unittest.TestLoader().getTestCaseNames(getattr(sys.modules["__main__"], class_name))
    print("\n".join(cases))


def main():
    global WINE_RUN, EXE, PROBE, RUNTIME, FAULTS_RUN, FAULTS_EXE
    if sys.argv[1:2] == ["--list"]:
        list_cases(sys.argv[2])
        return
    WINE_RUN, EXE, PROBE, RUNTIME, FAULTS_RUN, FAULTS_EXE = sys.argv[1:7]
    if RUNTIME not in SPRITE_EDGE_TOLERANCE:
        sys.exit("unknown runtime %r: one of %s" % (RUNTIME, ", ".join(SPRITE_EDGE_TOLERANCE)))
    unittest.main(argv=[sys.argv[0]] + sys.argv[7:], verbosity=2)


if __name__ == "__main__":
    main()
