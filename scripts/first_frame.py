#!/usr/bin/env python3
"""Waits until the carousel's first frame is on the X display (DISPLAY), full
screen: the first card of FOLDER's cardring.bmp texel for texel in the front
place, and the rows above the ring FOLDER's back.bmp, blended at half opacity
over the clear colour. What the picture holds, and how exactly, is what the
end-to-end tests know of it (tests/e2e/carousel_e2e.py).

  first_frame.py FOLDER PID SECONDS SAVE.png

Ends with 0 once the frame is there. When it is not there after SECONDS, or
the program PID ends first, it prints one line saying what the screen showed
instead, writes that screen to SAVE.png and ends with 1.
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import carousel_e2e as e2e  # noqa: E402

e2e.RUNTIME = "wine"  # the runtime the scripts run the program on

BACK_ALPHA = 128  # the tiles' alpha over the clear colour


def read_image(path):
    """An image file's pixels, through ImageMagick, as a Screen addresses them."""
    width = subprocess.run(["identify", "-format", "%w", path], check=True,
                           capture_output=True, text=True).stdout
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout
    return e2e.Screen(data, int(width))


def height(image):
    return len(image.data) // (3 * image.width)


class FirstFrame:
    """The frame the program shows first, from the images it reads."""

    def __init__(self, folder):
        self.sheet = read_image(os.path.join(folder, "cardring.bmp"))
        tile = read_image(os.path.join(folder, "back.bmp"))
        self.tile_size = tile.width, height(tile)
        self.blended_tile = [[e2e.blend(tile.pixel(x, y), BACK_ALPHA, e2e.CLEAR)
                              for x in range(tile.width)] for y in range(height(tile))]

    def front_card_misses(self, screen):
        """The texels of the front place that are not the sheet's first card."""
        return sum(1 for y in range(e2e.CELL) for x in range(e2e.CELL)
                   if not e2e.close_to(screen.pixel(e2e.FRONT_LEFT + x, e2e.FRONT_TOP + y),
                                       self.sheet.pixel(x, y),
                                       e2e.texel_tolerance(x, y, e2e.CELL, e2e.CELL)))

    def tile_shift(self, screen):
        """The shift (sx, sy) by which the rows above the ring show the tile
        blended over the clear colour, or None. Every shift is a candidate at
        first; each pixel looked at keeps those that draw it."""
        w, h = self.tile_size
        shifts = [(sx, sy) for sy in range(h) for sx in range(w)]
        for y in range(0, e2e.CLEAN_ROWS, 7):
            for x in range(0, e2e.PICTURE_W, 5):
                seen = screen.pixel(x, y)

                def draws_it(shift):
                    tx, ty = (x + shift[0]) % w, (y - shift[1]) % h
                    return e2e.close_to(seen, self.blended_tile[ty][tx],
                                        e2e.texel_tolerance(tx, ty, w, h))
                shifts = [shift for shift in shifts if draws_it(shift)]
                if not shifts:
                    return None
        return shifts[0]

    def shown_on(self, screen):
        return (screen.holds_picture and self.front_card_misses(screen) == 0 and
                self.tile_shift(screen) is not None)

    def describe(self, screen):
        """What the screen shows in place of the frame, in a few words."""
        if not screen.holds_picture:
            return "the screen is %d x %d, smaller than the picture" % (screen.width,
                                                                         height(screen))
        colours = {screen.pixel(x, y) for y in range(0, height(screen), 4)
                   for x in range(0, screen.width, 4)}
        if len(colours) == 1:
            colour = colours.pop()
            name = {(0, 0, 0): " (black)", e2e.CLEAR: " (the clear colour alone)"}.get(colour, "")
            return "the screen is all %s%s" % (hex_colour(colour), name)
        seen = []
        misses = self.front_card_misses(screen)
        if misses:
            centre = screen.pixel(e2e.FRONT_LEFT + e2e.CELL // 2, e2e.FRONT_TOP + e2e.CELL // 2)
            seen.append("%d of the front place's %d pixels are not the first card of"
                        " cardring.bmp (%s at its centre)"
                        % (misses, e2e.CELL * e2e.CELL, hex_colour(centre)))
        if self.tile_shift(screen) is None:
            seen.append("the rows above the ring are not back.bmp blended over the clear"
                        " colour (%s at the top left)" % hex_colour(screen.pixel(0, 0)))
        return "; ".join(seen)


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def running(pid):
    """False once the process has ended, a zombie not yet waited for too."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


def save(screen, path):
    subprocess.run(["convert", "-size", "%dx%d" % (screen.width, height(screen)), "-depth", "8",
                    "rgb:-", path], input=screen.data, check=True)


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: %s FOLDER PID SECONDS SAVE.png" % sys.argv[0])
    folder, pid, seconds, saved = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
    name = os.path.basename(sys.argv[0])
    try:
        frame = FirstFrame(folder)
        looks = []

        def done():
            looks.append(e2e.screenshot())
            return frame.shown_on(looks[-1]) or not running(pid)
        e2e.wait_for(done, seconds)
        if frame.shown_on(looks[-1]):
            return 0
        save(looks[-1], saved)
    except subprocess.CalledProcessError as error:
        why = error.stderr or b""
        why = (why if isinstance(why, str) else why.decode(errors="replace")).strip()
        sys.exit("%s: '%s' failed: %s" % (name, " ".join(error.cmd), why or error))
    why = ("the program ended before it showed one" if not running(pid) else
           "none came within %g s" % seconds)
    print("%s: no carousel frame on the screen, %s: %s (that screen: %s)"
          % (name, why, frame.describe(looks[-1]), saved), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
