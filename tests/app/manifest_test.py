#!/usr/bin/env python3
"""The program's application manifest, read out of the built executable's
resources (by tests/support/pe_resources.py): the bytes of the source file,
well-formed XML, and saying what the program relies on (DPI awareness per
monitor with the system-wide fallback, the supported versions of Windows, no
elevation).
  manifest_test.py EXE MANIFEST [unittest args]
MANIFEST is the source file the build embeds (app/Project1.manifest).
"""
import os
import sys
import unittest
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pe_resources import RT_MANIFEST, PeImage  # noqa: E402

EXE = MANIFEST = None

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
