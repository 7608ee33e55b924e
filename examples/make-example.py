#!/usr/bin/python3
"""Writes examples/columns.xlsx, a small concrete column design export to try the program on.

The file is written by openpyxl, a different writer from the one the tests use, so that the
program meets shared strings, styles and a layout it was not tested against by construction.
Run it again after changing the table below; the output is byte-for-byte reproducible.

Usage: examples/make-example.py [OUTPUT]   (default: columns.xlsx beside this script)
"""

import datetime
import os
import sys
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Font

TITLE = "TABLE:  Concrete Column Summary - ACI 318-14"
FIELDS = ["Story", "Label", "UniqueName", "DesignSect", "Station", "DesignType", "Status",
          "PMMCombo", "PMMRatio", "AsMin", "As", "VMajorCombo", "AVMajor", "VMinorCombo",
          "AVMinor"]
UNITS = ["", "", "", "", "mm", "", "", "", "", "mm\u00b2", "mm\u00b2", "", "mm\u00b2/m", "",
         "mm\u00b2/m"]

SECTIONS = {
    "C1": "400X400", "C2": "400X400",
    "C3": "300X600", "C4": "300X600",
    "C5": "450X750 C35", "C6": "450X750 C35",
}

# Required longitudinal steel (column K, mm²) at the bottom, middle and top station of each
# column, storey by storey from the top down as the analysis program lists them. Values
# with .5 show the rounding to whole numbers: halves go to the even neighbour.
AREAS = [
    ("Story4", "C1", (1600, 1600, 1600)),
    ("Story4", "C2", (1600, 1600, 1600)),
    ("Story4", "C3", (1800, 1800, 1800)),
    ("Story4", "C4", (1800, 1800, 1800)),
    ("Story4", "C5", (3375, 3375, 3375)),
    ("Story3", "C1", (1600, 1600, 1725)),
    ("Story3", "C2", (1642.5, 1600, 1600)),
    ("Story3", "C3", (1800, 1800, 1950.5)),
    ("Story3", "C4", (1800, 1812.5, 1800)),
    ("Story3", "C5", (3375, 3375, 3420)),
    ("Story2", "C1", (1980, 1875, 2040)),
    ("Story2", "C2", (2210, 2105, 2296)),
    ("Story2", "C3", (2240, 2180, 2315)),
    ("Story2", "C4", (2025, 1990, 2107.5)),
    ("Story2", "C5", (3890, 3650, 3702)),
    ("Story2", "C6", (3375, 3375, 3375)),
    ("Story1", "C1", (2565, 2410, 2380)),
    ("Story1", "C2", (3204, 2950, 3118)),
    ("Story1", "C3", (2688.5, 2450, 2601)),
    ("Story1", "C4", (2430, 2388, 2512)),
    ("Story1", "C5", (4580.5, 4210, 4395)),
    ("Story1", "C6", (3961, 3725, 3840)),
]

STOREY_HEIGHT = 3000  # mm; stations at the bottom, middle and top of each column

NOTES = [
    "Concrete column design export of a four-storey frame (units: N, mm).",
    "Sheet 'Column Design' lists each column at three stations; column K (As) is the",
    "required longitudinal steel area. Run column-summary on this file to get a 'Summary'",
    "sheet: one row per column label with its steel area on each storey, the largest",
    "(CRITICAL) and that value as a percentage of the section's gross area.",
]

FIXED_TIME = datetime.datetime(2024, 1, 1, 0, 0, 0)


def design_sheet(sheet):
    sheet.append([TITLE])
    sheet.append(FIELDS)
    sheet.append([u if u else None for u in UNITS])
    for row in (1, 2, 3):
        for cell in sheet[row]:
            cell.font = Font(bold=True)
    unique = 1
    for storey, label, areas in AREAS:
        section = SECTIONS[label]
        minimum = min(areas)
        for station, area in enumerate(areas):
            sheet.append([
                storey, label, str(unique), section, station * STOREY_HEIGHT // 2, "Column",
                "No Message", "DCon2" if station == 1 else "DCon7",
                round(area / 100000, 4), minimum, area, "DCon5", 0, "DCon6", 0,
            ])
        unique += 1
    widths = [9, 7, 11, 13, 9, 11, 12, 10, 10, 9, 9, 13, 9, 13, 9]
    for index, width in enumerate(widths, start=1):
        sheet.column_dimensions[openpyxl.utils.get_column_letter(index)].width = width
    for row in sheet.iter_rows(min_row=4):
        for cell in row[4:]:
            cell.alignment = Alignment(horizontal="right")
    sheet.freeze_panes = "A4"


def notes_sheet(sheet):
    for line in NOTES:
        sheet.append([line])
    sheet.column_dimensions["A"].width = 90


def reproducible(path):
    """Rewrites the zip with fixed entry times, so that the same table gives the same bytes."""
    with zipfile.ZipFile(path) as source:
        entries = [(info.filename, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o600 << 16
            target.writestr(info, data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "columns.xlsx")
    book = openpyxl.Workbook()
    book.properties.creator = "column-summary example"
    book.properties.created = FIXED_TIME
    book.properties.modified = FIXED_TIME
    design = book.active
    design.title = "Column Design"
    design_sheet(design)
    notes_sheet(book.create_sheet("Notes"))
    book.save(path)
    reproducible(path)
    print(path)


if __name__ == "__main__":
    main()
