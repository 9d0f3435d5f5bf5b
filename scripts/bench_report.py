#!/usr/bin/env python3
"""Turns the benchmarks' samples into the table of figures, peers and targets.

    bench_report.py SAMPLES.jsonl --json OUT.json

SAMPLES.jsonl holds one JSON object per line, {"id", "unit", "samples"}, as
the benchmark executables print them; samples of the same id from several
runs are pooled. Every figure is the median of its samples with their minimum
and maximum; a ratio is a ratio of medians. Nothing here fails on a figure.
"""
import argparse
import json
import statistics
import sys
import textwrap

MIB = 1024 * 1024
# What a row's ratio is, unless the row says otherwise.
PLAIN_RATIO = "ours / against"
TABLE_WIDTH = 100


def read_series(path):
    series = {}
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if not line.startswith("{"):
                continue
            item = json.loads(line)
            entry = series.setdefault(item["id"], {"unit": item["unit"], "samples": []})
            entry["samples"].extend(item["samples"])
    return series


def summary(series, key, scale=1.0):
    entry = series.get(key)
    if not entry or not entry["samples"]:
        return None
    values = [v * scale for v in entry["samples"]]
    return {"median": statistics.median(values), "min": min(values), "max": max(values),
            "runs": len(values)}


class Report:
    def __init__(self, series):
        self.series = series
        self.rows = []

    def add(self, section, name, unit, ours, against, against_name, ratio, target, met, note="",
            ratio_of=PLAIN_RATIO):
        self.rows.append({"section": section, "figure": name, "unit": unit, "ours": ours,
                          "against": against, "against_name": against_name, "ratio": ratio,
                          "ratio_of": ratio_of, "target": target, "met": met, "note": note})

    def ratio_row(self, section, name, ours_id, peer_id, peer_name, limit, unit="ms",
                  at_least=False):
        ours, peer = summary(self.series, ours_id), summary(self.series, peer_id)
        ratio = ours["median"] / peer["median"] if ours and peer else None
        met = None if ratio is None else (ratio >= limit if at_least else ratio <= limit)
        target = (">= %g" if at_least else "<= %g") % limit
        self.add(section, name, unit, ours, peer, peer_name, ratio, target, met)

    def limit_row(self, section, name, ours, unit, limit, target):
        met = None if ours is None else ours["median"] < limit
        self.add(section, name, unit, ours, None, "", None, target, met)

    def peak_row(self, case, name, factor):
        ours = summary(self.series, case + ".peak.ours", 1 / MIB)
        picture = summary(self.series, case + ".picture", 1 / MIB)
        file = summary(self.series, case + ".file", 1 / MIB)
        if not (ours and picture and file):
            return self.add("memory", name, "MiB", ours, None, "", None, "", None)
        ratio = (ours["median"] - file["median"]) / picture["median"]
        self.add("memory", name, "MiB", ours, picture, "picture", ratio, "<= %g" % factor,
                 ratio <= factor, "file %.1f MiB" % file["median"],
                 "(ours - file) / against: the memory beyond the file's own, per byte of picture")

    def slack_row(self, case, name, limit_mib):
        ours = summary(self.series, case + ".peak.ours", 1 / MIB)
        picture = summary(self.series, case + ".picture", 1 / MIB)
        if not (ours and picture):
            return self.add("memory", name, "MiB", ours, None, "", None, "", None)
        over = ours["median"] - picture["median"]
        self.add("memory", name, "MiB", ours, picture, "picture", over, "<= %g MiB" % limit_mib,
                 over <= limit_mib, ratio_of="ours - against, in MiB: the peak beyond the picture")

    def info_row(self, section, name, key, unit, scale=1.0, note=""):
        self.add(section, name, unit, summary(self.series, key, scale), None, "", None, "", None,
                 note)


def build(series):
    r = Report(series)
    for case, label in (("bmp24", "BMP 24 bpp"), ("bmp8", "BMP 8 bpp"), ("rle8", "BMP RLE8")):
        if case != "rle8":
            r.ratio_row("image", label + " to 32 bpp vs stb_image", case + ".ours",
                        case + ".stb", "stb_image", 1.0)
        r.ratio_row("image", label + " to 32 bpp vs copy to new memory", case + ".ours",
                    case + ".copy", "memcpy (new)", 3.0)
    r.info_row("image", "copy of 64 MiB into warm memory", "bmp24.copy_warm", "ms",
               note="first touch of new pages costs the difference")
    r.ratio_row("image", "JPEG colour to 32 bpp vs libjpeg-turbo", "jpeg_colour.ours",
                "jpeg_colour.libjpeg", "libjpeg-turbo", 1.05)
    r.ratio_row("image", "JPEG colour to 32 bpp vs libjpeg-turbo straight to 32 bpp",
                "jpeg_colour.ours", "jpeg_colour.libjpeg32", "libjpeg-turbo BGRX", 1.05)
    r.ratio_row("image", "JPEG grey to 32 bpp vs libjpeg-turbo", "jpeg_grey.ours",
                "jpeg_grey.libjpeg", "libjpeg-turbo", 1.05)
    r.ratio_row("image", "small BMP set to 32 bpp vs stb_image", "small_bmp.ours",
                "small_bmp.stb", "stb_image", 1.0)
    r.ratio_row("image", "small BMP set to 32 bpp under Wine vs stb_image",
                "small_bmp_windows.ours", "small_bmp_windows.stb", "stb_image", 1.0)
    r.info_row("image", "small RLE4 and RLE8 set to 32 bpp", "small_bmp_rle.ours", "ms",
               note="stb_image reads no RLE")
    r.ratio_row("image", "JPEG grey to 32 bpp vs libjpeg-turbo widened to 32 bpp",
                "jpeg_grey.ours", "jpeg_grey.libjpeg32", "libjpeg-turbo + palette", 1.05)
    for case, label in (("wide32_masks", "66-byte BMP, 32 bpp masks, 2^28 x 1, no pixel data"),
                        ("wide24", "54-byte BMP, 24 bpp, 2^28 x 1, no pixel data"),
                        ("rle8_long_tail", "RLE8 256 x 256 with 64 MiB after its end")):
        r.slack_row(case, "peak memory, " + label, 1.0)
    r.info_row("memory", "system reads, 256-colour BMP of 65 KiB", "palette_bmp.reads", "calls")
    for case, label, factor in (("bmp24", "BMP 24 bpp", 1.1), ("bmp8", "BMP 8 bpp", 1.1),
                                ("rle8", "BMP RLE8", 1.1), ("jpeg_colour", "JPEG colour", 2.0),
                                ("jpeg_grey", "JPEG grey", 2.0)):
        r.peak_row(case, "peak memory, " + label, factor)
    for case, peer in (("bmp24", "stb"), ("bmp8", "stb"), ("jpeg_colour", "libjpeg"),
                       ("jpeg_grey", "libjpeg")):
        r.info_row("memory", "peak memory, %s, %s" % (case, "stb_image" if peer == "stb"
                                                      else "libjpeg-turbo alone"),
                   "%s.peak.%s" % (case, peer), "MiB", 1 / MIB)

    r.limit_row("frame", "RenderFrame on a null device", summary(series, "frame.logic"), "ns",
                20000, "< 20000 ns")
    r.ratio_row("frame", "whole frame on TD3DDevice vs its Direct3D calls replayed",
                "frame.d3d9", "frame.d3d9_peer", "replayed calls", 1.05)
    frame = summary(series, "frame.d3d9")
    empty = summary(series, "frame.d3d9_empty")
    r.add("frame", "whole frame on TD3DDevice vs clear + present only", "ms", frame, empty,
          "clear + present", frame["median"] / empty["median"] if frame and empty else None,
          "", None)
    tick = {"median": 10.0, "min": 10.0, "max": 10.0, "runs": 1}
    share = frame["median"] / tick["median"] if frame else None
    r.add("frame", "whole frame, share of the 10 ms tick", "ms", frame, tick, "tick 10 ms", share,
          "", None, "information")

    r.ratio_row("pacing", "ticks/s reaching RenderFrame vs empty 10 ms TTimer",
                "pacing.program", "pacing.empty_timer", "empty timer", 0.97, "ticks/s",
                at_least=True)
    r.ratio_row("start-up", "process start to first frame vs minimal D3D9 program",
                "startup.program", "startup.minimal", "minimal program", 1.1)
    r.ratio_row("start-up", "process start to first frame vs minimal textured D3D9 program",
                "startup.program", "startup.textured_peer.levels0.total",
                "minimal program with two textures and a drawn frame", 1.1)
    for step, label in STARTUP_STEPS:
        r.info_row("start-up steps", label, "startup.stage." + step, "ms")
    r.info_row("start-up steps", "all steps (the run timed step by step)", "startup.staged", "ms")
    for step, label in PEER_STEPS:
        r.info_row("start-up steps, minimal program", label, "startup.peer." + step, "ms")
    for levels in ("0", "1"):
        for step, label in TEXTURED_PEER_STEPS:
            r.info_row("start-up steps, minimal textured program, mipmap levels " + levels, label,
                       "startup.textured_peer.levels%s.%s" % (levels, step), "ms")
    return r.rows


# The start-up's steps in the order they happen, as the benchmarks name them.
STARTUP_STEPS = (
    ("process", "process start to main (loader, runtime)"),
    ("application", "application object"),
    ("form", "form and its window"),
    ("show", "showing the form, up to FormShow"),
    ("direct3d", "Direct3DCreate9"),
    ("device", "device: CreateDevice, states, first clear and present"),
    ("sheet_read", "cardring.bmp read to 32 bpp"),
    ("sheet_texture", "cardring.bmp texture made (NewTexture)"),
    ("sheet_write", "cardring.bmp texture written (WritePixels)"),
    ("back_read", "back.bmp read to 32 bpp"),
    ("back_texture", "back.bmp texture made (NewTexture)"),
    ("back_write", "back.bmp texture written (WritePixels)"),
    ("show_rest", "rest of FormShow"),
    ("first_tick_wait", "message loop up to the first tick"),
    ("first_frame", "first frame, RenderFrame to the end of Flip"),
)
PEER_STEPS = (
    ("process", "process start to main"),
    ("window", "window"),
    ("direct3d", "Direct3DCreate9"),
    ("device", "CreateDevice"),
    ("present", "clear and present"),
)
TEXTURED_PEER_STEPS = (
    ("window_and_device", "window, Direct3D, device, clear and present"),
    ("textures_made", "two managed textures made"),
    ("first_texture_written", "first texture locked, written, unlocked"),
    ("second_texture_written", "second texture locked, written, unlocked"),
    ("first_frame", "states, two quads, present"),
)


def number(value):
    return "%.0f" % value if abs(value) >= 10000 else "%.4g" % value


def spread(s):
    if not s:
        return "-"
    return "%s [%s-%s]" % (number(s["median"]), number(s["min"]), number(s["max"]))


def ratio_marks(rows):
    """A letter for each kind of ratio other than ours / against, in order of appearance."""
    marks = {}
    for row in rows:
        if row["ratio"] is not None and row["ratio_of"] != PLAIN_RATIO:
            marks.setdefault(row["ratio_of"], "abcdefghij"[len(marks)])
    return marks


def table_cells(row, marks):
    ratio = "-"
    if row["ratio"] is not None:
        mark = marks.get(row["ratio_of"])
        ratio = "%.3f" % row["ratio"] + (" " + mark if mark else "")
    against = number(row["against"]["median"]) if row["against"] else "-"
    met = {True: "yes", False: "NO", None: ""}[row["met"]]
    return (row["unit"], spread(row["ours"]), against, ratio, row["target"] or "-", met)


def print_table(rows, out):
    """One line a figure within TABLE_WIDTH columns, long figure names wrapped; the
    peers' names are in the figures', their spread and run counts in the JSON."""
    head = ("Figure", "Unit", "Ours median [min-max]", "Against", "Ratio", "Target", "Met")
    marks = ratio_marks(rows)
    body = [table_cells(row, marks) for row in rows]
    widths = [max(len(line[i]) for line in [head[1:]] + body) for i in range(len(head) - 1)]
    figure_width = max(30, TABLE_WIDTH - sum(widths) - 2 * len(widths))
    fmt = "  ".join(["%%-%ds" % figure_width] + ["%%-%ds" % w for w in widths])

    def line(*cells):
        print((fmt % cells).rstrip(), file=out)

    line(*head)
    line(*("-" * w for w in [figure_width] + widths))
    section = None
    for row, cells in zip(rows, body):
        if row["section"] != section:
            section = row["section"]
            print("[%s]" % section, file=out)
        figure = row["figure"] + (" (%s)" % row["note"] if row["note"] else "")
        wrapped = textwrap.wrap(figure, figure_width, subsequent_indent="  ",
                                break_on_hyphens=False)
        line(wrapped[0], *cells)
        for more in wrapped[1:]:
            print(more, file=out)
    print("\nOurs and Against: medians of the runs; Ratio: %s, of the medians," % PLAIN_RATIO,
          file=out)
    print("except where marked:", file=out)
    for ratio_of, mark in marks.items():
        print(textwrap.fill(ratio_of, TABLE_WIDTH, initial_indent="  %s: " % mark,
                            subsequent_indent="     "), file=out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("samples")
    parser.add_argument("--json", required=True)
    args = parser.parse_args()
    series = read_series(args.samples)
    rows = build(series)
    print_table(rows, sys.stdout)
    with open(args.json, "w") as out:
        json.dump({"figures": rows, "series": series}, out, indent=2)
    print("\nwrote %s" % args.json)


if __name__ == "__main__":
    main()
