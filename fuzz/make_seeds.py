#!/usr/bin/python3
"""Writes the seed inputs of each fuzz target into SEEDS/<target>/, taken from the workbooks
of the shared corpus (when it stands beside the repository), the tests' fixtures, the example
and the committed regression inputs.

usage: make_seeds.py REPOSITORY SEEDS
"""

import hashlib
import pathlib
import struct
import sys
import zipfile

try:
    import olefile
except ImportError:  # the .xls seeds are then the committed regression inputs only
    olefile = None

WORKBOOK_SUFFIXES = {".xlsx", ".xlsm", ".xls", ".xlsb"}
# Large inputs slow every run down; libFuzzer cuts seeds to -max_len anyway. A cut zip is
# only a damaged one, so whole files larger than package_fuzz's -max_len are left out.
MAX_SEED = 1 << 20
MAX_PACKAGE_SEED = 256 << 10


# The parts small_parts_fuzz takes, in the order of its first input byte.
SMALL_PARTS = ["[content_types].xml", "_rels/.rels", "xl/workbook.xml",
               "xl/_rels/workbook.xml.rels", "xl/styles.xml", "docprops/app.xml"]


def workbooks(repository):
    folders = [repository / "tests" / "fixtures", repository / "examples",
               repository.parent / "shared" / "corpus" / "files"]
    for folder in folders:
        if folder.is_dir():
            for path in sorted(folder.rglob("*")):
                if path.is_file() and path.suffix.lower() in WORKBOOK_SUFFIXES and \
                        "regressions" not in path.parts:
                    yield path


def save(seeds, target, data):
    if not data:
        return
    folder = seeds / target
    folder.mkdir(parents=True, exist_ok=True)
    data = data[:MAX_SEED]
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def zip_parts(path):
    try:
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                try:
                    yield info.filename.replace("\\", "/").lower(), archive.read(info)
                except Exception:
                    continue
    except Exception:
        return


def workbook_stream(path):
    if olefile is None or not olefile.isOleFile(str(path)):
        return None
    try:
        with olefile.OleFileIO(str(path)) as ole:
            for name in ("Workbook", "Book"):
                if ole.exists(name):
                    return ole.openstream(name).read()
    except Exception:
        return None
    return None


def utf16(critical, text):
    return struct.pack("<h", critical) + text.encode("utf-16-le")


def main():
    repository = pathlib.Path(sys.argv[1]).resolve()
    seeds = pathlib.Path(sys.argv[2])
    for path in workbooks(repository):
        data = path.read_bytes()
        if len(data) <= MAX_PACKAGE_SEED:
            save(seeds, "package_fuzz", data)
        for name, part in zip_parts(path):
            if name in SMALL_PARTS:
                save(seeds, "small_parts_fuzz", bytes([SMALL_PARTS.index(name)]) + part)
            if "worksheets/" in name and name.endswith(".xml"):
                save(seeds, "worksheet_fuzz", part)
                save(seeds, "sheet_scanner_fuzz", part)
            elif name.endswith("sharedstrings.xml"):
                save(seeds, "shared_strings_fuzz", part)
        stream = workbook_stream(path)
        if stream:
            save(seeds, "biff8_fuzz", stream)
    for text in ["300X600", "300x600", "300*600", "450", "C300X600", "300.5X600", "3 00X600",
                 "&H1FX&O17", "1.5E2X2D1", "-300X-600", " 300\tX\n600 ", "99999X1", ""]:
        for critical in (0, 900, -1, 32767):
            save(seeds, "section_fuzz", utf16(critical, text))
    numbers = [0.0, 2.5, 3.5, -32768.5, 32767.49, 1e300, float("nan"), float("inf"), 5e-324]
    texts = ["", "12", " 1,5 ", "1.5", "abc", "#N/A", "-32768", "1E4", "\u00e9"]
    for kind in range(5):
        for number in numbers:
            for text in texts:
                save(seeds, "cell_conversion_fuzz",
                     bytes([kind, 1]) + struct.pack("<d", number) + text.encode("utf-16-le"))
    regressions = repository / "tests" / "fixtures" / "regressions"
    if regressions.is_dir():
        for folder in regressions.iterdir():
            if folder.is_dir():
                for path in folder.iterdir():
                    if path.is_file() and path.suffix != ".md":
                        save(seeds, folder.name, path.read_bytes())


if __name__ == "__main__":
    main()
