#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the release: the licence texts of the
libraries linked into Project1.exe, taken from the sources and licence files
the build used, with Windows line endings.

  third_party_notices.py --version V --libjpeg-source DIR
                         --mingw-copyright FILE --gcc-copyright FILE --out FILE
"""
import argparse
import fnmatch
import os
import re
import sys

IJG_ACKNOWLEDGEMENT = "This software is based in part on the work of the Independent JPEG Group."

# The MinGW-w64 parts linked into a program: the C runtime and winpthreads.
# Profiling support (-pg only) and the thread library's own tests are not.
MINGW_LINKED = ("mingw-w64-crt/*", "mingw-w64-libraries/winpthreads/*")
MINGW_NOT_LINKED = ("mingw-w64-crt/profile/*", "mingw-w64-libraries/winpthreads/tests_pthread/*")


class NoticeError(Exception):
    pass


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as error:
        raise NoticeError("cannot read %s: %s" % (path, error.strerror)) from None


def banner(title):
    return "%s\n%s\n" % (title, "=" * len(title))


def ijg_legal_issues(readme):
    """The LEGAL ISSUES section of libjpeg's README, heading included."""
    match = re.search(r"^LEGAL ISSUES\n=+\n.*?(?=^[A-Z][A-Z ]+\n=+\n)", readme, re.M | re.S)
    if not match:
        raise NoticeError("README.ijg has no LEGAL ISSUES section")
    return match.group(0).rstrip() + "\n"


def libjpeg_turbo_section(source):
    name = os.path.basename(os.path.normpath(source))
    return "\n".join((
        banner("libjpeg-turbo (%s)" % name),
        "Project1.exe reads JPEG files with libjpeg-turbo, linked into the program.",
        IJG_ACKNOWLEDGEMENT,
        "",
        "Its licences (LICENSE.md):",
        "",
        read_text(os.path.join(source, "LICENSE.md")).rstrip() + "\n",
        "From its README.ijg:",
        "",
        ijg_legal_issues(read_text(os.path.join(source, "README.ijg"))),
    ))


# --- Debian machine-readable copyright files ---------------------------------

def paragraphs(copyright_text):
    """Each paragraph as (fields, raw text); fields maps a name to its value."""
    result = []
    for raw in re.split(r"\n[ \t]*\n", copyright_text.strip("\n")):
        fields, name = {}, None
        for line in raw.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        result.append((fields, raw))
    return result


def patterns(fields):
    return fields.get("Files", "").split()


def is_linked(pattern):
    if pattern == "*":
        return True  # the project-wide licence
    inside = any(fnmatch.fnmatch(pattern, p) for p in MINGW_LINKED)
    return inside and not any(fnmatch.fnmatch(pattern, p) for p in MINGW_NOT_LINKED)


def licence_names(fields):
    first_line = fields.get("License", "").split("\n", 1)[0]
    return [n for n in re.split(r"\s+(?:and|or)\s+", first_line) if n]


def mingw_section(copyright_text):
    parts = paragraphs(copyright_text)
    standalone = {fields["License"].split("\n", 1)[0]: raw for fields, raw in parts
                  if "License" in fields and "Files" not in fields}
    chosen, wanted = [], []
    for fields, raw in parts:
        if any(is_linked(p) for p in patterns(fields)):
            chosen.append(raw)
            if "\n" not in fields.get("License", ""):
                wanted += [n for n in licence_names(fields) if n not in wanted]
    if not chosen:
        raise NoticeError("no MinGW-w64 runtime entries in the copyright file")
    missing = [n for n in wanted if n not in standalone]
    if missing:
        raise NoticeError("licence text missing from the copyright file: " + ", ".join(missing))
    return "\n".join((
        banner("MinGW-w64 runtime (C runtime and winpthreads)"),
        "Project1.exe is linked statically with the MinGW-w64 C runtime and its",
        "POSIX threads library, winpthreads. Their copyright and licence entries,",
        "from the MinGW-w64 copyright file of the build machine:",
        "",
        "\n\n".join(chosen + [standalone[n] for n in wanted]) + "\n",
    ))


def gcc_section(copyright_text):
    match = re.search(r"^GCC RUNTIME LIBRARY EXCEPTION\n.*?(?=\n\n\n|\Z)", copyright_text, re.M | re.S)
    if not match:
        raise NoticeError("the GCC copyright file has no GCC Runtime Library Exception")
    return "\n".join((
        banner("GCC runtime libraries (libgcc, libstdc++)"),
        "Project1.exe is linked statically with GCC's runtime libraries, which are",
        "licensed under the GNU General Public License version 3 with the GCC",
        "Runtime Library Exception, version 3.1. The exception lets a program",
        "compiled with GCC be conveyed under terms of its own choice and asks for",
        "no notice; its text is given here for reference.",
        "",
        match.group(0).rstrip() + "\n",
    ))


def notices(args):
    head = "\n".join((
        banner("Third-party notices for Sprite carousel %s" % args.version),
        "Project1.exe contains code from the libraries below. Their licences ask",
        "that these notices accompany the program. The program's own licence is",
        "in LICENSE.txt.",
        "",
    ))
    sections = (libjpeg_turbo_section(args.libjpeg_source),
                mingw_section(read_text(args.mingw_copyright)),
                gcc_section(read_text(args.gcc_copyright)))
    return head + "\n" + "\n\n".join(sections)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("--version", "--libjpeg-source", "--mingw-copyright", "--gcc-copyright", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    try:
        text = notices(args)
    except NoticeError as error:
        print("third_party_notices.py: " + str(error), file=sys.stderr)
        return 1
    with open(args.out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
