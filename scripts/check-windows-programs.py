#!/usr/bin/python3
"""Checks what a Windows program carries, read with pefile (an independent PE reader):
  - a version resource in Russian (0419) and English (0409), each with the product, its
    version, the company, the copyright and a description;
  - an icon of 16, 24, 32, 48, 64, 128 and 256 pixels;
  - an application manifest: Windows 10 and 11 as supported systems, per-monitor DPI
    awareness (v2), and the execution level (asInvoker, or requireAdministrator with --admin).
    check-windows-programs.py --version VERSION [--admin] FILE.exe...
Prints every shortcoming and exits 1 when there is one."""
import argparse
import sys
import xml.etree.ElementTree as ElementTree

import pefile

ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
VERSION_KEYS = ("ProductName", "ProductVersion", "FileVersion", "CompanyName", "LegalCopyright",
                "FileDescription")
# By language; the code page after it is 04b0 (UTF-16) in ours, the ANSI one in NSIS's.
LANGUAGES = {"0419": "Russian", "0409": "English"}


def resource(pe, kind):
    """The data of the first resource of a kind, or None."""
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id == kind:
            language = entry.directory.entries[0].directory.entries[0]
            return pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
    return None


def version_problems(pe, version):
    tables = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                tables[table.LangID.decode().lower()[:4]] = {
                    k.decode(): v.decode() for k, v in table.entries.items()}
    problems = []
    for lang, language in LANGUAGES.items():
        table = tables.get(lang)
        if table is None:
            problems.append(f"no {language} version texts")
            continue
        problems += [f"{language} version texts have no {key}" for key in VERSION_KEYS
                     if not table.get(key)]
        for key in ("ProductVersion", "FileVersion"):
            if table.get(key) and table[key] != version:
                problems.append(f"{language} {key} is {table[key]}, not {version}")
    return problems


def icon_problems(pe):
    group = resource(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    if group is None:
        return ["no icon"]
    count = int.from_bytes(group[4:6], "little")
    # GRPICONDIRENTRY: width, height (0 is 256), colours, reserved, planes, bits, bytes, id.
    sizes = sorted(group[6 + 14 * i] or 256 for i in range(count))
    return [] if sizes == ICON_SIZES else [f"icon sizes {sizes}, not {ICON_SIZES}"]


def manifest_problems(pe, level):
    data = resource(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    if data is None:
        return ["no application manifest"]
    root = ElementTree.fromstring(data)
    local = {e.tag.split("}")[-1]: e for e in root.iter()}
    found = {e.get("Id", "").lower() for e in root.iter() if e.tag.endswith("}supportedOS")}
    problems = []
    if WINDOWS_10 not in found:
        problems.append("the manifest names no Windows 10 and 11")
    awareness = local.get("dpiAwareness")
    if awareness is None or "permonitorv2" not in awareness.text.lower():
        problems.append("the manifest asks for no per-monitor DPI awareness (v2)")
    asked = local.get("requestedExecutionLevel")
    if asked is None or asked.get("level") != level:
        problems.append(f"the manifest's execution level is not {level}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--admin", action="store_true")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    level = "requireAdministrator" if args.admin else "asInvoker"
    failed = False
    for path in args.files:
        pe = pefile.PE(path)
        problems = version_problems(pe, args.version) + icon_problems(pe) + \
            manifest_problems(pe, level)
        for problem in problems:
            print(f"check-windows-programs: {path}: {problem}", file=sys.stderr)
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
