#!/usr/bin/env python3
"""The program's application manifest, read out of the built executable's
resources: the bytes of the source file, well-formed XML, and saying what the
program relies on (DPI awareness per monitor with the system-wide fallback,
the supported versions of Windows, no elevation).
  manifest_test.py EXE MANIFEST [unittest args]
MANIFEST is the source file the build embeds (app/Project1.manifest).
"""
import struct
import sys
import unittest
import xml.etree.ElementTree as ET

EXE = MANIFEST = None

RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  # Vista
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10 and 11
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


class PeImage:
    """Just enough of a PE file to find a resource by type and id."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable")
        pe, = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        sections, = struct.unpack_from("<H", data, pe + 6)
        optional_size, = struct.unpack_from("<H", data, pe + 20)
        optional = pe + 24
        magic, = struct.unpack_from("<H", data, optional)
        directories = optional + (112 if magic == 0x20B else 96)  # PE32+ or PE32
        self.resources, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((address, size, raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError("address 0x%x is in no section" % rva)

    def entry(self, directory_rva, wanted_id):
        """The entry of a resource directory with the given id, or None."""
        at = self.offset(directory_rva)
        names, ids = struct.unpack_from("<HH", self.data, at + 12)
        for i in range(names + ids):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            if wanted_id is None or name == wanted_id:
                return target
        return None

    def resource(self, type_id, resource_id):
        """The bytes of the first language of resource (type_id, resource_id), or None."""
        if not self.resources:
            return None
        level = self.entry(self.resources, type_id)
        for wanted in (resource_id, None):  # the id, then its first language
            if level is None or not level & 0x80000000:
                return None
            level = self.entry(self.resources + (level & 0x7FFFFFFF), wanted)
        if level is None or level & 0x80000000:
            return None
        rva, size = struct.unpack_from("<II", self.data, self.offset(self.resources + level))
        start = self.offset(rva)
        return self.data[start:start + size]


class ManifestTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(EXE, "rb") as f:
            cls.text = PeImage(f.read()).resource(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID)

    def root(self):
        self.assertIsNotNone(self.text, "no manifest resource in %s" % EXE)
        return ET.fromstring(self.text)  # raises on XML that is not well-formed

    def test_is_the_source_file_byte_for_byte(self):
        self.assertIsNotNone(self.text, "no manifest resource in %s" % EXE)
        with open(MANIFEST, "rb") as f:
            self.assertEqual(self.text, f.read())

    def test_is_well_formed_and_an_assembly(self):
        root = self.root()
        self.assertEqual(root.tag, ASM_V1 + "assembly")
        self.assertEqual(root.get("manifestVersion"), "1.0")
        self.assertTrue(self.text.startswith(b'<?xml version="1.0" encoding="UTF-8"'))

    def test_declares_itself_dpi_aware_per_monitor_with_the_system_fallback(self):
        settings = self.root().find(ASM_V3 + "application/" + ASM_V3 + "windowsSettings")
        self.assertIsNotNone(settings)
        self.assertEqual(settings.findtext(SETTINGS_2005 + "dpiAware").strip().lower(), "true/pm")
        awareness = [v.strip() for v in settings.findtext(SETTINGS_2016 + "dpiAwareness").split(",")]
        self.assertEqual(awareness, ["PerMonitorV2", "PerMonitor"])

    def test_names_every_supported_windows(self):
        found = {os.get("Id") for os in self.root().iter(COMPATIBILITY + "supportedOS")}
        self.assertEqual(found, SUPPORTED_OS)

    def test_runs_as_invoker(self):
        level = self.root().find(".//" + ASM_V3 + "requestedExecutionLevel")
        self.assertIsNotNone(level)
        self.assertEqual(level.get("level"), "asInvoker")


def main():
    global EXE, MANIFEST
    EXE, MANIFEST = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
